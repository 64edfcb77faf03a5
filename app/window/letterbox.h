#pragma once
// Letterbox: where the game's screen sits in a window of another shape: scaled to fit with its aspect
// kept, centred, with bars on the two other sides. Maps window pixels (from the top-left, y down) to
// screen pixels (from the bottom-left, y up, as the engine's input counts them).

#include "engine/math/vector2.h"

namespace app {

struct Letterbox {
    /// The image's rectangle in window pixels, from the window's top-left.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int screenWidth = 0;
    int screenHeight = 0;

    /// A window or screen side of 0 or less gives an empty image.
    static Letterbox Fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight);

    bool Contains(float windowX, float windowY) const;
    /// The screen point under the centre of a window pixel; points on the bars land on the nearest
    /// screen edge.
    engine::Vector2 WindowToScreen(float windowX, float windowY) const;
};

}  // namespace app
