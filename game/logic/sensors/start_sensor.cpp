/*
 * Registers the sensor's step counter as a field; the counting itself is in the class.
 */
#include "game/logic/sensors/start_sensor.h"

#include "engine/reflect/type_builder.h"

namespace GameLogic {

void StartSensor::RegisterType(engine::TypeBuilder<StartSensor>& builder) {
    builder.Field("_frameCount", &StartSensor::_frameCount);
}

}  // namespace GameLogic
