/*
 * Turns the primary button into touches of finger 0. ReadInput fills the record owned by the touch
 * reader and offers it back to that reader, so Initalise has to supply the reader first. A click
 * that starts and ends within one frame is spread over two, with _releasePending carrying the owed
 * end.
 */
#include "game/foundation/input/mouse_input.h"

#include "engine/input/input.h"
#include "game/foundation/input/game_touch.h"
#include "game/foundation/input/touch_input.h"

using engine::Input;
using engine::TouchPhase;

namespace {

constexpr std::int32_t kPrimaryButton = 0;

}  // namespace

void MouseInput::Initalise(TouchInput* touchInput, QNCommon::ICursorListener* cursorListener) {
    _touchInput = touchInput;
    _cursorListener = InterfaceRef<QNCommon::ICursorListener>(cursorListener);
    _fakeGameTouch = true;
}

void MouseInput::ReadInput() {
    if (!_fakeGameTouch || _touchInput == nullptr) return;
    GameTouch* record = _touchInput->GetTouchForFingerId(0);
    if (record == nullptr) return;
    const bool pressed = Input::GetMouseButtonDown(kPrimaryButton);
    const bool held = Input::GetMouseButton(kPrimaryButton);
    const bool released = Input::GetMouseButtonUp(kPrimaryButton);
    // A new press cancels the owed end and goes on below as a touch of its own.
    if (_releasePending && !pressed && !held) {
        // The click that began last frame ends now, so its owner lets go and a quick click can be a tap.
        _releasePending = false;
        record->InstantiateWithPosition(Input::mousePosition(), TouchPhase::Ended);
        _touchInput->AddGameTouchToCurrentIfNotOverGUI(*record);
        return;
    }
    _releasePending = false;
    // With the button idle the record is left untouched and nothing is offered.
    if (!released && !held) return;
    PopulateGameTouchFromMouse(*record, kPrimaryButton);
    // Press and release both in frame 1 send Began and set this; frame 2, with the button idle,
    // sends Ended.
    _releasePending = pressed && released && !held;
    _touchInput->AddGameTouchToCurrentIfNotOverGUI(*record);
}

void MouseInput::PopulateGameTouchFromMouse(GameTouch& touch, std::int32_t button) {
    const bool released = Input::GetMouseButtonUp(button);
    if (!released && !Input::GetMouseButton(button)) return;
    TouchPhase phase = TouchPhase::Moved;
    if (released) {
        if (auto* cursor = _cursorListener.Get()) cursor->ShowDefaultCursor();
        phase = TouchPhase::Ended;
    }
    // Tested after the release so that the press wins when both fall in one frame: the phase
    // becomes Began and the clicked cursor is the one left showing.
    if (Input::GetMouseButtonDown(button)) {
        if (auto* cursor = _cursorListener.Get()) cursor->ShowClickedCursor();
        phase = TouchPhase::Began;
    }
    touch.InstantiateWithPosition(Input::mousePosition(), phase);
}

void MouseInput::AlwaysUpdate() {
    // Reports the position whatever the button does, as the cursor must move between clicks too.
    if (auto* cursor = _cursorListener.Get()) cursor->OnUpdate(Input::mousePosition());
}
