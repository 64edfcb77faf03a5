#pragma once
// DEPRECATED_RotatorGearedDriver: an older wheel that no finger touches: every frame it reads its
// input driver and turns in proportion (output turns x 360 degrees). Its currentAngle is only written
// when it is forced, so sensors and savers see the forced angle until the next force.

#include "engine/core/object.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/interactable_util.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DEPRECATED_RotatorGearedDriver : public DEPRECATED_RotatorDriver {
  public:
    InteractableUtil::GearMultiplierType gearMultiplierType =
        InteractableUtil::GearMultiplierType::FloatMultiplier;
    float gearMultiplier = 1.0f;
    /// The authored fraction; kept with the scene, never read at run time.
    float gearMultiplierNumerator = 1.0f;
    float gearMultiplierDenominator = 1.0f;
    engine::Ref<DEPRECATED_Driver> inputDriver;
    /// The input driver's actuator, read for its lag.
    engine::Ref<Actuator> inputActuator;

    void Update() override { UpdateGearedObjectTarget(); }

    void UpdateGearedObjectTarget();
    /// ForceCurrentAngle(GetOutputAngle()): the actuator jumps there and the angle is stored. For
    /// checkpoints.
    void ForceGearedObjectTarget();
    /// The input's output in degrees. For scene logic.
    float GetOutputAngle();
    /// What the editor does when the component is added: clears both inputs and takes the first
    /// rotator actuator on its own object.
    void Reset();

    /// The base drawing and the link from the input's actuator to its own.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_RotatorGearedDriver>& builder);

  private:
    bool _cycleReported = false;
};
