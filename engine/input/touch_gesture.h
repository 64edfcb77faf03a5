#pragma once
// TouchGesture: a scripted finger (a tap or a straight drag) laid out frame by frame, so tests and
// input scripts can say "tap here" instead of writing each frame's phase. Deltas come from the
// device, which measures each finger against its previous frame.
//
//   Tap:  Began, Stationary, Ended, all at the point (the finger lifts two frames after it lands).
//   Drag: Began at from; Moved on each of the next `moveFrames` frames, evenly spaced, the last at
//         to; Ended at to on the frame after.

#include <span>
#include <vector>

#include "engine/input/input_device.h"
#include "engine/math/vector2.h"

namespace engine {

class TouchGesture {
  public:
    /// Frames from a tap's Began to its Ended.
    static constexpr int kTapEndFrame = 2;
    /// A longer drag is a mistake, not a gesture: at 60 frames a second it is ten minutes of one
    /// finger, and every frame of it is held in memory.
    static constexpr int kMaxMoveFrames = 36000;

    struct Step {
        Vector2 position;
        TouchPhase phase = TouchPhase::Began;
    };

    static TouchGesture Tap(int fingerId, Vector2 position);
    /// moveFrames below 1 is taken as 1 and above kMaxMoveFrames as kMaxMoveFrames, with an error line.
    static TouchGesture Drag(int fingerId, Vector2 from, Vector2 to, int moveFrames);

    int fingerId() const { return _fingerId; }
    /// Frames the gesture covers, from Began to Ended.
    int frameCount() const { return static_cast<int>(_steps.size()); }
    std::span<const Step> steps() const { return _steps; }

    /// Scripts the finger for the gesture's frame `frame` (0 = the Began frame) into the device.
    /// False, and nothing scripted, outside the gesture.
    bool Apply(int frame, InputDevice& device) const;

  private:
    int _fingerId = 0;
    std::vector<Step> _steps;
};

}  // namespace engine
