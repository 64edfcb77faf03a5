#pragma once
// TavikCommon::ApplicationInfo: the bundle version and build time from the two text assets the build
// pipeline writes. Each is read once; a missing or empty asset reads "Not Found", and that is kept too.

#include <string>
#include <string_view>

namespace TavikCommon {

class ApplicationInfo {
  public:
    static constexpr std::string_view folder = "Resources";
    static constexpr std::string_view assets = "Assets";
    static constexpr std::string_view versionFile = "bundle-version";
    static constexpr std::string_view buildTimeFile = "build-time";
    static constexpr std::string_view kNotFound = "Not Found";

    static const std::string& bundleVersion();
    static const std::string& buildTime();
};

}  // namespace TavikCommon
