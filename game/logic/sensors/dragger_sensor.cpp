/*
 * Compares a slider's current displacement with one end of its range in each Update and keeps the
 * answer for AreConditionsMet.
 */
#include "game/logic/sensors/dragger_sensor.h"

#include "engine/reflect/type_builder.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"

namespace GameLogic {

void DraggerSensor::Update() {
    _triggered = CheckCondition();
}

bool DraggerSensor::CheckCondition() const {
    // Without a dragger even NotAtMin and NotAtMax are false.
    if (!dragger) return false;
    const float value = dragger->currentDisplacement();
    // With a maxDisplacement of 3, a value of 2.99 fails AtMax and satisfies NotAtMax.
    switch (condition) {
        case Condition::AtMin:
            return value == dragger->minDisplacement;
        case Condition::AtMax:
            return value == dragger->maxDisplacement;
        case Condition::NotAtMin:
            return value != dragger->minDisplacement;
        case Condition::NotAtMax:
            return value != dragger->maxDisplacement;
    }
    return false;
}

void DraggerSensor::RegisterType(engine::TypeBuilder<DraggerSensor>& builder) {
    builder.Field("dragger", &DraggerSensor::dragger).Field("condition", &DraggerSensor::condition);
}

}  // namespace GameLogic
