#pragma once
// VersionInfo: the data asset "VersionInfo" that the build pipeline writes: the bundle version shown
// to players and written into save files, and the build number.

#include <string>
#include <string_view>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"

namespace TavikCommon {

class VersionInfo : public engine::ScriptableObject {
  public:
    static constexpr std::string_view VERSION_INFO_NAME = "VersionInfo";

    std::string version;
    std::string buildNumber;

    /// The "VersionInfo" asset; an empty Ref while it is missing (every call then tries the load again).
    static engine::Ref<VersionInfo> Current();
};

}  // namespace TavikCommon
