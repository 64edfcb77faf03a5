#pragma once
// TriggerByValue: an older slider's displacement, or an older wheel's angle, compared with LimitValue.
// A scene should set one driver; with both, the start step says so and the dragger's value is read.

#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_DraggerDriver;
class DEPRECATED_RotatorDriver;

namespace GameLogic {

class TriggerByValue : public Sensor {
  public:
    enum class TypeOfTrigger { LessThan = 0, MoreThan = 1, EqualTo = 2, NotEqualTo = 3 };

    engine::Ref<DEPRECATED_DraggerDriver> dragger;
    engine::Ref<DEPRECATED_RotatorDriver> rotator;
    TypeOfTrigger typeOfTrigger = TypeOfTrigger::LessThan;
    float LimitValue = 0.0f;
    /// The latest reading.
    float value = 0.0f;

    void Start() override;
    /// Takes a reading and compares it exactly; false (and no reading) without either driver.
    bool AreConditionsMet() override;

    static void RegisterType(engine::TypeBuilder<TriggerByValue>& builder);

  private:
    /// The dragger's displacement, else the rotator's angle; false without either.
    bool Read(float& reading) const;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::TriggerByValue::TypeOfTrigger> {
    static constexpr engine::EnumName values[] = {
        {"LessThan", 0}, {"MoreThan", 1}, {"EqualTo", 2}, {"NotEqualTo", 3}};
};
