/*
 * Inverts another sensor's answer, with a guard against asking itself in a loop.
 */
#include "game/logic/sensors/not_sensor.h"

#include "engine/reflect/type_builder.h"

namespace GameLogic {

void NotSensor::Start() {
    _guard.Check(*this, "NotSensor");
}

bool NotSensor::AreConditionsMet() {
    if (!_guard.Enter(*this, "NotSensor")) return false;
    const bool holds = !sensor || !sensor->AreConditionsMet();
    _guard.Leave();
    // In a loop the nested ask returns false, which the negation would turn into true; refused()
    // keeps the result false.
    return holds && !_guard.refused();
}

void NotSensor::RegisterType(engine::TypeBuilder<NotSensor>& builder) {
    builder.Field("sensor", &NotSensor::sensor);
}

}  // namespace GameLogic
