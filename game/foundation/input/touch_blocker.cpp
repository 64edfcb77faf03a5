/*
 * Names a blocker after its scene object, or empty without one.
 */
#include "game/foundation/input/touch_blocker.h"

#include "engine/core/game_object.h"

std::string TouchBlocker::GetDriverName() {
    return gameObject() != nullptr ? gameObject()->name : std::string();
}
