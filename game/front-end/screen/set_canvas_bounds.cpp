/*
 * Converts the safe area from pixels to fractions of the screen and writes them as anchors, in a
 * single pass at Start.
 */
#include "game/front-end/screen/set_canvas_bounds.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "tavik-common/core/Console/d.h"

void SetCanvasBounds::Start() {
    const engine::Rect area = engine::Screen::safeArea();
    // With the default of all zeros, an empty safe area also stops here and leaves the authored
    // anchors alone.
    if (area.x == lastSafeArea.x && area.y == lastSafeArea.y && area.width == lastSafeArea.width &&
        area.height == lastSafeArea.height)
        return;
    engine::RectTransform* rect = engine::RectTransform::Of(gameObject());
    if (rect == nullptr) {
        D::Error("UI", "SetCanvasBounds needs a rectangle on its own object", this);
        return;
    }
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // On a 1080 by 1920 screen, an area from y 80 with height 1760 gives anchors 80/1920 and
    // 1840/1920.
    rect->SetAnchorMin({area.x / width, area.y / height});
    rect->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
    lastSafeArea = area;
}

void SetCanvasBounds::RegisterType(engine::TypeBuilder<SetCanvasBounds>& builder) {
    builder.Field("lastSafeArea", &SetCanvasBounds::lastSafeArea);
}
