/*
 * The public calls either write the movement target's local pose at once or only store what to
 * follow and where to stay, which FixedUpdate then acts on. Each fixed step reads the local
 * position, adds a spring step or a snap towards followTarget, clamps the result to cameraRegion
 * and writes it back once. The spring's velocity and the follow offset carry over from step to
 * step. Awake checks the stiffness before it is used, and Start takes the opening pose.
 */
#include "game/world/camera/camera_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/vector2.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Camera";

}  // namespace

engine::Transform* CameraController::MovementTargetFor(const char* operation) {
    engine::Transform* mover = cameraMovementTarget.Get();
    if (mover == nullptr)
        D::Error(kCategory, "CameraController has no cameraMovementTarget;", operation, "ignored", this);
    return mover;
}

// This does not end a follow: while followTarget is set, the next fixed step pulls the camera back
// towards it.
void CameraController::LookAtWorldPoint(engine::Vector3 point, bool moveOnZAxis) {
    engine::Transform* mover = MovementTargetFor("LookAtWorldPoint");
    if (mover == nullptr) return;
    const engine::Transform* space = cameraOrientationSpace.Get();
    if (space == nullptr) {
        D::Error(kCategory, "CameraController has no cameraOrientationSpace; LookAtWorldPoint ignored", this);
        return;
    }
    // Coordinates taken in the orientation space are written as a local position, so they land on
    // the point only while the movement target is a direct child of that space.
    const engine::Vector3 local = space->InverseTransformPoint(point);
    mover->SetLocalPosition({local.x, local.y, moveOnZAxis ? local.z : mover->localPosition().z});
}

void CameraController::RotateTowardsOrientation(engine::Quaternion rotation) {
    if (engine::Transform* mover = MovementTargetFor("RotateTowardsOrientation"))
        mover->SetLocalRotation(rotation);
}

void CameraController::FollowObject(engine::Transform* target, bool maintainOffset) {
    // Re-issuing the follow of the same object keeps the camera's momentum; any other follow starts
    // at rest, so it does not set off in the direction the previous one was moving.
    const bool sameFollow = target != nullptr && followTarget.Get() == target;
    // Assigned after the comparison above, which needs the previous target.
    followTarget = target;
    if (!sameFollow) _followSpringPreviousVelocity = {0.0f, 0.0f, 0.0f};
    // Cleared on each call, so a follow without maintainOffset, or with no movement target to
    // measure from, centres the object.
    _followTargetOffset = {0.0f, 0.0f, 0.0f};
    if (target == nullptr) {
        D::Error(kCategory, "FollowObject was given no object; the camera stops following", this);
        return;
    }
    if (!maintainOffset) return;
    // Measured in the movement target's own frame, as the error in FixedUpdate is: an object now
    // at (2, 1, 5) in that frame gives an error of zero until one of the two moves.
    if (const engine::Transform* mover = MovementTargetFor("FollowObject's offset"))
        _followTargetOffset = mover->InverseTransformPoint(target->position());
}

// The velocity is left alone; the next FollowObject finds followTarget empty, counts as a new
// follow and zeroes it.
void CameraController::StopFollowing() {
    followTarget = nullptr;
}

// Takes effect at the next fixed step. A null region lifts the limit, as UnconstrainedMovement
// does.
void CameraController::ConstrainToRegion(CameraRegion* region) {
    cameraRegion = region;
}

void CameraController::UnconstrainedMovement() {
    cameraRegion = nullptr;
}

void CameraController::Awake() {
    Service<CameraController>::Awake();
    // A negative or NaN stiffness would make the square root in FixedUpdate NaN, and the camera's
    // position with it. Zero is accepted and gives a spring that does not pull.
    if (!std::isfinite(followSpringConstant) || followSpringConstant < 0.0f) {
        D::Error(kCategory, "followSpringConstant", followSpringConstant, "is not a stiffness; using",
                 kDefaultFollowSpringConstant, this);
        followSpringConstant = kDefaultFollowSpringConstant;
    }
}

void CameraController::Start() {
    // Comes before the early return, so the names are reset even when there is no starting pose to
    // take.
    CameraTarget::ResetCurrentCameraTargetNames();
    engine::Transform* mover = MovementTargetFor("the start pose");
    const CameraTarget* target = startingTarget.Get();
    if (mover == nullptr || target == nullptr) return;
    const engine::Transform* pose = target->transform();
    mover->SetPosition(pose->position());
    // Targets are authored with the rotation the rig takes in its orientation space.
    mover->SetLocalRotation(pose->rotation());
    CameraTarget::SetCurrentCameraTargetNames(target->gameObject()->name,
                                              CameraTarget::DEFAULT_TRANSITIONING_TO_CAMERA_TARGET_NAME);
}

void CameraController::FixedUpdate() {
    // A rig without a movement target was reported at its start.
    engine::Transform* mover = cameraMovementTarget.Get();
    if (mover == nullptr) return;
    engine::Vector3 p = mover->localPosition();

    if (const engine::Transform* followed = followTarget.Get()) {
        const engine::Vector3 e = mover->InverseTransformPoint(followed->position());
        // Only x and y count, so following does not change the object's distance along the view.
        const engine::Vector2 d(e.x - _followTargetOffset.x, e.y - _followTargetOffset.y);
        // The error lies in the camera's own screen plane; the position it corrects lives in the
        // parent's space, so both the spring and the final snap pull along the error taken there.
        const engine::Vector3 pull =
            mover->localRotation() *
            engine::Vector3::Scale(mover->localScale(), engine::Vector3(d.x, d.y, 0.0f));
        // The distance is tested on the error in the movement target's own units, before its scale
        // and rotation are applied.
        if (d.magnitude() > kFollowSnapDistance) {
            const float dt = engine::Time::fixedDeltaTime();
            const float k = followSpringConstant;
            // At critical damping the camera closes in without swinging back and forth: k = 25
            // gives c = 10.
            const float c = 2.0f * std::sqrt(k);
            engine::Vector3& v = _followSpringPreviousVelocity;
            // The velocity is updated first and the position then moves by the new value. From
            // rest with k = 25, a pull of 1 and a step of 0.02, v becomes 0.5 and p moves by 0.01.
            v.x += (k * pull.x - c * v.x) * dt;
            v.y += (k * pull.y - c * v.y) * dt;
            v.z += (k * pull.z - c * v.z) * dt;
            p += v * dt;
        } else {
            // Close enough: land on the target and keep the depth along the view.
            p += pull;
        }
    }

    if (const CameraRegion* region = cameraRegion.Get()) {
        const engine::Transform* parent = mover->parent();
        // The region works on world positions while p is in the parent's space, so p is converted
        // there and back; without a parent the two are the same.
        engine::Vector3 w = parent != nullptr ? parent->TransformPoint(p) : p;
        w = region->CalculateClosestPointInsideRegion(w);
        p = parent != nullptr ? parent->InverseTransformPoint(w) : w;
    }

    mover->SetLocalPosition(p);
}

// The argument names are listed in the order of each method's parameters, so the two must change
// together.
void CameraController::RegisterType(engine::TypeBuilder<CameraController>& builder) {
    builder.Field("cameraOrientationSpace", &CameraController::cameraOrientationSpace)
        .Field("cameraMovementTarget", &CameraController::cameraMovementTarget)
        .Field("startingTarget", &CameraController::startingTarget)
        .Field("followTarget", &CameraController::followTarget)
        .Field("_followTargetOffset", &CameraController::_followTargetOffset)
        .Field("followSpringConstant", &CameraController::followSpringConstant)
        .Field("_followSpringPreviousVelocity", &CameraController::_followSpringPreviousVelocity)
        .Field("cameraRegion", &CameraController::cameraRegion)
        .Method("LookAtWorldPoint", &CameraController::LookAtWorldPoint, {"point", "moveOnZAxis"})
        .Method("RotateTowardsOrientation", &CameraController::RotateTowardsOrientation, {"rotation"})
        .Method("FollowObject", &CameraController::FollowObject, {"target", "maintainOffset"})
        .Method("StopFollowing", &CameraController::StopFollowing)
        .Method("ConstrainToRegion", &CameraController::ConstrainToRegion, {"region"})
        .Method("UnconstrainedMovement", &CameraController::UnconstrainedMovement)
        .Property("Instance", &CameraController::Instance);
}
