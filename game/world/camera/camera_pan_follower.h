#pragma once
// CameraPanFollower: a secondary camera that follows the photo-mode pan and zoom, scaled by its
// own size.

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class CameraPanFollower : public engine::Behaviour {
  public:
    static constexpr float kDefaultZoomRatio = 10.0f;

    /// The camera on this object, taken at start; null before or without one.
    engine::Ref<engine::Camera> cam;
    /// Size change of this camera per unit of the game camera's size change.
    float zoomRatio = kDefaultZoomRatio;

    void Start() override { cam = GetComponent<engine::Camera>(); }
};
