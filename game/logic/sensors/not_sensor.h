#pragma once
// NotSensor: holds when its sensor does not, and when it has none. A sensor that reaches itself through
// the one it names never holds.

#include "engine/core/object.h"
#include "game/logic/sensor.h"
#include "game/logic/sensors/detail/sensor_cycle_guard.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class NotSensor : public Sensor {
  public:
    engine::Ref<Sensor> sensor;

    /// A loop through its sensor: an error line.
    void Start() override;
    bool AreConditionsMet() override;

    static void RegisterType(engine::TypeBuilder<NotSensor>& builder);

  private:
    detail::SensorCycleGuard _guard;
};

}  // namespace GameLogic
