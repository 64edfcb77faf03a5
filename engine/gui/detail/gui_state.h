#pragma once
// The immediate-mode GUI's state, shared by GUI and GUIPass.

#include <string>
#include <vector>

#include "engine/gui/gui.h"

namespace engine::detail {

struct GUIState {
    GUISkin skin = GUISkin::Default();
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Event event;
    std::vector<GUIDrawCommand> commands;
    std::vector<std::string> presses;
    /// Each open area's top left in screen GUI pixels (its size only bounds what the caller places).
    std::vector<Rect> areas;
};

GUIState& GUIStateOf();

}  // namespace engine::detail
