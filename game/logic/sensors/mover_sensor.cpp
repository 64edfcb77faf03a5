/*
 * Compares a mover's angle or displacement with its limits and stores the outcome once per step.
 * The position test picks the value and range by the sensor's motion type, then applies the
 * condition; the step adds the at-rest requirement.
 */
#include "game/logic/sensors/mover_sensor.h"

#include <cmath>

#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"

namespace GameLogic {

void MoverSensor::Update() {
    // The position test goes first: it is false without a mover, so the && never reaches
    // IsMoving() on an empty reference.
    _triggered = CheckPositionCondition() && !(whenAtRest && mover->IsMoving());
}

bool MoverSensor::CheckPositionCondition() const {
    if (!mover) return false;
    const MoverLimits& limits = mover->limits;
    float value = 0.0f;
    float min = 0.0f;
    float max = 0.0f;
    switch (motionType) {
        case MoverLimits::MotionType::Rotate:
            value = mover->motionInfo.CurrentAngle;
            min = limits.minAngle;
            max = limits.maxAngle;
            break;
        case MoverLimits::MotionType::Translate:
            value = mover->motionInfo.CurrentDisplacement;
            min = limits.minDisplacement;
            max = limits.maxDisplacement;
            break;
        default:
            return false;
    }
    switch (condition) {
        case Condition::AtMin:
            // With a minimum of 1, 1.001 is at it and 1.003 is not; 0.999, just past the limit,
            // also counts.
            return std::abs(value - min) <= CustomEpsilon;
        case Condition::AtMax:
            return std::abs(value - max) <= CustomEpsilon;
        case Condition::NotAtMin:
            return value != min;
        case Condition::NotAtMax:
            return value != max;
    }
    return false;
}

void MoverSensor::RegisterType(engine::TypeBuilder<MoverSensor>& builder) {
    builder.Field("mover", &MoverSensor::mover)
        .Field("whenAtRest", &MoverSensor::whenAtRest)
        .Field("motionType", &MoverSensor::motionType)
        .Field("condition", &MoverSensor::condition);
}

}  // namespace GameLogic
