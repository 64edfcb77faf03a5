#pragma once
// The few UI pieces the landscape cursor draws with: its screen-overlay canvas, rectangles on that
// canvas, and raw images. The engine has no UI toolkit yet; these hold exactly what the cursor sets
// and reads, and give way to the toolkit's own components once it exists.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace QNCommon {

/// A screen-overlay canvas. Its transform's local scale is the canvas scale: canvas units times the
/// scale are screen pixels. Its rectangle is the CursorRect on the same object.
class CursorCanvas : public engine::Behaviour {};

/// A rectangle on the canvas, in canvas units from the canvas's bottom-left.
class CursorRect : public engine::Behaviour {
  public:
    engine::Vector2 anchoredPosition;
    engine::Vector2 sizeDelta;
};

/// An image showing a texture through a material.
class CursorRawImage : public engine::Behaviour {
  public:
    engine::Ref<engine::Texture> texture;
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// None draws with the UI's default material.
    engine::Ref<engine::Material> material;
};

}  // namespace QNCommon
