/*
 * Lays out a tap or a drag as one step per frame, from Began to Ended, and plays a chosen step
 * into the device. The index of a step is its frame offset, so Apply needs no other timing data.
 */
#include "engine/input/touch_gesture.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

TouchGesture TouchGesture::Tap(int fingerId, Vector2 position) {
    TouchGesture gesture;
    gesture._fingerId = fingerId;
    gesture._steps.push_back({position, TouchPhase::Began});
    // With kTapEndFrame at 2 this runs once, giving three steps at offsets 0, 1 and 2.
    for (int frame = 1; frame < kTapEndFrame; ++frame)
        gesture._steps.push_back({position, TouchPhase::Stationary});
    gesture._steps.push_back({position, TouchPhase::Ended});
    return gesture;
}

TouchGesture TouchGesture::Drag(int fingerId, Vector2 from, Vector2 to, int moveFrames) {
    if (moveFrames < 1) {
        Log::Error("TouchGesture.Drag: " + std::to_string(moveFrames) +
                   " move frames asked for; a drag moves for at least 1 frame");
        moveFrames = 1;
    } else if (moveFrames > kMaxMoveFrames) {
        Log::Error("TouchGesture.Drag: " + std::to_string(moveFrames) +
                   " move frames asked for; a drag moves for at most " + std::to_string(kMaxMoveFrames) +
                   " frames");
        moveFrames = kMaxMoveFrames;
    }
    TouchGesture gesture;
    gesture._fingerId = fingerId;
    gesture._steps.push_back({from, TouchPhase::Began});
    const Vector2 span = to - from;
    // Stops one short of moveFrames. From x 200 to 800 in 12 frames, it yields 250, 300 and so on
    // up to 750; the step after the loop supplies 800.
    for (int frame = 1; frame < moveFrames; ++frame) {
        const float t = static_cast<float>(frame) / static_cast<float>(moveFrames);
        gesture._steps.push_back({from + span * t, TouchPhase::Moved});
    }
    // The last move lands exactly on the end point, whatever the rounding of the steps before.
    gesture._steps.push_back({to, TouchPhase::Moved});
    gesture._steps.push_back({to, TouchPhase::Ended});
    return gesture;
}

bool TouchGesture::Apply(int frame, InputDevice& device) const {
    if (frame < 0 || frame >= frameCount()) return false;
    const Step& step = _steps[static_cast<std::size_t>(frame)];
    device.Touch(_fingerId, step.position, step.phase);
    return true;
}

}  // namespace engine
