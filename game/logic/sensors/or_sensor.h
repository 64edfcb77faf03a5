#pragma once
// OrSensor: holds when any sensor it lists holds; with none listed it does not. A missing entry never holds.
// Every listed sensor is asked, in order, even once the answer is known, since sensors may keep state as
// they are asked. A sensor that reaches itself through its list never holds.

#include <vector>

#include "engine/core/object.h"
#include "game/logic/sensor.h"
#include "game/logic/sensors/detail/sensor_cycle_guard.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class OrSensor : public Sensor {
  public:
    std::vector<engine::Ref<Sensor>> sensors;

    /// A missing entry or a loop through the list: an error line.
    void Start() override;
    bool AreConditionsMet() override;

    static void RegisterType(engine::TypeBuilder<OrSensor>& builder);

  private:
    detail::SensorCycleGuard _guard;
};

}  // namespace GameLogic
