/*
 * Slides an object along its axis by keeping one number, the mover's CurrentDisplacement, and
 * rebuilding the local position from it. A release arms the snap and Wobble arms the wobble, and
 * each sets the matching state. Tick then passes the running motion's value to SetDisplacement
 * until that motion is stationary, places the object on the target and returns to Rest. In Rest
 * and Controlled, Tick leaves the object alone.
 */
#include "game/mechanisms/mover/mover_translator.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"

namespace {

/// World point of the object's pivot were it slid to the displacement.
engine::Vector3 PivotAt(const Mover& mover, float displacement) {
    // The transform already stands at CurrentDisplacement, so only the difference is added: at 2
    // with a limit of 5, the local offset is 3 times the axis.
    return mover.transform()->TransformPoint(mover.limits.translateAxis *
                                             (displacement - mover.motionInfo.CurrentDisplacement));
}

}  // namespace

// Separation 1 picks the sliding tuning. StartSnapMotion later replaces the range and separation
// but not the tuning.
MoverTranslator::MoverTranslator() : snapMotion(false, 0.0f, 0.0f, 1.0f) {}

void MoverTranslator::SetDisplacement(float displacement) {
    Mover* mover = Owner("SetDisplacement");
    // The null test must come first, because Placeable takes the mover by reference.
    if (mover == nullptr || !Placeable(displacement, "SetDisplacement", *mover)) return;
    mover->motionInfo.CurrentDisplacement = displacement;
    engine::Transform* transform = mover->transform();
    // Computed from the initial position rather than the present one, so repeated calls build up
    // no drift.
    transform->SetLocalPosition(mover->motionInfo.InitLocalPos() +
                                transform->localRotation() * (mover->limits.translateAxis * displacement));
}

void MoverTranslator::EndControl() {
    Mover* mover = Owner("EndControl");
    if (mover == nullptr) return;
    StartSnapMotion(snapMotion, mover->motionInfo.CurrentDisplacement,
                    mover->motionInfo.GetTranslationMomentum(), mover->limits.minDisplacement,
                    mover->limits.maxDisplacement);
    // Set even when the snap found no usable notches. The snap is then already stationary, and the
    // next Tick places the object where it was released and goes to Rest.
    _state = State::Snapping;
}

void MoverTranslator::StartSnapMotion(SnapMotion& snap, float currentDisplacement, float momentum, float min,
                                      float max) {
    Mover* mover = Owner("StartSnapMotion");
    if (mover == nullptr) return;
    snap.pos = currentDisplacement;
    snap.vel = momentum;
    snap.min = min;
    snap.max = max;
    snap.notchSeparation = mover->limits.notchSeparation;
    snap.Start();
    ReportUnusableSnap(snap, "notchSeparation", *mover);
}

void MoverTranslator::Wobble() {
    Mover* mover = Owner("Wobble");
    if (mover == nullptr) return;
    const MoverLimits& limits = mover->limits;
    const float current = mover->motionInfo.CurrentDisplacement;
    // The whole-unit grid, not the notch spacing: a light tap settles on the nearest unit.
    const float target =
        engine::Mathf::Clamp(engine::Mathf::Round(current), limits.minDisplacement, limits.maxDisplacement);
    // With limits 0 to 2.5, a displacement of 2.6 rounds to 3 and is clamped to a target of 2.5.
    wobbleMotion.Begin(target, current, limits.minDisplacement, limits.maxDisplacement);
    _state = State::Wobbling;
}

engine::Vector3 MoverTranslator::GetMaxLimitWS() const {
    const Mover* mover = Owner("GetMaxLimitWS");
    return mover != nullptr ? PivotAt(*mover, mover->limits.maxDisplacement) : engine::Vector3::zero;
}

engine::Vector3 MoverTranslator::GetMinLimitWS() const {
    const Mover* mover = Owner("GetMinLimitWS");
    return mover != nullptr ? PivotAt(*mover, mover->limits.minDisplacement) : engine::Vector3::zero;
}

void MoverTranslator::Tick(float dt) {
    switch (_state) {
        case State::Wobbling:
            SetDisplacement(wobbleMotion.Advance());
            if (wobbleMotion.Stationary()) {
                SetDisplacement(wobbleMotion.targetDisplacement);
                _state = State::Rest;
            }
            break;
        case State::Snapping:
            SetDisplacement(snapMotion.Advance());
            if (snapMotion.stationary()) {
                SetDisplacement(snapMotion.GetTargetPosition());
                _state = State::Rest;
            }
            break;
        case State::Rest:
        case State::Controlled:
            break;
    }
}

void MoverTranslator::RegisterType(engine::TypeBuilder<MoverTranslator>& builder) {
    builder.Field("snapMotion", &MoverTranslator::snapMotion)
        .Field("wobbleMotion", &MoverTranslator::wobbleMotion);
}
