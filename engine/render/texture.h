#pragma once
// Texture: what 2-D textures and render textures share (size, sampling settings, memory held).
// Every texture can be named as a camera's target; the renderer draws only into render textures.

#include <cstddef>

#include "engine/camera/render_target.h"

namespace engine {

/// Numbers as data stores them.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class Texture : public RenderTarget {
  public:
    /// Larger sides are refused: a size from bad data must not ask for gigabytes.
    static constexpr int kMaxSize = 16384;

    Texture();

    int width() const { return _width; }
    int height() const { return _height; }
    int pixelWidth() const override { return _width; }
    int pixelHeight() const override { return _height; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    /// Bytes of pixel memory the texture holds now.
    virtual std::size_t memorySize() const = 0;

  protected:
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
