/*
 * Takes the pose the animator gave the head, picks a target rotation from it, and moves last
 * frame's result part of the way there. Awake must run first to supply the head's rest up and the
 * starting rotation.
 */
#include "game/characters/head_interpolation.h"

#include "engine/core/time.h"

using engine::Quaternion;
using engine::Vector3;

void HeadInterpolation::Awake() {
    const engine::Transform* head = headBone.Get();
    if (head == nullptr) return;
    // Stored in local space so that it turns with the character; UpdateHeadMovement converts it
    // back to world space.
    headUp = transform()->InverseTransformDirection(-head->right());
    prevLookDir = head->rotation();
}

void HeadInterpolation::UpdateHeadMovement() {
    engine::Transform* head = headBone.Get();
    if (head == nullptr) return;
    const Vector3 ahead = head->TransformPoint(Vector3(0.0f, 0.0f, kLookDistance));
    const Vector3 v = ahead - head->position();
    // Outside the straightening conditions the animated pose itself is the target, so smoothing
    // continues without a jump.
    Quaternion target = head->rotation();
    if (v.sqrMagnitude() < kMaxLookSqrDistance) {
        const Vector3 direction = v.normalized();
        const Vector3 characterForward = transform()->forward();
        if (Vector3::Dot(direction, characterForward) > kLookAheadDot &&
            Vector3::Dot(head->forward(), characterForward) > kHeadForwardDot) {
            // LookRotation puts the up direction on the y axis, while Awake measured it on the
            // bone's negative x axis; the quarter turn brings the two into line.
            target = Quaternion::LookRotation(direction, transform()->TransformDirection(headUp)) *
                     Quaternion::AngleAxis(-90.0f, Vector3::forward);
        }
    }
    // Starts from the previous output, not the new pose. At speed 10 and a 0.02 s frame, the head
    // covers 0.2 of the remaining way.
    const Quaternion smoothed =
        Quaternion::Lerp(prevLookDir, target, headTurnSpeed * engine::Time::deltaTime());
    head->SetRotation(smoothed);
    prevLookDir = smoothed;
}

void HeadInterpolation::RegisterType(engine::TypeBuilder<HeadInterpolation>& builder) {
    builder.Field("headBone", &HeadInterpolation::headBone)
        .Field("hatBone", &HeadInterpolation::hatBone)
        .Field("headTurnSpeed", &HeadInterpolation::headTurnSpeed)
        .Field("headUp", &HeadInterpolation::headUp)
        .Field("prevLookDir", &HeadInterpolation::prevLookDir);
}
