#pragma once
// BuildDeveloperPanel: a developer panel for a console made by BuildDebugConsole, in the plain look:
// the panel's object with its row templates (inactive) and its cheats, scenes and languages tabs as
// inactive tab objects in the console's content (under the panel's own object without a console), each
// with a canvas and a "Container" for its rows.
// The panel starts with the next frame's start steps, so callers may still change its fields.

#include "engine/core/game_object.h"
#include "platform/debug-console/debug_console.h"
#include "tavik-common/developer-panel/developer_panel.h"

namespace TavikCommon {

DeveloperPanel* BuildDeveloperPanel(platform::debug_console::DebugConsole* console,
                                    engine::GameObject* parent = nullptr);

}  // namespace TavikCommon
