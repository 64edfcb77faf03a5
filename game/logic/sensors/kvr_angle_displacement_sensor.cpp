/*
 * Reads a mover's angle or displacement in each Update, tests it against the chosen condition and
 * stores the result. AreConditionsMet combines that stored result with whether the mover is moving
 * at the time of the ask. The previous reading is carried from step to step for the Equal test.
 */
#include "game/logic/sensors/kvr_angle_displacement_sensor.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"

namespace GameLogic {

void KVRAngleDisplacementSensor::Update() {
    if (!mover) return;
    const float reading = mover->limits.motionType == MoverLimits::MotionType::Rotate
                              ? WrapAngle(mover->motionInfo.CurrentAngle)
                              : mover->motionInfo.CurrentDisplacement;
    // The first step only stores a reading. Otherwise Equal would start from the initial 0, and a
    // mover resting at 90 would seem to have just passed 45.
    if (_firstFrame) {
        _firstFrame = false;
        _lastFrameDisplacement = reading;
        return;
    }
    moverValue = reading;
    switch (conditionType) {
        case ConditionType::GreaterThan:
            _moverAtValue = reading > DisplacementValue;
            break;
        case ConditionType::SmallerThan:
            _moverAtValue = reading < DisplacementValue;
            break;
        case ConditionType::WithinLimits:
            _moverAtValue = FloatBetween(WrapAngle(minLimit), WrapAngle(maxLimit), reading);
            break;
        case ConditionType::Equal:
        default:
            // Tests the span covered since the last step: going from 40 to 50 satisfies a
            // DisplacementValue of 45, though neither reading equals it.
            _moverAtValue = FloatBetween(_lastFrameDisplacement, reading, DisplacementValue);
            break;
    }
    _lastFrameDisplacement = reading;
}

bool KVRAngleDisplacementSensor::AreConditionsMet() {
    if (!mover) return false;
    return _moverAtValue && !(whenAtRest && mover->IsMoving());
}

bool KVRAngleDisplacementSensor::FloatBetween(float min, float max, float val) {
    return val >= std::min(min, max) && val <= std::max(min, max);
}

float KVRAngleDisplacementSensor::WrapAngle(float value) {
    // The ceiling brings the value into (-360, 0], and the next line lifts negatives by 360: 370
    // becomes 370 - 720 = -350, then 10.
    float wrapped = value - 360.0f * std::ceil(value / 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A value a hair below 0 rounds up to 360 when 360 is added; it is 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

bool KVRAngleDisplacementSensor::AngleBetween(float maxDelta, float val) const {
    float delta = DisplacementValue - val;
    // Taken into [0, 360] first, then above 180 turned negative: a DisplacementValue of 10 and a
    // val of 350 give -340, then 20.
    delta = std::clamp(delta - 360.0f * std::floor(delta / 360.0f), 0.0f, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return maxDelta >= delta;
}

void KVRAngleDisplacementSensor::RegisterType(engine::TypeBuilder<KVRAngleDisplacementSensor>& builder) {
    builder.Field("mover", &KVRAngleDisplacementSensor::mover)
        .Field("DisplacementValue", &KVRAngleDisplacementSensor::DisplacementValue)
        .Field("conditionType", &KVRAngleDisplacementSensor::conditionType)
        .Field("whenAtRest", &KVRAngleDisplacementSensor::whenAtRest)
        .Field("moverValue", &KVRAngleDisplacementSensor::moverValue)
        .Field("deltaAngle", &KVRAngleDisplacementSensor::deltaAngle)
        .Field("minLimit", &KVRAngleDisplacementSensor::minLimit)
        .Field("maxLimit", &KVRAngleDisplacementSensor::maxLimit);
}

}  // namespace GameLogic
