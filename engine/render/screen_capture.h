#pragma once
// ScreenCapture: the finished frame (what the last render left in the screen's buffer) as a texture
// or as a PNG file. Call it after the frame's render, as end-of-frame routines run.

#include <string>

namespace engine {

class Texture2D;

class ScreenCapture {
  public:
    /// A new RGBA32 texture the size of the screen, bottom row first.
    static Texture2D* CaptureScreenshotAsTexture();
    /// Writes the frame as an RGB PNG (the frame's alpha is not an image's), replacing the file
    /// atomically. False, with an error line, when it cannot be written.
    static bool SavePNG(const std::string& path);
};

}  // namespace engine
