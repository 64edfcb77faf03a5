/*
 * Enters the cursor behaviours, the safe area and event system helpers and the SimDevice enum into
 * the engine's type registry, all under kCoreModule. The work is one function of independent
 * calls, each of which skips a type that is already there.
 */
#include "tavik-common/core/UI/register_ui_cursor_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/registration.h"
#include "tavik-common/core/UI/device_safe_area_ui.h"
#include "tavik-common/core/UI/draw_debug_cursor.h"
#include "tavik-common/core/UI/keyboard_cursor_simulator.h"
#include "tavik-common/core/UI/remove_extra_event_system.h"
#include "tavik-common/core/UI/ui_cursor_simulator.h"
#include "tavik-common/core/register_tavik_core_types.h"

namespace TavikCommon {

void RegisterUICursorTypes() {
    engine::RegisterOnce<UICursorSimulator, engine::Behaviour>(
        "TavikCommon.UICursorSimulator", kCoreModule, [](auto& t) {
            // Only these three methods can be reached by name through the registry; none takes an
            // argument. MoveTarget is not among them, so it stays reachable from C++ alone.
            t.Method("SimulateDown", &UICursorSimulator::SimulateDown)
                .Method("SimulateUp", &UICursorSimulator::SimulateUp)
                .Method("ResetCursorToCenter", &UICursorSimulator::ResetCursorToCenter);
        });
    engine::RegisterOnce<DrawDebugCursor, engine::Behaviour>("TavikCommon.DrawDebugCursor", kCoreModule);
    engine::RegisterOnce<KeyboardCursorSimulator, engine::Behaviour>("TavikCommon.KeyboardCursorSimulator",
                                                                     kCoreModule);
    engine::RegisterEnumOnce<SimDevice>("TavikCommon.SimDevice", kCoreModule);
    engine::RegisterOnce<DeviceSafeAreaUI, engine::Behaviour>("TavikCommon.DeviceSafeAreaUI", kCoreModule);
    engine::RegisterOnce<RemoveExtraEventSystem, engine::Behaviour>("TavikCommon.RemoveExtraEventSystem",
                                                                    kCoreModule);
}

}  // namespace TavikCommon
