/*
 * Moves an object towards its target's pose once per frame. Update copies the pose outright on its
 * first run with a target, then blends rotation and position by one shared fraction from
 * FollowFraction. Both paths read the same flags, and without a target the pose is left alone.
 */
#include "game/mechanisms/objects/transform_follower.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"

float TransformFollower::FollowFraction(float frameTime, float lazyFollowFactor) {
    // Returns before the division, which would be 0 / 0 in a frame of zero length.
    if (lazyFollowFactor == 0.0f) return 1.0f;
    // The cap keeps a long frame from overshooting: 0.2 over a factor of 0.1 gives 2, cut to 1.
    return engine::Mathf::Min(frameTime / lazyFollowFactor, 1.0f);
}

void TransformFollower::SetTransformInstant() {
    if (!target) return;
    engine::Transform& self = *transform();
    if (copyRotation) {
        if (localSpace)
            self.SetLocalRotation(target->localRotation());
        else
            self.SetRotation(target->rotation());
    }
    if (copyPosition) {
        if (localSpace)
            self.SetLocalPosition(target->localPosition());
        else
            self.SetPosition(target->position());
    }
}

void TransformFollower::Update() {
    if (!target) return;
    // Reached only with a target, so one assigned late still gets its jump. The blend below then
    // finds no gap to close.
    if (!_firstUpdateRun) {
        _firstUpdateRun = true;
        SetTransformInstant();
    }
    const float t = FollowFraction(engine::Time::deltaTime(), lazyFollowFactor);
    engine::Transform& self = *transform();
    if (copyRotation) {
        if (localSpace)
            self.SetLocalRotation(engine::Quaternion::Lerp(self.localRotation(), target->localRotation(), t));
        else
            self.SetRotation(engine::Quaternion::Lerp(self.rotation(), target->rotation(), t));
    }
    if (copyPosition) {
        if (localSpace)
            self.SetLocalPosition(engine::Vector3::Lerp(self.localPosition(), target->localPosition(), t));
        else
            self.SetPosition(engine::Vector3::Lerp(self.position(), target->position(), t));
    }
}

void TransformFollower::RegisterType(engine::TypeBuilder<TransformFollower>& builder) {
    builder.Field("target", &TransformFollower::target)
        .Field("copyRotation", &TransformFollower::copyRotation)
        .Field("copyPosition", &TransformFollower::copyPosition)
        .Field("localSpace", &TransformFollower::localSpace)
        .Field("lazyFollowFactor", &TransformFollower::lazyFollowFactor);
}
