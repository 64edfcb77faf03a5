/*
 * Component handlers are found by dynamic_cast to the interface that belongs to the event type, so
 * a component takes part just by inheriting that interface. One helper both asks and calls,
 * depending on whether it is given event data, which keeps the search and the delivery in
 * agreement about who handles what. The upward searches use the asking form on each ancestor and
 * stop at the nearest match. No state is kept between calls.
 */
#include "engine/ui/execute_events.h"

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/event_handlers.h"

namespace engine {
namespace {

// A component that is not a Behaviour has no enabled flag to test, so it counts as live.
bool Live(const Component* c) {
    const auto* b = dynamic_cast<const Behaviour*>(c);
    return b == nullptr || b->isActiveAndEnabled();
}

/// Calls (when `data` is set) or tests the component for the event; true when it handles it.
bool Dispatch(Component* c, PointerEventData* data, PointerEventType type) {
    // Each case returns true on the interface match alone, so a null `data` asks the question
    // without running any handler code.
    switch (type) {
        case PointerEventType::PointerDown:
            if (auto* h = dynamic_cast<IPointerDownHandler*>(c)) {
                if (data != nullptr) h->OnPointerDown(*data);
                return true;
            }
            return false;
        case PointerEventType::BeginDrag:
            if (auto* h = dynamic_cast<IBeginDragHandler*>(c)) {
                if (data != nullptr) h->OnBeginDrag(*data);
                return true;
            }
            return false;
        case PointerEventType::Drag:
            if (auto* h = dynamic_cast<IDragHandler*>(c)) {
                if (data != nullptr) h->OnDrag(*data);
                return true;
            }
            return false;
        case PointerEventType::PointerUp:
            if (auto* h = dynamic_cast<IPointerUpHandler*>(c)) {
                if (data != nullptr) h->OnPointerUp(*data);
                return true;
            }
            return false;
        case PointerEventType::EndDrag:
            if (auto* h = dynamic_cast<IEndDragHandler*>(c)) {
                if (data != nullptr) h->OnEndDrag(*data);
                return true;
            }
            return false;
        case PointerEventType::Click:
            if (auto* h = dynamic_cast<IPointerClickHandler*>(c)) {
                if (data != nullptr) h->OnPointerClick(*data);
                return true;
            }
            return false;
    }
    return false;
}

}  // namespace

bool ExecuteEvents::Execute(GameObject* target, PointerEventData& data, PointerEventType type) {
    if (!IsAlive(target)) return false;
    // The reference is tested before `target` is touched on each pass, so the walk ends once a
    // handler has destroyed the object.
    const Ref<GameObject> keep(target);
    bool handled = false;
    // Index walk: a handler may add or remove components, or destroy the object.
    for (std::size_t i = 0; keep && i < target->components().size(); ++i) {
        Component* c = target->components()[i];
        // The asking call comes first, so `handled` reports that a handler exists and was called,
        // not what it did with the event.
        if (!Live(c) || !Dispatch(c, nullptr, type)) continue;
        Dispatch(c, &data, type);
        handled = true;
    }
    return handled;
}

bool ExecuteEvents::CanHandle(const GameObject* target, PointerEventType type) {
    if (!IsAlive(target)) return false;
    for (Component* c : target->components())
        if (Live(c) && Dispatch(c, nullptr, type)) return true;
    return false;
}

GameObject* ExecuteEvents::GetEventHandler(GameObject* target, PointerEventType type) {
    // A dead target gives a null start and so a null result. The target itself is tested before
    // its parents.
    for (const Transform* t = IsAlive(target) ? target->transform() : nullptr; t != nullptr; t = t->parent())
        if (CanHandle(t->gameObject(), type)) return t->gameObject();
    return nullptr;
}

GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* target, PointerEventData& data,
                                            PointerEventType type) {
    // Delivery stops at the nearest handling object. Its own handlers all get the event, but
    // ancestors above it do not, even if they handle it too.
    GameObject* handler = GetEventHandler(target, type);
    if (handler != nullptr) Execute(handler, data, type);
    return handler;
}

// Selection has no PointerEventType, so this walk casts to ISelectHandler directly instead of
// going through CanHandle.
GameObject* ExecuteEvents::GetSelectHandler(GameObject* target) {
    for (const Transform* t = IsAlive(target) ? target->transform() : nullptr; t != nullptr; t = t->parent())
        for (Component* c : t->gameObject()->components())
            if (Live(c) && dynamic_cast<ISelectHandler*>(c) != nullptr) return t->gameObject();
    return nullptr;
}

}  // namespace engine
