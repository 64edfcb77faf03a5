/*
 * Moves the transform towards the stored target in local space, one spring step per FixedUpdate,
 * carrying the velocity from step to step.
 */
#include "game/mechanisms/drivers/deprecated_dragger_physics_actuator.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

void DEPRECATED_DraggerPhysicsActuator::FixedUpdate() {
    engine::Transform* t = transform();
    const engine::Vector3 local = t->localPosition();
    const engine::Vector3 error = _targetPosition - local;
    if (!(error.magnitude() > kDraggerLandingDistance)) {
        // Close enough: land exactly, keeping the velocity for the next pull.
        t->SetLocalPosition(_targetPosition);
        return;
    }
    const float dt = engine::Time::fixedDeltaTime();
    const float damping = CalculateCriticalDamping();
    // Velocity is updated before position, and the position step uses the new value; this order
    // keeps the spring steadier than the reverse. With mass 1, spring 100, dt 0.02, an error of 1
    // and no velocity, the velocity becomes 2 and the object moves 0.04. Mass must be above 0, as
    // it divides here.
    _previousVelocityLS =
        _previousVelocityLS + (followSpringConstant * error - damping * _previousVelocityLS) * dt / mass;
    t->SetLocalPosition(local + dt * _previousVelocityLS);
}

float DEPRECATED_DraggerPhysicsActuator::CalculateCriticalDamping() const {
    return 2.0f * std::sqrt(mass * followSpringConstant);
}

void DEPRECATED_DraggerPhysicsActuator::RegisterType(
    engine::TypeBuilder<DEPRECATED_DraggerPhysicsActuator>& builder) {
    builder.Field("followSpringConstant", &DEPRECATED_DraggerPhysicsActuator::followSpringConstant)
        .Field("mass", &DEPRECATED_DraggerPhysicsActuator::mass)
        .Method("CalculateCriticalDamping", &DEPRECATED_DraggerPhysicsActuator::CalculateCriticalDamping);
}
