#pragma once
// BuildDebugConsole: a whole console in the active scene, in its plain look. The tree:
//
//   DebugConsole            DebugConsole, OptionsContainer
//     PanelRoot             Canvas, CanvasScaler, DebugPanelRoot (hidden until shown)
//       Content             the panel's content, filling the canvas
//         TabController     TabController, SmallScreenMenuController
//         SystemInformation ConsoleTab "SystemInformation", InformationTab (active)
//         Options           ConsoleTab "Options"
//         Console           ConsoleTab "Console", LogTab
//         Profiler          ConsoleTab "Profiler"
//     TriggerRoot           DebugTriggerRoot
//       Trigger             the trigger button
//
// The four tabs are in the tab controller's side bar in that order.

#include "engine/core/game_object.h"
#include "platform/debug-console/debug_console.h"

namespace platform::debug_console {

DebugConsole* BuildDebugConsole(engine::GameObject* parent = nullptr);

}  // namespace platform::debug_console
