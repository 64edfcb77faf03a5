#pragma once
// BuildInfo: the data asset "BuildInfo" that the build pipeline writes: who built it, when, and the
// build's scenes in build order (the first is the first scene the game loads).

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"

namespace TavikCommon {

class BuildInfo : public engine::ScriptableObject {
  public:
    static constexpr std::string_view BUILD_INFO_NAME = "BuildInfo";

    std::string builtByUser;
    std::string buildTime;
    std::vector<std::string> levelNames;  ///< scene names in build order
    std::vector<std::string> levelPaths;  ///< scene paths, in the same order
    std::string scriptingSymbols;

    /// The "BuildInfo" asset; an empty Ref while it is missing (every call then tries the load again).
    static engine::Ref<BuildInfo> Current();
};

}  // namespace TavikCommon
