#pragma once
// ApplicationInfo: the game's facade over the build records "VersionInfo" and "BuildInfo". A missing
// record is an error line and an empty value, never a crash.

#include <string>
#include <string_view>
#include <vector>

class ApplicationInfo {
  public:
    static constexpr std::string_view ASSETS_FOLDER = "Assets";
    static constexpr std::string_view RESOURCES_FOLDER = "Resources";

    /// VersionInfo's version: the bundle version shown to players and written into save files.
    static std::string bundleVersion();
    /// BuildInfo's build time.
    static std::string buildTime();
    /// BuildInfo's scene names in build order.
    static std::vector<std::string> levelNames();
};
