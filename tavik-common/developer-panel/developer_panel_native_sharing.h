#pragma once
// DeveloperPanelNativeSharing: mails a file through the device's sharing.

#include <string>

namespace TavikCommon {

class DeveloperPanelNativeSharing {
  public:
    static void Share(const std::string& emails, const std::string& subject, const std::string& message,
                      const std::string& attachementPath);
};

}  // namespace TavikCommon
