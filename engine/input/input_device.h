#pragma once
// InputDevice: the scriptable stand-in for the touch screen, pointer, keyboard and gyroscope.
// Tests and the host fill its pending state between frames; at each frame start Input takes a
// snapshot of it (Snapshot), and the game reads only that snapshot for the whole frame.
//
// Touches. A finger is scripted with Touch() for the frames where something happens to it; a finger
// that is down and not scripted in a frame reports Stationary where it was. After a snapshot, Ended
// and Canceled fingers are gone. Touches keep device order: fingers already down in their order,
// then new fingers in the order scripted. Touch() derives the deltas at the snapshot: position minus
// the finger's previous position (zero for Began), and the frame time as delta time.
//
// Keys and pointer buttons are held from Press to Release. A frame's down and up come from the
// presses and releases since the previous snapshot, so a press and release between two frames
// reads as down and up in the same frame, with the key not held.

#include <bitset>
#include <optional>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"

namespace engine {

/// Numbers as data stores them.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;        ///< pixels from the bottom-left, y up
    Vector2 deltaPosition;   ///< pixels moved since the finger's previous frame
    float deltaTime = 0.0f;  ///< seconds since the finger's previous frame
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

/// The device's state fixed for one frame.
struct InputFrame {
    std::vector<Touch> touches;
    Vector2 pointerPosition;
    Vector2 scrollDelta;
    std::bitset<kKeyCodeSlots> held;
    std::bitset<kKeyCodeSlots> down;  ///< pressed since the previous frame
    std::bitset<kKeyCodeSlots> up;    ///< released since the previous frame
};

class InputDevice {
  public:
    // Touches, for the coming frame. A second call for the same finger replaces the first.
    /// Deltas are derived at the snapshot; tapCount defaults to the finger's current one (1 when new).
    void Touch(int fingerId, Vector2 position, TouchPhase phase, std::optional<int> tapCount = std::nullopt);
    /// Exactly this record, deltas included.
    void SetTouch(const engine::Touch& touch);

    // Pointer, in pixels like touches. Buttons 0-2.
    void MovePointer(Vector2 position);
    void PressPointer(int button = 0);
    void ReleasePointer(int button = 0);
    /// The wheel's movement for the coming frame only (y is the usual wheel).
    void SetScroll(Vector2 delta);

    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);

    /// Whether the device has a gyroscope (false until the host or a test says otherwise).
    void SetGyroscopeSupported(bool supported);
    void SetGyroscopeAttitude(const Quaternion& attitude);
    bool gyroscopeSupported() const { return _gyroSupported; }
    const Quaternion& gyroscopeAttitude() const { return _gyroAttitude; }

    Vector2 pointerPosition() const { return _pointer; }
    bool IsHeld(KeyCode key) const;
    /// Fingers down after the last snapshot, in device order.
    const std::vector<engine::Touch>& activeTouches() const { return _active; }

    /// Fixes the pending state into frame (its buffers are reused) and starts the next frame's state.
    void Snapshot(float frameTime, InputFrame& frame);
    /// Nothing held, no fingers, no gyroscope.
    void Reset();

  private:
    struct PendingTouch {
        engine::Touch touch;
        bool derive = true;  ///< deltas and delta time still to be filled at the snapshot
        bool taken = false;  ///< already placed during the snapshot
    };

    const engine::Touch* FindActive(int fingerId) const;
    void Queue(const engine::Touch& touch, bool derive);
    /// Presses and releases of one key; unknown keys are refused with an error line.
    void SetHeld(KeyCode key, bool held, const char* caller);

    std::vector<PendingTouch> _pending;
    std::vector<engine::Touch> _active;
    Vector2 _pointer;
    Vector2 _scroll;
    std::bitset<kKeyCodeSlots> _held;
    std::bitset<kKeyCodeSlots> _pressed;
    std::bitset<kKeyCodeSlots> _released;
    bool _gyroSupported = false;
    Quaternion _gyroAttitude = Quaternion::identity;
};

}  // namespace engine
