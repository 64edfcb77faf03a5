/*
 * Each Update reads the target's world position and chooses between a lerped step towards it and
 * the goal itself, by the sign of a dot product with _lazyDirection. Without a target the object
 * stays where it is.
 */
#include "game/mechanisms/objects/transform_follower_with_direction.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/objects/transform_follower.h"

void TransformFollowerWithDirection::Update() {
    if (!_target) return;
    engine::Transform& self = *transform();
    const engine::Vector3 goal = _target->position();
    // The flag is set only once there is a target, so one assigned late still gets the jump, while
    // a later change of target does not.
    if (!_firstUpdateRun) {
        _firstUpdateRun = true;
        self.SetPosition(goal);
    }
    const float t = engine::Mathf::Clamp01(
        TransformFollower::FollowFraction(engine::Time::deltaTime(), _lazyFollowFactor));
    const engine::Vector3 current = self.position();
    const engine::Vector3 next = engine::Vector3::Lerp(current, goal, t);
    const engine::Vector3 direction = (next - current).normalized();
    // With up as the direction, a step of (1, 0.2, 0) is eased whole, its sideways part too; a
    // level or falling step lands on the goal.
    self.SetPosition(engine::Vector3::Dot(direction, _lazyDirection) > 0.0f ? next : goal);
}

void TransformFollowerWithDirection::RegisterType(
    engine::TypeBuilder<TransformFollowerWithDirection>& builder) {
    builder.Field("_target", &TransformFollowerWithDirection::_target)
        .Field("_lazyFollowFactor", &TransformFollowerWithDirection::_lazyFollowFactor)
        .Field("_lazyDirection", &TransformFollowerWithDirection::_lazyDirection);
}
