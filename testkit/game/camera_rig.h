#pragma once
// The game's camera rig as the levels carry it, for tests and benchmarks: a root with the
// CameraController, an orientation space under it, the movement target under that, turned to the view,
// and an orthographic camera on the target. The root is built inactive, so the controller's set-up
// sees its fields, and activated once everything is in place.

#include <functional>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/world/camera/camera_controller.h"
#include "testkit/test_world.h"

namespace testkit {

/// The three-quarter view of the game's levels: looking right, down and away at once, so the tops and
/// the left and front sides of blocks face the camera, and points (-1, 1, -1) apart meet on screen.
inline engine::Vector3 IsoForward() {
    return engine::Vector3(1.0f, -1.0f, 1.0f).normalized();
}
inline engine::Quaternion IsoView() {
    return engine::Quaternion::LookRotation(IsoForward(), engine::Vector3::up);
}

struct CameraRig {
    CameraController* controller = nullptr;
    engine::Transform* orientation = nullptr;
    engine::Transform* movementTarget = nullptr;
    engine::Camera* camera = nullptr;  ///< null when built without one
};

struct CameraRigOptions {
    engine::Quaternion view = engine::Quaternion::identity;
    /// The movement target's position in the orientation space.
    engine::Vector3 position{};
    /// False: the root itself is the orientation space.
    bool orientationObject = true;
    bool withCamera = true;
    /// Runs before the root is activated, for fields the controller's set-up reads.
    std::function<void(CameraRig&)> beforeActivation{};
};

inline CameraRig BuildCameraRig(TestWorld& world, const CameraRigOptions& options = {}) {
    CameraRig made;
    engine::GameObject* root = world.Create("Camera Rig");
    root->SetActive(false);
    made.controller = root->AddComponent<CameraController>();
    made.orientation =
        options.orientationObject ? world.Create("Orientation", root)->transform() : root->transform();
    made.movementTarget = world.Create("Movement Target", made.orientation->gameObject())->transform();
    made.movementTarget->SetLocalPositionAndRotation(options.position, options.view);
    if (options.withCamera) {
        made.camera =
            world.Create("Camera", made.movementTarget->gameObject())->AddComponent<engine::Camera>();
        made.camera->orthographic = true;
    }
    made.controller->cameraOrientationSpace = made.orientation;
    made.controller->cameraMovementTarget = made.movementTarget;
    if (options.beforeActivation) options.beforeActivation(made);
    root->SetActive(true);
    return made;
}

}  // namespace testkit
