/*
 * Adds up elapsed time and derives position and rotation from its share of the duration, reading
 * both locators afresh at each update. Once the time is used up it settles on the target, sets
 * hasFinished and hands back the surplus time.
 */
#include "game/characters/linear_world_space_movement.h"

#include "game/world/nav/locator.h"

namespace {

engine::Vector3 PositionOf(const Locator* locator) {
    return locator != nullptr ? locator->worldPosition : engine::Vector3::zero;
}

}  // namespace

LinearWorldSpaceMovement::LinearWorldSpaceMovement(const Locator* fromLocation, const Locator* toLocation,
                                                   engine::Quaternion originRotation,
                                                   engine::Quaternion destinationRotation, float duration,
                                                   engine::Vector3 fromOffset, engine::Vector3 toOffset)
    : _fromLocation(fromLocation),
      _toLocation(toLocation),
      _fromOffset(fromOffset),
      _toOffset(toOffset),
      _originRotation(originRotation),
      _destinationRotation(destinationRotation),
      _duration(duration) {
    position = PositionOf(_fromLocation);
    rotation = _originRotation;
    hasFinished = false;
}

float LinearWorldSpaceMovement::Update(float deltaTime) {
    _time += deltaTime;
    // A duration of zero or less skips the division and finishes on the first update.
    if (_duration > 0.0f) {
        const float t = _time / _duration;
        if (t < 1.0f) {
            // Both ends are recomputed, so the path bends if either locator moves midway.
            position = engine::Vector3::Lerp(PositionOf(_fromLocation) + _fromOffset,
                                             PositionOf(_toLocation) + _toOffset, t);
            rotation = engine::Quaternion::Slerp(_originRotation, _destinationRotation, t);
            return 0.0f;
        }
    }
    hasFinished = true;
    rotation = _destinationRotation;
    position = PositionOf(_toLocation) + _toOffset;
    // With a duration of 1 s and 1.2 s elapsed, 0.2 s is returned. Time keeps adding up, so
    // another call after the end returns the whole surplus so far.
    return _duration > 0.0f ? _time - _duration : 0.0f;
}
