#pragma once
// DEPRECATED_DraggerPhysicsActuator: an older dragger's moved object that follows its target on a
// critically damped spring, integrated in the fixed-rate step (see older_drivers_constants.h for why
// the tuning belongs to the 0.02 s step).

#include "engine/math/vector3.h"
#include "game/mechanisms/drivers/deprecated_dragger_actuator.h"
#include "game/mechanisms/drivers/older_drivers_constants.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DEPRECATED_DraggerPhysicsActuator : public DEPRECATED_DraggerActuator {
  public:
    float followSpringConstant = kOlderFollowSpringConstant;
    float mass = kOlderActuatorMass;

    void FixedUpdate() override;

    /// 2 sqrt(mass x followSpringConstant).
    float CalculateCriticalDamping() const;
    /// Local-space units per second.
    engine::Vector3 previousVelocityLS() const { return _previousVelocityLS; }

    static void RegisterType(engine::TypeBuilder<DEPRECATED_DraggerPhysicsActuator>& builder);

  private:
    engine::Vector3 _previousVelocityLS;
};
