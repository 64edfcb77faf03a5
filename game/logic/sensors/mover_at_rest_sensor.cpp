/*
 * Asks the mover afresh at each call and stores no answer, so the result does not depend on Update
 * order.
 */
#include "game/logic/sensors/mover_at_rest_sensor.h"

#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"

namespace GameLogic {

bool MoverAtRestSensor::AreConditionsMet() {
    return mover && !mover->IsMoving();
}

void MoverAtRestSensor::RegisterType(engine::TypeBuilder<MoverAtRestSensor>& builder) {
    builder.Field("mover", &MoverAtRestSensor::mover);
}

}  // namespace GameLogic
