#pragma once
// UICursorSimulator: drives the UI without a pointer, for desktop testing: a virtual pointer that moves
// in screen pixels, presses and drags what it is over, and clicks when released quickly over the same
// object. It draws its target with a debug cursor it attaches to its object at its start.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "tavik-common/core/UI/ui_event_system.h"

namespace TavikCommon {

class DrawDebugCursor;

class UICursorSimulator : public engine::Behaviour {
  public:
    /// Real seconds within which a release still clicks.
    static constexpr float CLICK_TIME_THRESHOLD = 0.25f;
    /// Fraction of the smaller screen side the target moves per MoveTarget step.
    static constexpr float CURSOR_SPEED = 0.025f;
    /// Debug cursor sizes, as fractions of the smaller screen side.
    static constexpr float CURSOR_SIZE_UP = 0.04f;
    static constexpr float CURSOR_SIZE_DOWN = 0.03f;
    static constexpr engine::Color32 CURSOR_COLOR_UP{255, 255, 0, 100};
    static constexpr engine::Color32 CURSOR_COLOR_DOWN{255, 128, 0, 200};
    /// Room in the UI ray cast's result list.
    static constexpr std::size_t kResultCapacity = 50;

    UICursorSimulator();

    float CursorSpeed() const { return _cursorSpeed; }
    void SetCursorSpeed(float value) { _cursorSpeed = value; }

    void Start() override;
    void Update() override;

    /// Moves the target by the direction times the speed, in units of the smaller screen side, and keeps
    /// it on the screen.
    void MoveTarget(engine::Vector2 direction);
    /// Presses whatever UI object lies under the target.
    void SimulateDown();
    /// Releases the pressed object; clicks it when the press was short and the target is still over it.
    void SimulateUp();
    void ResetCursorToCenter();

    engine::Vector2 targetPosition() const { return _targetPosition; }
    engine::GameObject* pressedObject() const { return _pressed.Get(); }
    engine::Color32 cursorColor() const { return _cursorColor; }
    float cursorSize() const { return _cursorSize; }
    const UIPointerEventData& pointer() const { return _pointer; }
    /// The debug cursor attached at the start; null before it.
    DrawDebugCursor* drawDebugCursor() const { return _drawDebugCursor.Get(); }

  private:
    /// The first hit with an object under the target, after a fresh ray cast; invalid when none.
    UIRaycastResult CastAtTarget(UIEventSystem& eventSystem);
    static engine::Vector2 ScreenCentre();

    engine::Vector2 _targetPosition;
    float _screenSizeFactor = 0.0f;
    float _clickTime = 0.0f;
    engine::Ref<engine::GameObject> _pressed;
    UIPointerEventData _pointer;
    std::vector<UIRaycastResult> _results;
    engine::Color32 _cursorColor = CURSOR_COLOR_UP;
    float _cursorSize = CURSOR_SIZE_UP;
    engine::Ref<DrawDebugCursor> _drawDebugCursor;
    float _cursorSpeed = CURSOR_SPEED;
};

}  // namespace TavikCommon
