#pragma once
// CursorPref: one look of the landscape cursor (data asset): its images, colours, and how fast and how
// far it grows, shrinks and fills.

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace QNCommon {

class CursorPref : public engine::ScriptableObject {
  public:
    engine::Ref<engine::Texture> cursorImage;
    engine::Ref<engine::Texture> dropShadowImage;
    /// The cursor material's gradient texture ("_GradientTex").
    engine::Ref<engine::Texture> sdfImage;
    engine::Color cursorColourEnabled{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color dropShadowColourEnabled{0.0f, 0.0f, 0.0f, 0.0f};
    /// Approach rate of the fill, per second.
    float fillSpeed = 15.0f;
    /// Approach rate of the size, per second.
    float scaleSpeed = 15.0f;
    /// Fill at rest.
    float minFill = 0.1f;
    /// Fill while pressed with input active.
    float maxFill = 1.0f;
    /// Not read.
    float minSize = 0.0f;
    /// Size at rest, in UI units.
    float maxSize = 50.0f;
    /// Size while pressed with input active.
    float clickedSize = 20.0f;
    /// Size while pressed with input locked.
    float clickedSizeInputDisabled = 50.0f;
};

}  // namespace QNCommon
