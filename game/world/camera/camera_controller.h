#pragma once
// CameraController: the camera rig, one per level scene. It owns the transform the game camera hangs
// from (the movement target), moves it on request to a world point or rotation, can follow a scene
// object with a critically damped spring, and keeps it inside an optional CameraRegion.
//
// Hierarchy scene data builds: the controller at the rig's root; cameraOrientationSpace, the frame in
// which LookAtWorldPoint expresses points; cameraMovementTarget, a child of that frame whose local pose
// this rig writes; the camera somewhere below the controller. Navigation takes the movement target as
// its camera space.
//
// The fixed-rate step follows, then clamps; the clamp runs on whatever position the movement target
// holds, so it also bounds what camera moves write each frame.

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"
#include "game/world/camera/camera_region.h"
#include "game/world/camera/camera_target.h"
#include "game/world/camera/world_constants.h"
#include "tavik-common/core/General/service.h"

class CameraController : public Service<CameraController> {
  public:
    /// The registered rig; when none is registered (or it was destroyed), the scene's first active
    /// rig, which is then registered. Empty when the scene has none. Logs nothing.
    static engine::Ref<CameraController> Instance() { return LiveOrFoundInstance(); }

    engine::Ref<engine::Transform> cameraOrientationSpace;
    engine::Ref<engine::Transform> cameraMovementTarget;
    /// The pose taken at start; may be none.
    engine::Ref<CameraTarget> startingTarget;
    /// The object followed; none (or destroyed) when not following.
    engine::Ref<engine::Transform> followTarget;
    /// Stiffness k of the follow spring; damping is critical (2 sqrt k, unit mass).
    float followSpringConstant = kDefaultFollowSpringConstant;
    /// The clamp box; none for free movement.
    engine::Ref<CameraRegion> cameraRegion;

    /// Places the movement target over the point as seen in cameraOrientationSpace; its depth changes
    /// only when moveOnZAxis.
    void LookAtWorldPoint(engine::Vector3 point, bool moveOnZAxis);
    /// Sets the movement target's local rotation at once.
    void RotateTowardsOrientation(engine::Quaternion rotation);
    /// Follows the object, keeping where it now stands relative to the camera when maintainOffset, else
    /// centring it. A follow of another object starts the spring at rest.
    void FollowObject(engine::Transform* target, bool maintainOffset);
    void StopFollowing();
    void ConstrainToRegion(CameraRegion* region);
    void UnconstrainedMovement();

    /// The followed object's position relative to the movement target that the follow keeps.
    engine::Vector3 followTargetOffset() const { return _followTargetOffset; }
    /// The spring's velocity, in the movement target's parent space per second.
    engine::Vector3 followSpringVelocity() const { return _followSpringPreviousVelocity; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static void RegisterType(engine::TypeBuilder<CameraController>& builder);

  private:
    /// The movement target, or null after an error line naming the operation.
    engine::Transform* MovementTargetFor(const char* operation);

    engine::Vector3 _followTargetOffset{0.0f, 0.0f, 0.0f};
    engine::Vector3 _followSpringPreviousVelocity{0.0f, 0.0f, 0.0f};
};
