/*
 * Records the pose a mover is measured from, and can work that pose back out of the present
 * transform and the stored displacement and angle. The same two values feed the rate histories
 * through UpdateMomentum.
 */
#include "game/mechanisms/mover/mover_motion_info.h"

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover_limits.h"

// Leaves the rate histories and the lock flag alone; ClearMomentum empties the histories.
void MoverMotionInfo::Reset(const engine::Transform& transform) {
    CurrentAngle = 0.0f;
    CurrentDisplacement = 0.0f;
    _initLocalPos = transform.localPosition();
    _initLocalRotation = transform.localRotation();
}

void MoverMotionInfo::UpdateMomentum(float time) {
    _translationMomentum.AddDatum(time, CurrentDisplacement);
    _rotationMomentum.AddDatum(time, CurrentAngle);
}

void MoverMotionInfo::UpdateInitLocalPosition(const engine::Transform& transform, const MoverLimits& limits) {
    // The axis is in the object's own frame, so it is rotated before the subtraction. Unrotated at
    // (3, 0, 0) with displacement 2 along x, the origin is (1, 0, 0).
    _initLocalPos =
        transform.localPosition() - transform.localRotation() * (limits.translateAxis * CurrentDisplacement);
}

void MoverMotionInfo::UpdateInitLocalRotation(const engine::Transform& transform, const MoverLimits& limits) {
    // Placement multiplies the initial rotation by the turn on the right, so the inverse must also
    // stand on the right to cancel it.
    _initLocalRotation =
        transform.localRotation() *
        engine::Quaternion::Inverse(engine::Quaternion::AngleAxis(CurrentAngle, limits.rotationAxis));
}

void MoverMotionInfo::UpdateOrigin(const engine::Transform& transform, const MoverLimits& limits) {
    UpdateInitLocalPosition(transform, limits);
    UpdateInitLocalRotation(transform, limits);
}

void MoverMotionInfo::ClearMomentum() {
    _translationMomentum.ClearMomentum();
    _rotationMomentum.ClearMomentum();
}

void MoverMotionInfo::RegisterType(engine::TypeBuilder<MoverMotionInfo>& builder) {
    builder.Field("CurrentAngle", &MoverMotionInfo::CurrentAngle)
        .Field("CurrentDisplacement", &MoverMotionInfo::CurrentDisplacement);
}
