#pragma once
// DEPRECATED_RotatorSensor: an older wheel exactly at, or away from, one of its limits (no tolerance).

#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_RotatorDriver;

namespace GameLogic {

class DEPRECATED_RotatorSensor : public Sensor {
  public:
    enum class Condition { RotatorAtMin = 0, RotatorAtMax = 1, RotatorNotAtMin = 2, RotatorNotAtMax = 3 };

    engine::Ref<DEPRECATED_RotatorDriver> rotator;
    Condition condition = Condition::RotatorAtMin;

    void Update() override;
    bool AreConditionsMet() override { return _triggered; }

    /// False without a rotator.
    bool CheckCondition() const;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_RotatorSensor>& builder);

  private:
    bool _triggered = false;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::DEPRECATED_RotatorSensor::Condition> {
    static constexpr engine::EnumName values[] = {
        {"RotatorAtMin", 0}, {"RotatorAtMax", 1}, {"RotatorNotAtMin", 2}, {"RotatorNotAtMax", 3}};
};
