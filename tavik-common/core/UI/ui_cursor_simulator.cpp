/*
 * Turns target moves, presses and releases into UI pointer events: PointerDown and BeginDrag on a
 * press, Drag on each Update while held, then PointerUp, EndDrag and perhaps Click. _pressed
 * carries the object from SimulateDown to SimulateUp, and _pointer is the event data they and
 * Update share. Start must come before MoveTarget, because the screen factor is zero until then.
 */
#include "tavik-common/core/UI/ui_cursor_simulator.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "tavik-common/core/UI/draw_debug_cursor.h"

namespace TavikCommon {

UICursorSimulator::UICursorSimulator() {
    _results.reserve(kResultCapacity);
}

engine::Vector2 UICursorSimulator::ScreenCentre() {
    return {static_cast<float>(engine::Screen::width()) / 2.0f,
            static_cast<float>(engine::Screen::height()) / 2.0f};
}

void UICursorSimulator::Start() {
    _pointer = UIPointerEventData{};
    _targetPosition = ScreenCentre();
    _drawDebugCursor = gameObject()->AddComponent<DrawDebugCursor>();
    _screenSizeFactor = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
}

void UICursorSimulator::Update() {
    _pointer.position = _targetPosition;
    _results.clear();
    // Drag goes out on every frame while an object is held, even if the target has not moved.
    if (engine::GameObject* pressed = _pressed.Get())
        if (UIEventSystem* eventSystem = UIEventSystem::current())
            eventSystem->ExecuteHierarchy(pressed, _pointer, UIPointerEvent::Drag);
    if (DrawDebugCursor* drawer = _drawDebugCursor.Get())
        drawer->Draw(_targetPosition, _cursorColor, _cursorSize);
}

void UICursorSimulator::MoveTarget(engine::Vector2 direction) {
    // At the default speed on a 1920 x 1080 screen, a unit step is 0.025 * 1080 = 27 pixels on
    // either axis.
    _targetPosition = _targetPosition + direction * (_cursorSpeed * _screenSizeFactor);
    _targetPosition.x =
        engine::Mathf::Clamp(_targetPosition.x, 0.0f, static_cast<float>(engine::Screen::width()));
    _targetPosition.y =
        engine::Mathf::Clamp(_targetPosition.y, 0.0f, static_cast<float>(engine::Screen::height()));
}

UIRaycastResult UICursorSimulator::CastAtTarget(UIEventSystem& eventSystem) {
    // The target may have moved since the last Update, so the pointer is brought up to date before
    // the cast.
    _pointer.position = _targetPosition;
    _results.clear();
    eventSystem.RaycastAll(_pointer, _results);
    for (const UIRaycastResult& result : _results)
        if (result.isValid()) return result;
    return {};
}

void UICursorSimulator::SimulateDown() {
    _pointer.button = UIPointerButton::Left;
    if (UIEventSystem* eventSystem = UIEventSystem::current()) {
        const UIRaycastResult hit = CastAtTarget(*eventSystem);
        if (engine::GameObject* object = hit.gameObject.Get()) {
            _pressed = object;
            _pointer.pointerCurrentRaycast = hit;
            eventSystem->ExecuteHierarchy(object, _pointer, UIPointerEvent::PointerDown);
            eventSystem->ExecuteHierarchy(object, _pointer, UIPointerEvent::BeginDrag);
        }
    }
    // Set even when nothing was hit, so the debug cursor still shows the press.
    _clickTime = engine::Time::realtimeSinceStartup();
    _cursorColor = CURSOR_COLOR_DOWN;
    _cursorSize = CURSOR_SIZE_DOWN;
}

void UICursorSimulator::SimulateUp() {
    engine::GameObject* pressed = _pressed.Get();
    UIEventSystem* eventSystem = UIEventSystem::current();
    if (pressed != nullptr && eventSystem != nullptr) {
        eventSystem->ExecuteHierarchy(pressed, _pointer, UIPointerEvent::PointerUp);
        eventSystem->ExecuteHierarchy(pressed, _pointer, UIPointerEvent::EndDrag);
        // The limit is exclusive: a release after 0.2 s may click, one after exactly 0.25 s does
        // not.
        if (engine::Time::realtimeSinceStartup() - _clickTime < CLICK_TIME_THRESHOLD) {
            // A new cast is needed because the target may have left the object during the press.
            const UIRaycastResult hit = CastAtTarget(*eventSystem);
            if (hit.gameObject.Get() == pressed) {
                engine::GameObject* handler = eventSystem->GetEventHandler(pressed, UIPointerEvent::Click);
                _pointer.pointerPress = handler;
                _pointer.pointerPressRaycast = hit;
                if (handler != nullptr)
                    eventSystem->ExecuteHierarchy(handler, _pointer, UIPointerEvent::Click);
            }
        }
    }
    // Cleared whether or not events were sent, which ends the Drag events from Update.
    _pressed = {};
    _cursorColor = CURSOR_COLOR_UP;
    _cursorSize = CURSOR_SIZE_UP;
}

void UICursorSimulator::ResetCursorToCenter() {
    _targetPosition = ScreenCentre();
}

}  // namespace TavikCommon
