#pragma once
// MoverSensor: a mover at one end of its range, or away from it. By default it holds once the mover has
// come to rest within CustomEpsilon of the limit, not while it swings through it. The "not at" tests
// have no tolerance, so a mover resting a hair off its minimum reads both at and not at it: scenes were
// tuned against that.

#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/sensor.h"
#include "game/mechanisms/mover/mover_limits.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class Mover;

namespace GameLogic {

class MoverSensor : public Sensor {
  public:
    enum class Condition { AtMin = 0, AtMax = 1, NotAtMin = 2, NotAtMax = 3 };
    static constexpr float CustomEpsilon = 0.002f;

    engine::Ref<Mover> mover;
    bool whenAtRest = true;
    /// Whether the limits tested are the angle's or the displacement's; the mover's own type is not read.
    MoverLimits::MotionType motionType = MoverLimits::MotionType::Translate;
    Condition condition = Condition::AtMin;

    void Update() override;
    bool AreConditionsMet() override { return _triggered; }

    /// The position test alone, whatever the mover's motion; false without a mover.
    bool CheckPositionCondition() const;

    static void RegisterType(engine::TypeBuilder<MoverSensor>& builder);

  private:
    bool _triggered = false;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::MoverSensor::Condition> {
    static constexpr engine::EnumName values[] = {
        {"AtMin", 0}, {"AtMax", 1}, {"NotAtMin", 2}, {"NotAtMax", 3}};
};
