/*
 * Start chooses one match value from the screen's size and density and writes it to the canvas
 * scalers it finds; IsTablet applies the same width test on its own.
 */
#include "game/front-end/screen/ui_scaling_controller.h"

#include <vector>

#include "engine/core/object_search.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas_scaler.h"

namespace {

/// Dividing by a density of 0 gives infinity, which is above 3.
float WidthInInches() {
    return static_cast<float>(engine::Screen::width()) / engine::Screen::dpi();
}

}  // namespace

bool UIScalingController::IsTablet() {
    // Exactly 3 inches does not count.
    return WidthInInches() > 3.0f;
}

void UIScalingController::Start() {
    const bool matchHeight = WidthInInches() > 3.0f || engine::Screen::width() > engine::Screen::height();
    std::vector<engine::CanvasScaler*> scalers;
    engine::FindObjectsOfType(scalers);
    // A value of 1 scales by height and 0 by width.
    for (engine::CanvasScaler* scaler : scalers) scaler->matchWidthOrHeight = matchHeight ? 1.0f : 0.0f;
}
