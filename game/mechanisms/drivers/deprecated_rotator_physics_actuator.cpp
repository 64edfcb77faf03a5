/*
 * Moves the object's local rotation towards the stored target a little in each fixed step.
 * RemainingTurn measures what is left, the spring and damping change the angular velocity, and
 * that new velocity then gives the turn for the same step. The velocity is carried from step to
 * step, in degrees per second along the object's own axes.
 */
#include "game/mechanisms/drivers/deprecated_rotator_physics_actuator.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

// The turn is expressed in the axes of `from`, so it belongs on the right: from * turn = to. A
// reading of 270 degrees becomes -90 about the same axis.
bool DEPRECATED_RotatorPhysicsActuator::RemainingTurn(engine::Quaternion from, engine::Quaternion to,
                                                      float& angle, engine::Vector3& axis) {
    (engine::Quaternion::Inverse(from) * to).ToAngleAxis(angle, axis);
    // On false, `angle` and `axis` hold whatever ToAngleAxis left there, so the caller must not
    // use them.
    if (axis.sqrMagnitude() < kZeroAxisSqrLength || !std::isfinite(axis.x) || angle == 0.0f) return false;
    // The angle reads 0..360; past half a turn the same pose lies nearer the other way round.
    if (angle > 180.0f) angle -= 360.0f;
    return angle != 0.0f;
}

void DEPRECATED_RotatorPhysicsActuator::FixedUpdate() {
    engine::Transform* t = transform();
    const engine::Quaternion local = t->localRotation();
    float theta = 0.0f;
    engine::Vector3 axis;
    if (!RemainingTurn(local, _targetOrientation, theta, axis)) {
        t->SetLocalRotation(_targetOrientation);
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    const float damping = CalculateCriticalDamping();
    // With mass 1, constant 100 and a step of 0.02 s, damping is 20. From rest with 10 degrees
    // left, the velocity becomes -1000 * 0.02 = -20 degrees per second, and the object turns 0.4
    // degrees towards the target.
    _currentAngularVelocity =
        _currentAngularVelocity +
        (axis * (-followSpringConstant * theta) - damping * _currentAngularVelocity) * dt / mass;
    // The velocity points against the remaining turn, so the step is taken by its inverse.
    const engine::Quaternion step = engine::Quaternion::AngleAxis(dt * _currentAngularVelocity.magnitude(),
                                                                  _currentAngularVelocity.normalized());
    t->SetLocalRotation(local * engine::Quaternion::Inverse(step));
}

float DEPRECATED_RotatorPhysicsActuator::CalculateCriticalDamping() const {
    // Computed anew in each step, so changes to mass or spring constant take effect at once. Mass
    // must be above 0, as the velocity update divides by it, and the constant must not be
    // negative, or the root is NaN.
    return 2.0f * std::sqrt(mass * followSpringConstant);
}

bool DEPRECATED_RotatorPhysicsActuator::isMoving() const {
    return _currentAngularVelocity.magnitude() * engine::Time::fixedDeltaTime() >
           kRotatorMovingDegreesPerStep;
}

void DEPRECATED_RotatorPhysicsActuator::RegisterType(
    engine::TypeBuilder<DEPRECATED_RotatorPhysicsActuator>& builder) {
    builder.Field("followSpringConstant", &DEPRECATED_RotatorPhysicsActuator::followSpringConstant)
        .Field("mass", &DEPRECATED_RotatorPhysicsActuator::mass)
        .Method("CalculateCriticalDamping", &DEPRECATED_RotatorPhysicsActuator::CalculateCriticalDamping)
        .Property("isMoving", &DEPRECATED_RotatorPhysicsActuator::isMoving);
}
