#pragma once
// MotionSensor: a mover moving, starting, stopping or still. StartMoving and StopMoving hold for one
// step only; StartMoving holds on the first step when the mover already moves.

#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class Mover;

namespace GameLogic {

class MotionSensor : public Sensor {
  public:
    enum class DetectOn { AnyMotion = 0, StartMoving = 1, StopMoving = 2, NoMotion = 3 };

    DetectOn detectOn = DetectOn::AnyMotion;
    engine::Ref<Mover> mover;
    /// Whether the mover moved at the previous step.
    bool isMoving = false;

    /// Without a mover: an error line; the sensor then never holds.
    void Start() override;
    void Update() override;
    bool AreConditionsMet() override { return _conditionsMetThisFrame; }

    static void RegisterType(engine::TypeBuilder<MotionSensor>& builder);

  private:
    bool _conditionsMetThisFrame = false;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::MotionSensor::DetectOn> {
    static constexpr engine::EnumName values[] = {
        {"AnyMotion", 0}, {"StartMoving", 1}, {"StopMoving", 2}, {"NoMotion", 3}};
};
