#pragma once
// Input: what the game reads of the input device. Everything here is the snapshot taken by
// BeginFrame at the frame start, so every reader in one frame sees the same touches, keys and
// pointer, whatever the host scripts into the device meanwhile.
//
// With simulateMouseWithTouches on, finger 0 also works pointer button 0 (Began presses it, Ended
// and Canceled release it) and moves the pointer, which stays where the finger left it.

#include <span>
#include <string_view>

#include "engine/input/input_device.h"
#include "engine/input/key_code.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

/// The device's attitude sensor as the game sees it.
class Gyroscope {
  public:
    bool supported() const { return _supported; }
    /// Set by the game; a gyroscope reads only while enabled.
    bool enabled = false;
    /// The device's attitude; identity unless the gyroscope is supported and enabled.
    Quaternion attitude() const { return _supported && enabled ? _attitude : Quaternion::identity; }

  private:
    friend class Input;
    bool _supported = false;
    Quaternion _attitude = Quaternion::identity;
};

class Input {
  public:
    /// The wheel axis, which reads the frame's vertical wheel movement.
    static constexpr std::string_view kScrollWheelAxis = "Mouse ScrollWheel";

    static int touchCount();
    /// A copy of touch `index` in device order; out of range logs an error and gives a Canceled
    /// touch with finger id -1.
    static Touch GetTouch(int index);
    /// Valid until the next BeginFrame.
    static std::span<const Touch> touches();

    /// Pixels from the bottom-left; z is 0.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// kScrollWheelAxis is the only axis; another name logs an error (once per name) and reads 0.
    static float GetAxis(std::string_view axisName);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Any key or pointer button held.
    static bool anyKey();
    /// Any key or pointer button pressed this frame.
    static bool anyKeyDown();

    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool simulate);

    static Gyroscope& gyro();

    // Cursor state, recorded for the host (a headless run draws no cursor).
    static bool cursorVisible();
    static void SetCursorVisible(bool visible);
    static CursorLockMode cursorLockState();
    static void SetCursorLockState(CursorLockMode mode);

    /// The device the host and tests script.
    static InputDevice& Device();
    /// The engine calls this once at each frame start: snapshots the device for the frame.
    static void BeginFrame(float frameTime);
    /// A fresh device and snapshot, settings back to their defaults.
    static void ResetForTests();
};

}  // namespace engine
