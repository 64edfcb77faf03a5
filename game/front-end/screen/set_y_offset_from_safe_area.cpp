/*
 * Lowers its element once by an inset in pixels, leaving x unchanged; with no inset the authored
 * position stays.
 */
#include "game/front-end/screen/set_y_offset_from_safe_area.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/rect_transform.h"
#include "tavik-common/core/Console/d.h"

void SetYOffsetFromSafeArea::Start() {
    float inset = engine::Screen::safeArea().y;
    const auto cutouts = engine::Screen::cutouts();
    // Only the first cut-out counts, and it replaces the safe area's inset even when smaller.
    if (!cutouts.empty()) inset = cutouts.front().height;
    if (inset <= 0.0f) return;
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    if (rect == nullptr) {
        D::Error("UI", "SetYOffsetFromSafeArea needs a rectangle on its own object", this);
        return;
    }
    const engine::Vector2 authored = rect->anchoredPosition();
    // An authored y of -50 with an inset of 80 gives -130.
    rect->SetAnchoredPosition({authored.x, -(inset + std::abs(authored.y))});
}
