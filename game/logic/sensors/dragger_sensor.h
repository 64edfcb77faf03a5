#pragma once
// DraggerSensor: an older slider exactly at, or away from, one end of its range. The comparison has no
// tolerance: the older drivers snap to whole values.

#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_DraggerDriver;

namespace GameLogic {

class DraggerSensor : public Sensor {
  public:
    enum class Condition { AtMin = 0, AtMax = 1, NotAtMin = 2, NotAtMax = 3 };

    engine::Ref<DEPRECATED_DraggerDriver> dragger;
    Condition condition = Condition::AtMin;

    void Update() override;
    bool AreConditionsMet() override { return _triggered; }

    /// False without a dragger.
    bool CheckCondition() const;

    static void RegisterType(engine::TypeBuilder<DraggerSensor>& builder);

  private:
    bool _triggered = false;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::DraggerSensor::Condition> {
    static constexpr engine::EnumName values[] = {
        {"AtMin", 0}, {"AtMax", 1}, {"NotAtMin", 2}, {"NotAtMax", 3}};
};
