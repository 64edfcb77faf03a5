/*
 * Compares a wheel's current angle with one of its limits once per Update and keeps the answer,
 * which AreConditionsMet returns until the next Update.
 */
#include "game/logic/sensors/deprecated_rotator_sensor.h"

#include "engine/reflect/type_builder.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"

namespace GameLogic {

void DEPRECATED_RotatorSensor::Update() {
    _triggered = CheckCondition();
}

bool DEPRECATED_RotatorSensor::CheckCondition() const {
    if (!rotator) return false;
    const float angle = rotator->currentAngle();
    // The comparison is exact: with a maximumLimit of 90, an angle of 89.99 already counts as
    // RotatorNotAtMax.
    switch (condition) {
        case Condition::RotatorAtMin:
            return angle == rotator->minimumLimit;
        case Condition::RotatorAtMax:
            return angle == rotator->maximumLimit;
        case Condition::RotatorNotAtMin:
            return angle != rotator->minimumLimit;
        case Condition::RotatorNotAtMax:
            return angle != rotator->maximumLimit;
    }
    // Reached only when condition holds a number outside the four named values.
    return false;
}

void DEPRECATED_RotatorSensor::RegisterType(engine::TypeBuilder<DEPRECATED_RotatorSensor>& builder) {
    builder.Field("rotator", &DEPRECATED_RotatorSensor::rotator)
        .Field("condition", &DEPRECATED_RotatorSensor::condition);
}

}  // namespace GameLogic
