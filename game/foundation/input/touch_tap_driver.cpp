/*
 * Decides whether a watched touch is a tap. TouchBegan starts the clock; too much distance, too
 * much speed or the timeout in Update then rejects it through tapRejected, while enough lifts in
 * time call tapFired, and both ways end in Reset.
 */
#include "game/foundation/input/touch_tap_driver.h"

#include <limits>

#include "engine/core/time.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/util/camera_util.h"

namespace {

float PixelsPerWorldUnit() {
    const float unitsPerPixel = CameraUtil::GetPixelToWorldUnitsConversionFactor();
    // Without a camera (CameraUtil has said so) no movement can reject a tap; the timeout still can.
    return unitsPerPixel > 0.0f ? 1.0f / unitsPerPixel : std::numeric_limits<float>::infinity();
}

}  // namespace

TouchTapDriver::TouchTapDriver(const TapSettings& settings)
    : _settings(settings), _pixelsPerWorldUnit(PixelsPerWorldUnit()) {}

void TouchTapDriver::TouchBegan(GameTouch& touch) {
    // While Began, a further touch of the finger continues a multi-tap: count and clock go on.
    if (_state != State::Possible) return;
    _monitoredTouch = &touch;
    _startTime = engine::Time::time();
    _state = State::Began;
}

void TouchTapDriver::TouchMoved(GameTouch& touch) {
    if (&touch != _monitoredTouch || _state != State::Began) return;
    if (!CheckForDistanceRejection(touch)) CheckForVelocityRejection(touch);
}

bool TouchTapDriver::CheckForDistanceRejection(GameTouch& touch) {
    const float pixels = (touch.position - touch.startPosition).magnitude();
    if (pixels > _settings.maxDistance * _pixelsPerWorldUnit) {
        Reject();
        return true;
    }
    return false;
}

bool TouchTapDriver::CheckForVelocityRejection(GameTouch& touch) {
    const float elapsed = engine::Time::time() - _startTime;
    if (elapsed > _settings.maxDuration * kVelocityCheckDelayFraction) {
        const float speed = (touch.position - touch.startPosition).magnitude() / elapsed;
        if (speed > _settings.maxVelocity * _pixelsPerWorldUnit) {
            Reject();
            return true;
        }
    }
    return false;
}

void TouchTapDriver::TouchEnded(GameTouch& touch) {
    if (&touch != _monitoredTouch) return;
    if (_state == State::Began) {
        ++_numTaps;
        // With numTaps at 2, the first lift leaves the count at 1 and the state at Began, so one
        // clock covers both taps.
        if (_numTaps < _settings.numTaps) return;
        if (tapFired) tapFired(touch);
    }
    Reset();
}

void TouchTapDriver::Update() {
    if (_state == State::Began && engine::Time::time() >= _startTime + _settings.maxDuration) Reject();
}

// The handler runs before Reset, so the touch has been offered to a new owner by the time the
// recogniser forgets it; a rejected multi-tap starts again from zero.
void TouchTapDriver::Reject() {
    GameTouch* touch = _monitoredTouch;
    if (touch != nullptr && tapRejected) tapRejected(*touch);
    Reset();
}

void TouchTapDriver::Reset() {
    _monitoredTouch = nullptr;
    _numTaps = 0;
    _state = State::Possible;
}
