#pragma once
// DEPRECATED_RotatorAngleSensor: an older wheel within angleTolerance of triggerAngle, asked directly.
// With wrapAngle the difference is first brought into [0, 360), so the sensor holds from triggerAngle
// up to (not including) triggerAngle + angleTolerance only: an angle just below wraps to nearly 360.
// Scenes were tuned against that one-sided window, so it stays.

#include "engine/core/object.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_RotatorDriver;

namespace GameLogic {

class DEPRECATED_RotatorAngleSensor : public Sensor {
  public:
    engine::Ref<DEPRECATED_RotatorDriver> rotatorDriver;
    /// Degrees.
    float triggerAngle = 0.0f;
    bool wrapAngle = false;
    /// Degrees.
    float angleTolerance = 5.0f;

    /// False without a rotator driver, and for an angle that is not finite.
    bool AreConditionsMet() override;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_RotatorAngleSensor>& builder);
};

}  // namespace GameLogic
