#pragma once
// MoverDisplacementSensor: a mover's value compared with DisplacementValue: the displacement of a
// sliding mover, the size of the angle of a turning one (-30 reads as 30). Equal holds when the value
// lies between the last step's reading and this one, so a mover that passes it within a frame is
// caught. The first step only takes a reading.

#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class Mover;

namespace GameLogic {

class MoverDisplacementSensor : public Sensor {
  public:
    enum class ConditionType { Equal = 0, GreaterThan = 1, SmallerThan = 2 };

    engine::Ref<Mover> mover;
    float DisplacementValue = 0.0f;
    ConditionType conditionType = ConditionType::Equal;
    bool whenAtRest = true;

    void Update() override;
    /// The latest answer; false without a mover.
    bool AreConditionsMet() override;

    /// val between the smaller and the larger of min and max, both ends included.
    static bool FloatBetween(float min, float max, float val);

    static void RegisterType(engine::TypeBuilder<MoverDisplacementSensor>& builder);

  private:
    float _lastFrameDisplacement = 0.0f;
    bool _moverAtValue = false;
    bool _firstFrame = true;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::MoverDisplacementSensor::ConditionType> {
    static constexpr engine::EnumName values[] = {{"Equal", 0}, {"GreaterThan", 1}, {"SmallerThan", 2}};
};
