#pragma once
// FlenkCallback: the base of a log callback for the publisher's crash reporter; a subclass forwards each
// log line of the game to the reporter. No subclass exists yet.

#include <string>

#include "tavik-common/core/Console/d.h"

namespace Pirsk {

class FlenkCallback {
  public:
    virtual ~FlenkCallback() = default;
    virtual void OnApplicationLogCallbackHandler(const std::string& condition, const std::string& stackTrace,
                                                 D::LogType type) = 0;
};

}  // namespace Pirsk
