#pragma once
// DocumentationURL: the pages of the team's documentation wiki that editor help buttons open, one per
// topic. The pages live outside the game; only their addresses are kept here.

#include <string_view>

class DocumentationURL {
  public:
    static constexpr std::string_view MAIN_WIKI = "wiki/Home";
    static constexpr std::string_view GEO = "wiki/Geometry";
    static constexpr std::string_view MOVERS = "wiki/Movers";
    static constexpr std::string_view NAV = "wiki/Navigation";
    static constexpr std::string_view LOGIC = "wiki/Logic";
    static constexpr std::string_view CHECKPOINTS = "wiki/Checkpoints";
    static constexpr std::string_view DEPTH_OFFSET = "wiki/Depth-Offset";
    static constexpr std::string_view SETTING_UP = "wiki/Setting-Up";
    static constexpr std::string_view BASIC_LEVEL = "wiki/Basic-Level";
    static constexpr std::string_view UBER_SHADER = "wiki/Uber-Shader";
    static constexpr std::string_view WATER_SHADER = "wiki/Water-Shader";
};
