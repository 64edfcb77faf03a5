#include "game/boot/game_types.h"

#include "game/foundation/game_execution_order.h"
#include "game/foundation/register_foundation_types.h"
#include "tavik-common/core/register_tavik_core_types.h"

void RegisterGameTypes() {
    TavikCommon::RegisterCoreTypes();
    RegisterFoundationTypes();
}

void InitialiseGameCode() {
    RegisterGameTypes();
    ApplyGameExecutionOrder();
}
