#pragma once
// Texture: what 2-D textures and render targets share (size, sampling settings, memory held).

#include <cstddef>

#include "engine/core/object.h"

namespace engine {

/// Numbers as data stores them.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

class Texture : public Object {
public:
    int width() const { return _width; }
    int height() const { return _height; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    /// Bytes of pixel memory the texture holds now.
    virtual std::size_t memorySize() const = 0;

protected:
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
