/*
 * Carries a single tween from its setup to its end. Initalise stores the values, picks a sampler
 * function for the type and writes the starting pose; each Advance then adds time and samples
 * again, writing straight to the target transform. The complete flag closes the cycle: Advance
 * does nothing while it is set, and Initalise clears it, so the same object can run another tween.
 */
#include "game/foundation/tween/tween.h"

#include "engine/math/mathf.h"
#include "game/flow/boot/game_start.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Does not clamp p itself; progress() keeps it within 0 to 1.
Vector3 Between(const Vector3& from, const Vector3& to, float p) {
    return from + (to - from) * p;
}

void SampleWorldPosition(Tween& tween, Transform& target, float p) {
    target.SetPosition(Between(tween.from, tween.to, p));
}

void SampleLocalPosition(Tween& tween, Transform& target, float p) {
    target.SetLocalPosition(Between(tween.from, tween.to, p));
}

void SampleRotation(Tween& tween, Transform& target, float p) {
    target.SetLocalRotation(Quaternion::Slerp(Quaternion::Euler(tween.from), Quaternion::Euler(tween.to), p));
}

void SampleAngleAxis(Tween& tween, Transform& target, float p) {
    // The axis is in the parent's space, so the turn applies after the starting local rotation.
    target.SetLocalRotation(Quaternion::AngleAxis(tween.throughAngle * p, tween.axis) * tween.initRotation);
}

void SampleScale(Tween& tween, Transform& target, float p) {
    target.SetLocalScale(Between(tween.from, tween.to, p));
}

}  // namespace

void Tween::Initalise(Type type, Transform* newTarget, Vector3 newFrom, Vector3 newTo, float newDuration,
                      const engine::AnimationCurve& newCurve) {
    Initalise(type, newTarget, newFrom, newTo, newDuration, newCurve, 0.0f, Vector3::zero);
}

void Tween::Initalise(Type type, Transform* newTarget, Vector3 newFrom, Vector3 newTo, float newDuration,
                      const engine::AnimationCurve& newCurve, float rotateThroughAngle, Vector3 rotateAxis) {
    runTime = 0.0f;
    from = newFrom;
    to = newTo;
    // A negative duration is an authoring slip; it is read as "at once" rather than running backwards.
    duration = newDuration > 0.0f ? newDuration : 0.0f;
    curve = newCurve;  // reuses the pooled tween's key storage when it is large enough
    target = newTarget;
    strategyType = type;
    axis = rotateAxis;
    throughAngle = rotateThroughAngle;
    complete = false;
    // Read before the first sample writes to the target. Each angle is measured from this
    // rotation, so turns do not add up: 90 degrees at half progress is 45 from the start.
    initRotation = newTarget != nullptr ? newTarget->localRotation() : Quaternion::identity;
    SetStrategy(type);
    Sample();
    // At duration 0 progress() is 1 whatever the curve; a 2 s tween under fast-forward gets run
    // time 2 and takes the curve's value at 1.
    if (duration == 0.0f || GameStart::FASTFORWARD) {
        runTime = duration;
        Sample();
        complete = true;
    }
}

void Tween::SetStrategy(Type type) {
    switch (type) {
        case Type::RotateFromTo:
            _myStrategy = &SampleRotation;
            break;
        case Type::RotateThroughAngleAxis:
            _myStrategy = &SampleAngleAxis;
            break;
        case Type::Transform:
            _myStrategy = &SampleWorldPosition;
            break;
        case Type::LocalTransform:
            _myStrategy = &SampleLocalPosition;
            break;
        case Type::Scale:
            _myStrategy = &SampleScale;
            break;
    }
}

void Tween::Advance(float deltaTime) {
    if (complete) return;
    if (!target) {
        complete = true;
        return;
    }
    runTime += deltaTime;
    // Sampling comes before the completion test, so the frame that reaches the duration still
    // writes its pose.
    Sample();
    if (runTime >= duration) complete = true;
}

float Tween::progress() const {
    if (duration == 0.0f) return 1.0f;
    // An overshooting curve is held at the ends: 1.6 becomes 1 and a negative value becomes 0.
    return engine::Mathf::Clamp01(curve.Evaluate(runTime / duration));
}

void Tween::Sample() {
    Transform* t = target.Get();
    if (t == nullptr || _myStrategy == nullptr) return;
    _myStrategy(*this, *t, progress());
}
