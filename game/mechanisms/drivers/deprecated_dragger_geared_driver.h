#pragma once
// DEPRECATED_DraggerGearedDriver: an older slider that no finger touches: every frame it reads its
// input driver and slides in proportion. Past its limits it runs back the other way (ping-pong with a
// period of twice its range), so a wheel that keeps turning keeps it moving.

#include "engine/core/object.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/interactable_util.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DEPRECATED_DraggerGearedDriver : public DEPRECATED_DraggerDriver {
  public:
    InteractableUtil::GearMultiplierType gearMultiplierType =
        InteractableUtil::GearMultiplierType::FloatMultiplier;
    float gearedMultiplier = 1.0f;
    /// The authored fraction; kept with the scene, never read at run time.
    float gearMultiplierNumerator = 1.0f;
    float gearMultiplierDenominator = 1.0f;
    engine::Ref<DEPRECATED_Driver> inputDriver;
    /// The input driver's actuator, read for its lag.
    engine::Ref<Actuator> inputActuator;

    void Update() override { UpdateGearedObjectTarget(); }

    void UpdateGearedObjectTarget();
    /// As UpdateGearedObjectTarget, but the actuator is forced there. For checkpoints.
    void ForceGearedObjectTarget();
    /// The input's output folded into the limits; the lower limit when the range is empty.
    float GetDesiredDisplacement();
    /// What the editor does when the component is added: clears both inputs and takes the first
    /// dragger actuator on its own object.
    void Reset();

    /// The base drawing and the link from the input's actuator to its own.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_DraggerGearedDriver>& builder);

  private:
    bool _cycleReported = false;
};
