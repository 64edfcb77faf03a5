#include "app/window/letterbox.h"

#include <algorithm>

namespace app {

Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    Letterbox box;
    box.screenWidth = screenWidth;
    box.screenHeight = screenHeight;
    if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return box;
    // Integer cross-multiplication decides which sides get the bars, so a window of the screen's exact
    // shape has none.
    if (static_cast<long long>(windowWidth) * screenHeight <=
        static_cast<long long>(windowHeight) * screenWidth) {
        box.width = windowWidth;
        box.height = static_cast<int>(static_cast<long long>(windowWidth) * screenHeight / screenWidth);
    } else {
        box.height = windowHeight;
        box.width = static_cast<int>(static_cast<long long>(windowHeight) * screenWidth / screenHeight);
    }
    box.x = (windowWidth - box.width) / 2;
    box.y = (windowHeight - box.height) / 2;
    return box;
}

bool Letterbox::Contains(float windowX, float windowY) const {
    return windowX >= static_cast<float>(x) && windowX < static_cast<float>(x + width) &&
           windowY >= static_cast<float>(y) && windowY < static_cast<float>(y + height);
}

engine::Vector2 Letterbox::WindowToScreen(float windowX, float windowY) const {
    if (width <= 0 || height <= 0) return {0.0f, 0.0f};
    // A window pixel's centre, scaled into the screen and flipped to count from the bottom.
    const float u = (windowX + 0.5f - static_cast<float>(x)) / static_cast<float>(width);
    const float v = (windowY + 0.5f - static_cast<float>(y)) / static_cast<float>(height);
    return {std::clamp(u, 0.0f, 1.0f) * static_cast<float>(screenWidth),
            (1.0f - std::clamp(v, 0.0f, 1.0f)) * static_cast<float>(screenHeight)};
}

}  // namespace app
