#pragma once
// FrameBuffer: 8-bit RGBA pixels with an optional float depth buffer, rows from the bottom up (row 0
// is the bottom of the image, as textures and screen coordinates count). The screen's buffer holds
// the finished frame; render textures own one each.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.h"

namespace engine {

class FrameBuffer {
  public:
    /// Larger sizes are refused: the rasteriser's fixed-point maths is sized for it.
    static constexpr int kMaxSize = 8192;
    /// Depth of the far plane; nearer is smaller.
    static constexpr float kFarDepth = 1.0f;

    FrameBuffer() = default;
    FrameBuffer(int width, int height, bool withDepth) { Resize(width, height, withDepth); }

    /// Reallocates when the size or depth use changes (contents are then cleared to transparent black).
    /// A size outside 1..kMaxSize logs an error and leaves the buffer empty.
    void Resize(int width, int height, bool withDepth);
    void Release();

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _color.empty(); }
    bool hasDepth() const { return !_depth.empty(); }

    void Clear(Color32 color);
    void ClearDepth();

    /// Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    std::span<Color32> color() { return _color; }
    std::span<const Color32> color() const { return _color; }
    std::span<float> depth() { return _depth; }

    /// The finished frame: screen-sized, resized to the screen on access (which clears it).
    static FrameBuffer& Screen();

  private:
    int _width = 0;
    int _height = 0;
    std::vector<Color32> _color;
    std::vector<float> _depth;
};

}  // namespace engine
