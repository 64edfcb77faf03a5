#pragma once
// MoverAtRestSensor: holds while its mover is not moving (false without a mover).

#include "engine/core/object.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class Mover;

namespace GameLogic {

class MoverAtRestSensor : public Sensor {
  public:
    engine::Ref<Mover> mover;

    bool AreConditionsMet() override;

    static void RegisterType(engine::TypeBuilder<MoverAtRestSensor>& builder);
};

}  // namespace GameLogic
