#pragma once
// UIEventSystem: the UI toolkit's event system as the shared library and the touch router use it: the
// over-UI test per pointer, the UI ray cast, and pointer events sent up an object's hierarchy. The
// toolkit (or a test) supplies the implementation as a component; the enabled one is current. With
// none current, nothing is over UI and no UI object can be hit.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace TavikCommon {

/// One object under a UI ray cast.
struct UIRaycastResult {
    engine::Ref<engine::GameObject> gameObject;
    float distance = 0.0f;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

enum class UIPointerButton : std::int32_t { Left = 0, Right = 1, Middle = 2 };

enum class UIPointerEvent : std::int32_t { PointerDown, BeginDrag, Drag, PointerUp, EndDrag, Click };

/// A pointer as the UI sees it. Filled by whoever drives the pointer.
struct UIPointerEventData {
    engine::Vector2 position;
    UIPointerButton button = UIPointerButton::Left;
    UIRaycastResult pointerCurrentRaycast;
    UIRaycastResult pointerPressRaycast;
    /// The object that took the press (the click handler), none before a click.
    engine::Ref<engine::GameObject> pointerPress;
};

class UIEventSystem : public engine::Behaviour {
  public:
    /// The enabled event system (the last one enabled), or null.
    static UIEventSystem* current() { return _current.Get(); }

    void OnEnable() override { _current = engine::Ref<UIEventSystem>(this); }
    void OnDisable() override {
        if (_current.SameAs(engine::Ref<UIEventSystem>(this))) _current = {};
    }

    /// Whether the pointer with this id is over a UI element.
    virtual bool IsPointerOverGameObject(std::int32_t pointerId) = 0;
    /// Every UI object under the pointer's position, front first, into `results` (not emptied first).
    virtual void RaycastAll(const UIPointerEventData& pointer, std::vector<UIRaycastResult>& results) = 0;
    /// Sends the event to the first object, from `target` up its ancestors, that handles it; that object,
    /// or null when none does.
    virtual engine::GameObject* ExecuteHierarchy(engine::GameObject* target, UIPointerEventData& pointer,
                                                 UIPointerEvent event) = 0;
    /// The first object, from `target` up its ancestors, that handles the event, or null.
    virtual engine::GameObject* GetEventHandler(engine::GameObject* target, UIPointerEvent event) = 0;

  private:
    inline static engine::Ref<UIEventSystem> _current;
};

}  // namespace TavikCommon
