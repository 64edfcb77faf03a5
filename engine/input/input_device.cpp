/*
 * Collects scripted input between frames and turns it into one InputFrame at each Snapshot.
 * Touches wait in a pending list with one entry per finger, while key and button calls change the
 * held bits and note the change as pressed or released. Snapshot merges the pending touches with
 * the fingers still down, copies out the pointer, scroll and key bits, then clears what belongs to
 * a single frame. Held keys, the pointer position and the gyroscope values carry over.
 */
#include "engine/input/input_device.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void InputDevice::Touch(int fingerId, Vector2 position, TouchPhase phase, std::optional<int> tapCount) {
    engine::Touch touch;
    touch.fingerId = fingerId;
    touch.position = position;
    touch.phase = phase;
    // A finger already down keeps its count: one that began with 2 still reports 2 when it is
    // moved or ended without a count.
    const engine::Touch* current = FindActive(fingerId);
    touch.tapCount = tapCount.value_or(current != nullptr ? current->tapCount : 1);
    Queue(touch, true);
}

void InputDevice::SetTouch(const engine::Touch& touch) {
    Queue(touch, false);
}

void InputDevice::Queue(const engine::Touch& touch, bool derive) {
    if (touch.fingerId < 0) {
        Log::Error("InputDevice: refused a touch with finger id " + std::to_string(touch.fingerId) +
                   "; finger ids start at 0");
        return;
    }
    for (auto& pending : _pending) {
        if (pending.touch.fingerId == touch.fingerId) {
            // Overwriting in place keeps the finger's position in the queue, which sets the order
            // of new fingers. Began followed by Ended before one snapshot therefore reports Ended
            // alone.
            pending = PendingTouch{touch, derive, false};
            return;
        }
    }
    _pending.push_back(PendingTouch{touch, derive, false});
}

const engine::Touch* InputDevice::FindActive(int fingerId) const {
    for (const auto& touch : _active) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

void InputDevice::MovePointer(Vector2 position) {
    _pointer = position;
}

void InputDevice::PressPointer(int button) {
    if (CheckPointerButton(button, "InputDevice.PressPointer")) {
        SetHeld(PointerButtonKey(button), true, "PressPointer");
    }
}

void InputDevice::ReleasePointer(int button) {
    if (CheckPointerButton(button, "InputDevice.ReleasePointer")) {
        SetHeld(PointerButtonKey(button), false, "ReleasePointer");
    }
}

void InputDevice::SetScroll(Vector2 delta) {
    _scroll = delta;
}
void InputDevice::PressKey(KeyCode key) {
    SetHeld(key, true, "PressKey");
}
void InputDevice::ReleaseKey(KeyCode key) {
    SetHeld(key, false, "ReleaseKey");
}

void InputDevice::SetHeld(KeyCode key, bool held, const char* caller) {
    if (!IsKnownKey(key)) {
        Log::Error(std::string("InputDevice.") + caller + ": unknown key code " +
                   std::to_string(static_cast<int>(key)));
        return;
    }
    const auto slot = static_cast<std::size_t>(key);
    // Repeating the current state is ignored, so pressing a held key again gives no second down in
    // a later frame.
    if (_held.test(slot) == held) return;
    _held.set(slot, held);
    (held ? _pressed : _released).set(slot);
}

bool InputDevice::IsHeld(KeyCode key) const {
    return IsKnownKey(key) && _held.test(static_cast<std::size_t>(key));
}

void InputDevice::SetGyroscopeSupported(bool supported) {
    _gyroSupported = supported;
}
void InputDevice::SetGyroscopeAttitude(const Quaternion& attitude) {
    _gyroAttitude = attitude;
}

void InputDevice::Snapshot(float frameTime, InputFrame& frame) {
    auto& out = frame.touches;
    out.clear();
    const auto place = [&](PendingTouch& pending, const engine::Touch* previous) {
        // Marks the entry so that the loop over new fingers below doesn't output it a second time.
        pending.taken = true;
        engine::Touch touch = pending.touch;
        if (pending.derive) {
            // Began restarts the movement even if the finger was already down. Otherwise a finger
            // going from 10,10 to 13,14 gets a delta of 3,4.
            const bool continues = previous != nullptr && touch.phase != TouchPhase::Began;
            touch.deltaPosition = continues ? touch.position - previous->position : Vector2{};
            touch.deltaTime = frameTime;
        }
        out.push_back(touch);
    };

    for (const auto& previous : _active) {
        PendingTouch* scripted = nullptr;
        for (auto& pending : _pending) {
            if (pending.touch.fingerId == previous.fingerId) scripted = &pending;
        }
        if (scripted != nullptr) {
            place(*scripted, &previous);
            continue;
        }
        // Copying the last record keeps the position and tap count of a finger nobody scripted
        // this frame.
        engine::Touch held = previous;
        held.phase = TouchPhase::Stationary;
        held.deltaPosition = Vector2{};
        held.deltaTime = frameTime;
        out.push_back(held);
    }
    for (auto& pending : _pending) {
        if (!pending.taken) place(pending, nullptr);
    }
    _pending.clear();

    // Rebuilt only now, because the loop above reads the previous positions from it. Leaving out
    // ended and canceled fingers means the same id counts as a new finger next time.
    _active.clear();
    for (const auto& touch : out) {
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) _active.push_back(touch);
    }

    frame.pointerPosition = _pointer;
    frame.scrollDelta = _scroll;
    _scroll = Vector2{};
    frame.held = _held;
    frame.down = _pressed;
    frame.up = _released;
    _pressed.reset();
    _released.reset();
}

void InputDevice::Reset() {
    *this = InputDevice{};
}

}  // namespace engine
