/*
 * Turns touch events into a drag of the pole: a move stores the position and raises a flag, Update
 * forwards both, and release clears the flag and stops the pole at once.
 */
#include "game/characters/totem_touch_driver.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/totem_pole.h"
#include "game/foundation/input/game_touch.h"

void TotemTouchDriver::Update() {
    TotemPole* pole = totem.Get();
    if (pole == nullptr) return;
    pole->SetDrag(_dragActive);
    if (_dragActive) pole->SetTargetPosition(engine::Vector3(_lastTouchPos.x, _lastTouchPos.y, 0.0f));
}

void TotemTouchDriver::TouchMoved(GameTouch& touch) {
    _dragActive = true;
    _lastTouchPos = touch.position;
}

void TotemTouchDriver::TouchEnded(GameTouch&) {
    _dragActive = false;
    // Stopping here avoids waiting for Update, which would only clear the pole's drag flag.
    if (TotemPole* pole = totem.Get()) pole->Stop();
}

std::string TotemTouchDriver::GetDriverName() {
    return gameObject()->name;
}

void TotemTouchDriver::RegisterType(engine::TypeBuilder<TotemTouchDriver>& builder) {
    builder.Field("totem", &TotemTouchDriver::totem);
}
