#pragma once
// The records the event system passes around: what a UI ray cast hit, and the state of one pointer (a
// finger or the mouse) from press to release.

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {

/// One object under a UI ray cast.
struct RaycastResult {
    Ref<GameObject> gameObject;
    /// World units from the screen along the view; 0 on an overlay.
    float distance = 0.0f;
    /// The graphic's order in its canvases (higher is in front).
    int depth = 0;
    int sortingOrder = 0;
    Vector2 screenPosition{};
    bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class PointerButton : std::int32_t { Left = 0, Right = 1, Middle = 2 };

/// The pointer events the event system sends, each to the first handler from its target upwards.
enum class PointerEventType : std::int32_t { PointerDown, BeginDrag, Drag, PointerUp, EndDrag, Click };

struct PointerEventData {
    /// The finger id of a touch; -1 for the mouse's left button.
    int pointerId = -1;
    Vector2 position;
    /// Movement since the pointer's previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    PointerButton button = PointerButton::Left;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The object that took the press (the click handler), none before a press.
    Ref<GameObject> pointerPress;
    /// What lay under the pointer when it went down, handler or not.
    Ref<GameObject> rawPointerPress;
    /// The press of the previous click, for counting clicks.
    Ref<GameObject> lastPress;
    /// The drag handler under the press, none when nothing there drags.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    /// Still a click: released over the object it went down on, without a drag that took over.
    bool eligibleForClick = false;
    /// Clicks in a row on the same object, each within PointerEventData::kMultiClickTime of the last.
    int clickCount = 0;
    /// Unscaled seconds of the last press.
    float clickTime = 0.0f;

    static constexpr float kMultiClickTime = 0.3f;
};

}  // namespace engine
