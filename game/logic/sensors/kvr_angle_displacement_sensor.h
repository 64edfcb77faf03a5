#pragma once
// KVRAngleDisplacementSensor: as MoverDisplacementSensor, but a turning mover's angle is read wrapped
// into [0, 360), and WithinLimits tests the wrapped range between the wrapped limits, smaller first:
// minLimit -10 and maxLimit 10 give [10, 350], everything but the 20 degrees around 0. Scenes were
// tuned against that reading, so it stays.

#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class Mover;

namespace GameLogic {

class KVRAngleDisplacementSensor : public Sensor {
  public:
    enum class ConditionType { Equal = 0, GreaterThan = 1, SmallerThan = 2, WithinLimits = 3 };

    engine::Ref<Mover> mover;
    float DisplacementValue = 0.0f;
    ConditionType conditionType = ConditionType::Equal;
    bool whenAtRest = true;
    /// The latest reading, for display.
    float moverValue = 0.0f;
    /// Not read.
    float deltaAngle = 0.0f;
    float minLimit = 0.0f;
    float maxLimit = 45.0f;

    void Update() override;
    /// The latest answer; false without a mover.
    bool AreConditionsMet() override;

    /// val between the smaller and the larger of min and max, both ends included.
    static bool FloatBetween(float min, float max, float val);
    /// The angle in [0, 360): 360 gives 0, -10 gives 350.
    static float WrapAngle(float value);
    /// Whether the signed turn from val to DisplacementValue, taken into (-180, 180], is at most maxDelta.
    bool AngleBetween(float maxDelta, float val) const;

    static void RegisterType(engine::TypeBuilder<KVRAngleDisplacementSensor>& builder);

  private:
    float _lastFrameDisplacement = 0.0f;
    bool _moverAtValue = false;
    bool _firstFrame = true;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::KVRAngleDisplacementSensor::ConditionType> {
    static constexpr engine::EnumName values[] = {
        {"Equal", 0}, {"GreaterThan", 1}, {"SmallerThan", 2}, {"WithinLimits", 3}};
};
