/*
 * Turns a tap into the inherited on-action, refusing it while the trigger is disabled or already
 * triggered.
 */
#include "game/logic/world_tap_object.h"

#include "engine/core/game_object.h"

namespace GameLogic {

std::string WorldTapObject::GetDriverName() {
    return gameObject()->name;
}

bool WorldTapObject::OnTapAction() {
    if (!triggerEnabled || triggered) return false;
    ForceOnAction();
    return true;
}

}  // namespace GameLogic
