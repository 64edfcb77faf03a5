/*
 * Refills a finger's record from an engine touch, whose values are copied, or from a bare pointer
 * position, whose delta and phase are worked out from the position kept by the previous call. Both
 * ways clear isTap and leave the owning driver alone.
 */
#include "game/foundation/input/game_touch.h"

using engine::TouchPhase;

GameTouch& GameTouch::InstantiateWithTouch(const engine::Touch& touch) {
    position = touch.position;
    deltaPosition = touch.deltaPosition;
    deltaTime = touch.deltaTime;
    tapCount = touch.tapCount;
    isTap = false;
    // Later phases keep the start point, so a drag can still be measured from it.
    if (touch.phase == TouchPhase::Began) startPosition = touch.position;
    phase = touch.phase == TouchPhase::Canceled ? TouchPhase::Ended : touch.phase;
    return *this;
}

GameTouch& GameTouch::InstantiateWithPosition(engine::Vector2 newPosition, TouchPhase newPhase) {
    // Must come before the switch overwrites _lastPosition. From (10, 5) to (13, 5) the delta is
    // (3, 0) and the phase Moved; the same point again gives Stationary.
    deltaPosition = _lastPosition ? newPosition - *_lastPosition : engine::Vector2::zero;
    switch (newPhase) {
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Exact comparison on purpose: any movement at all is a move.
            phase = deltaPosition.x == 0.0f && deltaPosition.y == 0.0f ? TouchPhase::Stationary
                                                                       : TouchPhase::Moved;
            _lastPosition = newPosition;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            phase = TouchPhase::Ended;
            // Forgotten so that the next press starts with a zero delta, not a jump from here.
            _lastPosition.reset();
            break;
        case TouchPhase::Began:
            phase = TouchPhase::Began;
            _lastPosition = newPosition;
            startPosition = newPosition;
            break;
    }
    position = newPosition;
    isTap = false;
    return *this;
}
