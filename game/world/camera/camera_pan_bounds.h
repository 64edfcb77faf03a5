#pragma once
// CameraPanBounds: the rectangle the photo-mode view is kept inside, centred on this object in its
// local x and y.

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

class CameraPanBounds : public engine::Behaviour {
  public:
    static constexpr engine::Color kBoundsGizmoColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    /// Local width and height of the rectangle.
    engine::Vector2 size{0.0f, 0.0f};
    /// The camera service's current camera, taken at start.
    engine::Ref<engine::Camera> cam;

    void Start() override;
    /// The rectangle becomes the view the camera shows at its current size (screens wider than 7:3
    /// count as 7:3). Nothing without a camera.
    void OnScreenSizeChanged();

    /// Editor drawing: the rectangle outlined around this object in its own frame. Nothing without
    /// a camera.
    void OnDrawGizmos() const;
};
