/*
 * Answers the game's input queries from one stored frame that BeginFrame refills from the device.
 * BeginFrame takes the snapshot, lets finger 0 act as pointer button 0 if that is switched on,
 * then copies the gyroscope readings. Keys and pointer buttons share the held, down and up
 * bitsets, indexed by key code, so a mouse press, simulated or not, also counts in anyKey. The
 * cursor and simulation settings sit beside the frame and keep their values from frame to frame.
 */
#include "engine/input/input.h"

#include <set>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

struct State {
    InputDevice device;
    InputFrame frame;
    Gyroscope gyro;
    bool simulateMouseWithTouches = false;
    bool cursorVisible = true;
    CursorLockMode cursorLockState = CursorLockMode::None;
    std::set<std::string, std::less<>> reportedAxes;
};

State& S() {
    static State s;
    return s;
}

// The known-key check has to come first, because bitset::test throws on an index out of range.
bool Test(const std::bitset<kKeyCodeSlots>& bits, KeyCode key) {
    return IsKnownKey(key) && bits.test(static_cast<std::size_t>(key));
}

// The button bits go into the frame alone, so they must be set again in each frame the finger is
// down: Began, Moved, Ended gives down and held, then held, then up. The position also goes to the
// device, or the next snapshot would bring back the old pointer position once the finger is gone.
void SimulatePointerFromFinger0(InputFrame& frame, InputDevice& device) {
    for (const auto& touch : frame.touches) {
        if (touch.fingerId != 0) continue;
        frame.pointerPosition = touch.position;
        device.MovePointer(touch.position);
        const auto slot = static_cast<std::size_t>(KeyCode::Mouse0);
        switch (touch.phase) {
            case TouchPhase::Began:
                frame.down.set(slot);
                frame.held.set(slot);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                frame.held.set(slot);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                frame.up.set(slot);
                break;
        }
        return;
    }
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().frame.touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = S().frame.touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range; " +
                   std::to_string(touches.size()) + " touches this frame");
        Touch none;
        none.fingerId = -1;
        none.tapCount = 0;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return touches[static_cast<std::size_t>(index)];
}

std::span<const Touch> Input::touches() {
    return S().frame.touches;
}

Vector3 Input::mousePosition() {
    const Vector2 p = S().frame.pointerPosition;
    return Vector3{p.x, p.y, 0.0f};
}

Vector2 Input::mouseScrollDelta() {
    return S().frame.scrollDelta;
}

// A refused button stops at the &&, so it reads as not held and is not turned into a key. The down
// and up queries work the same way.
bool Input::GetMouseButton(int button) {
    return CheckPointerButton(button, "Input.GetMouseButton") &&
           Test(S().frame.held, PointerButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return CheckPointerButton(button, "Input.GetMouseButtonDown") &&
           Test(S().frame.down, PointerButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return CheckPointerButton(button, "Input.GetMouseButtonUp") &&
           Test(S().frame.up, PointerButtonKey(button));
}

float Input::GetAxis(std::string_view axisName) {
    auto& s = S();
    if (axisName == kScrollWheelAxis) return s.frame.scrollDelta.y;
    // Asked every frame by a broken caller; one line says it, more would drown the log.
    if (s.reportedAxes.insert(std::string(axisName)).second) {
        Log::Error("Input.GetAxis: no input axis \"" + std::string(axisName) + "\"; the only axis is \"" +
                   std::string(kScrollWheelAxis) + "\"");
    }
    return 0.0f;
}

bool Input::GetKey(KeyCode key) {
    return Test(S().frame.held, key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Test(S().frame.down, key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Test(S().frame.up, key);
}
bool Input::anyKey() {
    return S().frame.held.any();
}
bool Input::anyKeyDown() {
    return S().frame.down.any();
}

bool Input::simulateMouseWithTouches() {
    return S().simulateMouseWithTouches;
}
void Input::SetSimulateMouseWithTouches(bool simulate) {
    S().simulateMouseWithTouches = simulate;
}

// Handed out by reference so the game can set enabled on the stored object; BeginFrame overwrites
// the support flag and attitude but leaves enabled as it was.
Gyroscope& Input::gyro() {
    return S().gyro;
}

bool Input::cursorVisible() {
    return S().cursorVisible;
}
void Input::SetCursorVisible(bool visible) {
    S().cursorVisible = visible;
}
CursorLockMode Input::cursorLockState() {
    return S().cursorLockState;
}
void Input::SetCursorLockState(CursorLockMode mode) {
    S().cursorLockState = mode;
}

InputDevice& Input::Device() {
    return S().device;
}

void Input::BeginFrame(float frameTime) {
    auto& s = S();
    s.device.Snapshot(frameTime, s.frame);
    // Must follow Snapshot, which replaces the frame's pointer position and button bits and would
    // wipe out the simulated ones.
    if (s.simulateMouseWithTouches) SimulatePointerFromFinger0(s.frame, s.device);
    s.gyro._supported = s.device.gyroscopeSupported();
    s.gyro._attitude = s.device.gyroscopeAttitude();
}

// Assigns over the same State object, so references from Device() and gyro() stay valid, while a
// span taken from touches() does not. Axis names already reported are forgotten and will be logged
// again.
void Input::ResetForTests() {
    S() = State{};
}

}  // namespace engine
