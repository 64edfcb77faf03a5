#pragma once
// CameraListener: keeps the sound middleware's listener at the camera. It sits beside the listener on
// the persistent object "AudioListener" and copies the pose of the scene camera it found at the last
// scene load; with no camera found (or the camera gone) it keeps its last pose.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class CameraListener : public engine::Behaviour {
  public:
    /// Caches its own transform and listens for scene loads for the life of the component.
    void Awake() override;
    void OnDestroy() override;
    /// Copies the followed camera's world position, then its world rotation.
    void LateUpdate() override;

    /// Forgets the followed camera, then follows the camera service's current camera when there is one.
    void UpdateCurrentCamera();

    /// The transform being followed, or null.
    engine::Transform* followedCamera() const { return _cameraTransform.Get(); }

  private:
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::Transform> _cameraTransform;
    int _sceneLoadedListener = 0;
};
