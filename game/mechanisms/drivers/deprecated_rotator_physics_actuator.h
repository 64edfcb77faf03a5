#pragma once
// DEPRECATED_RotatorPhysicsActuator: an older rotator's turned object that follows its target on a
// critically damped angular spring, integrated in the fixed-rate step. The remaining turn is taken the
// short way (within half a turn), since a rotation and its negated quaternion are one pose; there is no
// distance threshold: it springs until the remaining angle reads exactly 0.

#include "engine/math/vector3.h"
#include "game/mechanisms/drivers/deprecated_rotator_actuator.h"
#include "game/mechanisms/drivers/older_drivers_constants.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DEPRECATED_RotatorPhysicsActuator : public DEPRECATED_RotatorActuator {
  public:
    float followSpringConstant = kOlderFollowSpringConstant;
    float mass = kOlderActuatorMass;

    void FixedUpdate() override;

    /// 2 sqrt(mass x followSpringConstant).
    float CalculateCriticalDamping() const;
    /// Turning faster than kRotatorMovingDegreesPerStep per fixed step.
    bool isMoving() const;
    /// Degrees per second about its direction.
    engine::Vector3 currentAngularVelocity() const { return _currentAngularVelocity; }

    /// The turn from `from` to `to` as an angle in degrees within (-180, 180] about a unit axis; false
    /// when there is no turn to make (no usable axis, or an angle of exactly 0).
    static bool RemainingTurn(engine::Quaternion from, engine::Quaternion to, float& angle,
                              engine::Vector3& axis);

    static void RegisterType(engine::TypeBuilder<DEPRECATED_RotatorPhysicsActuator>& builder);

  private:
    engine::Vector3 _currentAngularVelocity;
};
