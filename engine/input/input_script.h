#pragma once
// InputScript: timed input for headless runs and tests, played into the input device frame by frame.
//
// The file is JSON: a list of events, or an object {"events": [...]}. Each event is an object
// with "frame" (the frame count at which it applies, 0 or more) and exactly one of:
//
//   "touch":          {"id": 0, "x": 540, "y": 960, "phase": "began", "tapCount": 1}
//                     phase: began, moved, stationary, ended, canceled; id defaults to 0 and
//                     tapCount to the finger's current count. A finger that is down and has no
//                     event in a frame reports stationary.
//   "tap":            {"x": 540, "y": 960, "id": 0}       began this frame, ended two frames later
//   "drag":           {"from": [x, y], "to": [x, y], "frames": N, "id": 0}
//                     began at from, moved on each of the next N frames (1 to 36000) to reach to,
//                     ended at to on the frame after
//   "pointer":        [x, y]                             moves the pointer
//   "pointerPress":   0                                  pointer button 0-2 goes down
//   "pointerRelease": 0
//   "keyPress":       "Space"                            a key by display name or by number
//   "keyRelease":     "Space"
//   "scroll":         1.5 or [x, y]                      wheel movement for that frame (a number is y)
//
// Points are pixels from the bottom-left, y up, written [x, y] or {"x": .., "y": ..}.
// Example:
//   [ {"frame": 10, "tap": {"x": 540, "y": 960}},
//     {"frame": 30, "drag": {"from": [200, 400], "to": [800, 400], "frames": 12}},
//     {"frame": 60, "keyPress": "Escape"}, {"frame": 61, "keyRelease": "Escape"} ]
//
// Events of one frame apply in file order (a gesture's later frames in the place of the gesture).
// A malformed file is refused whole: one error line names the event and the fault, and the script
// holds no events. So is a script that lays out more than a million events, gestures counted frame
// by frame.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_device.h"
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace engine {

struct InputScriptResult;

enum class InputEventKind { Touch, PointerMove, PointerPress, PointerRelease, KeyPress, KeyRelease, Scroll };

/// One scripted change to the device, with gestures already laid out into touches.
struct InputEvent {
    int frame = 0;
    InputEventKind kind = InputEventKind::Touch;
    int fingerId = 0;  ///< Touch
    Vector2 position;  ///< Touch, PointerMove; the delta for Scroll
    TouchPhase phase = TouchPhase::Began;
    std::optional<int> tapCount;  ///< Touch; empty keeps the finger's count
    int button = 0;               ///< PointerPress, PointerRelease
    KeyCode key = KeyCode::None;  ///< KeyPress, KeyRelease
};

class InputScript {
  public:
    /// Reads and parses a script file.
    static InputScriptResult Load(const std::string& path);
    /// Parses script text; sourceName names it in error lines.
    static InputScriptResult Parse(std::string_view text, std::string_view sourceName = "input script");

    /// Scripts the events of this frame into the device. Call before the frame's Input::BeginFrame.
    void Apply(int frame, InputDevice& device) const;

    /// Sorted by frame, file order within a frame.
    const std::vector<InputEvent>& events() const { return _events; }
    bool empty() const { return _events.empty(); }
    /// The last frame with an event; -1 for an empty script.
    int lastFrame() const { return _events.empty() ? -1 : _events.back().frame; }

  private:
    std::vector<InputEvent> _events;
};

struct InputScriptResult {
    InputScript script;  ///< no events when error is set
    std::string error;   ///< the error line that was logged; empty on success
    bool ok() const { return error.empty(); }
};

}  // namespace engine
