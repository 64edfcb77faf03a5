/*
 * Turns the screen size, or a fixed factor, into the scale of the canvas on the same object.
 * Handle picks the source by uiScaleMode, leaves the arithmetic of the screen case to ScaleFor and
 * pushes the result into the Canvas. Enabling applies the scale once, and disabling puts the
 * canvas back to 1.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    // The negated comparison also catches a NaN side, so both divisions below have a positive
    // divisor.
    if (!(reference.x > 0.0f) || !(reference.y > 0.0f)) return 1.0f;
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(byWidth);
    const float logHeight = std::log2(byHeight);
    // A 1600x600 screen against 800x600 has ratios 2 and 1, so logs 1 and 0; match 0.5 gives
    // 2^0.5, about 1.41, where a plain average would give 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void CanvasScaler::Handle() {
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->isRootCanvas()) return;
    float scale = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
            // The flag is not cleared again, so repeated calls log the error once per component.
            if (!_warned)
                Log::Error(
                    "CanvasScaler '" + gameObject()->name +
                        "': the reference resolution needs two positive sides; the canvas keeps scale 1",
                    this);
            _warned = true;
        }
        scale = ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                         referenceResolution, screenMatchMode, matchWidthOrHeight);
    }
    canvas->SetScaleFactor(scale);
}

Rect CanvasScaler::rect() const {
    const RectTransform* own = rectTransform();
    return own != nullptr ? own->rect() : Rect();
}

void CanvasScaler::OnEnable() {
    Handle();
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = gameObject()->GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

void CanvasScaler::RegisterType(TypeBuilder<CanvasScaler>& builder) {
    builder.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Method("Handle", &CanvasScaler::Handle);
}

}  // namespace engine
