#pragma once
// Tween: one pooled tween of the tween service: moves, rotates or scales a transform from one value to
// another along a curve over a duration. The service advances every running tween once per frame.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

class Tween {
  public:
    /// Numbers as data stores them.
    enum class Type : std::int32_t {
        RotateFromTo = 0,
        RotateThroughAngleAxis = 1,
        Transform = 2,       ///< world position
        LocalTransform = 3,  ///< local position
        Scale = 4,           ///< local scale
    };

    /// Positions, scales, or Euler angles in degrees.
    engine::Vector3 from;
    engine::Vector3 to;
    /// RotateThroughAngleAxis: the axis, in the parent's space, and the degrees to turn about it.
    engine::Vector3 axis;
    float throughAngle = 0.0f;
    float duration = 0.0f;
    engine::AnimationCurve curve;
    engine::Ref<engine::Transform> target;
    /// The target's local rotation when the tween was initialised.
    engine::Quaternion initRotation = engine::Quaternion::identity;
    float runTime = 0.0f;
    /// Idle or finished.
    bool complete = true;
    Type strategyType = Type::Transform;

    void Initalise(Type type, engine::Transform* target, engine::Vector3 from, engine::Vector3 to,
                   float duration, const engine::AnimationCurve& curve);
    /// Samples at time 0; with duration 0 (or below) or under the fast-forward flag it then jumps to the
    /// end and completes, so the target stands at the end value when the call returns.
    void Initalise(Type type, engine::Transform* target, engine::Vector3 from, engine::Vector3 to,
                   float duration, const engine::AnimationCurve& curve, float rotateThroughAngle,
                   engine::Vector3 rotateAxis);
    /// Picks the sampler of the kind; a value outside the kinds keeps the current one.
    void SetStrategy(Type type);

    /// One frame: scaled time advances, the target is sampled, and the tween completes once its run time
    /// reaches its duration. A destroyed target completes the tween.
    void Advance(float deltaTime);
    bool Complete() const { return complete; }
    /// The curve at run time over duration, clamped to 0..1; 1 for a duration of 0.
    float progress() const;

  private:
    using Sampler = void (*)(Tween& tween, engine::Transform& target, float progress);
    void Sample();

    Sampler _myStrategy = nullptr;
};
