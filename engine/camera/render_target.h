#pragma once
// RenderTarget: what a camera can draw into instead of the screen. The renderer's texture types
// implement it; the camera only needs the pixel size, for its aspect and its pixel rectangle.

#include "engine/core/object.h"

namespace engine {

class RenderTarget : public Object {
  public:
    /// Pixels; a target reporting 0 or less is refused by the camera, which then uses the screen.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
};

}  // namespace engine
