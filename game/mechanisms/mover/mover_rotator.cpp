/*
 * Places a turning mover at a given angle and, after release, carries it to rest on a notch.
 * EndControl seeds the snap motion with the current angle and speed and enters Snapping; Tick then
 * advances it until it is stationary. Placements go through SetRotationToAngle, which keeps the
 * stored angle and the transform in step.
 */
#include "game/mechanisms/mover/mover_rotator.h"

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"

// Starting values only: StartSnapMotion replaces range, spacing and wrapping from the mover's
// limits.
MoverRotator::MoverRotator() : snapMotion(true, 0.0f, 360.0f, 90.0f) {}

void MoverRotator::SetRotationToAngle(float angle) {
    Mover* mover = Owner("SetRotationToAngle");
    if (mover == nullptr || !Placeable(angle, "SetRotationToAngle", *mover)) return;
    mover->motionInfo.CurrentAngle = angle;
    // Built from the initial rotation, not added to the present one, so rounding does not pile up
    // over many frames.
    mover->transform()->SetLocalRotation(mover->motionInfo.InitLocalRot() *
                                         engine::Quaternion::AngleAxis(angle, mover->limits.rotationAxis));
}

void MoverRotator::EndControl() {
    Mover* mover = Owner("EndControl");
    if (mover == nullptr) return;
    StartSnapMotion(snapMotion, mover->motionInfo.CurrentAngle, mover->motionInfo.GetRotationalMomentum(),
                    mover->limits.minAngle, mover->limits.maxAngle);
    _state = State::Snapping;
}

void MoverRotator::StartSnapMotion(SnapMotion& snap, float currentAngle, float momentum, float min,
                                   float max) {
    Mover* mover = Owner("StartSnapMotion");
    if (mover == nullptr) return;
    snap.pos = currentAngle;
    snap.vel = momentum;
    snap.notchSeparation = mover->limits.snapStep;
    if (mover->limits.limitRotation) {
        snap.min = min;
        snap.max = max;
        snap.wrapping = false;
    } else {
        snap.min = 0.0f;
        snap.max = 360.0f;
        snap.wrapping = true;
    }
    // Comes last, so that it works from the values of this release.
    snap.Start();
    ReportUnusableSnap(snap, "snapStep", *mover);
}

void MoverRotator::Tick(float dt) {
    if (_state != State::Snapping) return;
    SetRotationToAngle(snapMotion.Advance());
    // The settled angle is the notch's own value (360, 450, ...), never brought back into 0..360.
    if (snapMotion.stationary()) {
        // Places the mover on the exact notch, not on the last advanced value near it.
        SetRotationToAngle(snapMotion.GetTargetPosition());
        _state = State::Rest;
    }
}

void MoverRotator::RegisterType(engine::TypeBuilder<MoverRotator>& builder) {
    builder.Field("snapMotion", &MoverRotator::snapMotion);
}
