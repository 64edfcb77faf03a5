/*
 * Turns a TriggerPosition into anchors and a pivot for the button's rect transform. Both setters
 * store their value and then call Place, so they work in either order and the later one does the
 * placing.
 */
#include "platform/debug-console/trigger_service.h"

namespace platform::debug_console {
namespace {

/// The screen point of each position as fractions of the screen, in the enumeration's order.
constexpr engine::Vector2 kAnchors[] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f},
                                        {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.5f, 0.0f}};

}  // namespace

void TriggerService::SetPosition(TriggerPosition position) {
    _position = position;
    Place();
}

void TriggerService::SetTrigger(engine::RectTransform* trigger) {
    _trigger = engine::Ref<engine::RectTransform>(trigger);
    Place();
}

void TriggerService::Place() const {
    engine::RectTransform* trigger = _trigger.Get();
    // A negative value wraps to a huge index in this cast, so the single upper-bound check below
    // rejects both ends.
    const auto index = static_cast<std::size_t>(_position);
    if (trigger == nullptr || index >= std::size(kAnchors)) return;
    const engine::Vector2 anchor = kAnchors[index];
    trigger->SetAnchorMin(anchor);
    trigger->SetAnchorMax(anchor);
    trigger->SetPivot(anchor);
    trigger->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace platform::debug_console
