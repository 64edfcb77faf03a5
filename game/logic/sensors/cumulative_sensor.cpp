/*
 * Registers the threshold, the running count and IncrementTrigger under their names, which is how
 * scene logic reaches an otherwise inline counter.
 */
#include "game/logic/sensors/cumulative_sensor.h"

#include "engine/reflect/type_builder.h"

namespace GameLogic {

void CumulativeSensor::RegisterType(engine::TypeBuilder<CumulativeSensor>& builder) {
    builder.Field("minCountToTrigger", &CumulativeSensor::minCountToTrigger)
        .Field("_currentCount", &CumulativeSensor::_currentCount)
        .Method("IncrementTrigger", &CumulativeSensor::IncrementTrigger);
}

}  // namespace GameLogic
