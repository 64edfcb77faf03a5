#pragma once
// QualitySettings: the rendering quality the game asks for. The software renderer draws every frame at
// the screen's full size with one sample a pixel; the anti-aliasing sample count is kept as the game
// set it (settings screens show and store it), and the dynamic-resolution scale is always 1.

namespace engine {

class QualitySettings {
  public:
    /// Samples per pixel the game asked for: 0 (off), 2, 4 or 8.
    static int antiAliasing();
    /// Values between the allowed ones go down to the next allowed one; above 8 is 8, below 2 is 0.
    static void SetAntiAliasing(int samples);
    /// The fraction of the screen size frames are drawn at.
    static float dynamicResolutionScale() { return 1.0f; }

    static void ResetForTests();
};

}  // namespace engine
