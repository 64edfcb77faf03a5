#include "tavik-common/core/UI/register_ui_cursor_types.h"

#include "engine/core/behaviour.h"
#include "engine/reflect/type_registry.h"
#include "tavik-common/core/UI/keyboard_cursor_simulator.h"
#include "tavik-common/core/UI/ui_cursor_simulator.h"
#include "tavik-common/core/register_tavik_core_types.h"

namespace TavikCommon {

void RegisterUICursorTypes() {
    using engine::TypeRegistry;
    if (TypeRegistry::FindFor<UICursorSimulator>() == nullptr)
        TypeRegistry::Register<UICursorSimulator>("TavikCommon.UICursorSimulator", kCoreModule)
            .Base<engine::Behaviour>()
            .Method("SimulateDown", &UICursorSimulator::SimulateDown)
            .Method("SimulateUp", &UICursorSimulator::SimulateUp)
            .Method("ResetCursorToCenter", &UICursorSimulator::ResetCursorToCenter);
    if (TypeRegistry::FindFor<KeyboardCursorSimulator>() == nullptr)
        TypeRegistry::Register<KeyboardCursorSimulator>("TavikCommon.KeyboardCursorSimulator", kCoreModule)
            .Base<engine::Behaviour>();
}

}  // namespace TavikCommon
