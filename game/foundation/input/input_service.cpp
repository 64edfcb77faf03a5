/*
 * Runs the pointer, touch and keyboard readers under one lock flag and shares one cursor listener
 * with them. Start must hand out the listener before the readers run; Enable and Disable then
 * decide which branch Update takes.
 */
#include "game/foundation/input/input_service.h"

#include "engine/input/input.h"
#include "qn-common/Cursor/qn_cursor.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

using TavikCommon::OrientationOverrideManager;

namespace {

constexpr int kPrimaryButton = 0;

}  // namespace

void InputService::Start() {
    if (OrientationOverrideManager::IsLandscape()) {
        engine::Ref<QNCommon::QNCursor> cursor = QNCommon::QNCursor::Instance();
        _cursorListener = InterfaceRef<QNCommon::ICursorListener>(cursor.Get());
    }
    touchInput.Initalise(_cursorListener.Get());
    mouseInput.Initalise(&touchInput, _cursorListener.Get());
}

void InputService::Update() {
    const bool landscape = OrientationOverrideManager::IsLandscape();
    QNCommon::ICursorListener* cursor = _cursorListener.Get();
    if (_enabledInput) {
        // The pointer goes first because it hands finger 0 to touchInput, which then routes it in
        // this same frame.
        mouseInput.Update();
        touchInput.Update();
        if (landscape && cursor != nullptr) cursor->SetIsOverUI(false);
    } else if (landscape && cursor != nullptr) {
        // While locked the pointer reader is not run, so the cursor's look is changed here.
        // Release is tested before press, so a click within one frame ends on the clicked cursor.
        if (engine::Input::GetMouseButtonUp(kPrimaryButton)) cursor->ShowDefaultCursor();
        if (engine::Input::GetMouseButtonDown(kPrimaryButton)) cursor->ShowClickedCursor();
        cursor->SetIsOverUI(touchInput.IsOverUI(0));
    }
    // Outside the lock, so the cursor keeps following the pointer while touches are off.
    if (landscape) mouseInput.AlwaysUpdate();
    keyboardInput.Update();
}

void InputService::Enable() {
    _enabledInput = true;
    if (QNCommon::ICursorListener* cursor = _cursorListener.Get()) cursor->EnableGameCursor();
}

void InputService::Disable() {
    _enabledInput = false;
    touchInput.EndAllTouches();
    if (QNCommon::ICursorListener* cursor = _cursorListener.Get()) cursor->DisableGameCursor();
}
