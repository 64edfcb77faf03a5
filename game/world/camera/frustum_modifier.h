#pragma once
// FrustumModifier: turns its camera's orthographic projection into an oblique one. Depth shears the
// image sideways, so a flat orthographic view shows the side faces of blocks at a chosen angle and
// strength. Oblique while enabled; the camera's default projection while disabled.

#include "engine/core/behaviour.h"
#include "engine/reflect/type_builder.h"

class FrustumModifier : public engine::Behaviour {
  public:
    /// Direction of the shear in the image, degrees.
    float angle = 45.0f;
    /// Shear strength: world units of image shift per unit of depth.
    float zScale = 0.5f;
    /// The view depth at which the shear is zero.
    float zOffset = 0.0f;

    /// Makes the camera on this object orthographic and sets the sheared projection. Not redone when
    /// the camera's size or aspect change later; re-enabling redoes it.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(engine::TypeBuilder<FrustumModifier>& builder);
};
