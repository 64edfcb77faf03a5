/*
 * Takes a reading from the mover in each Update, tests it against DisplacementValue and stores the
 * result; AreConditionsMet then adds the at-rest requirement.
 */
#include "game/logic/sensors/mover_displacement_sensor.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"

namespace GameLogic {

void MoverDisplacementSensor::Update() {
    if (!mover) return;
    const float reading = mover->limits.motionType == MoverLimits::MotionType::Rotate
                              ? std::abs(mover->motionInfo.CurrentAngle)
                              : mover->motionInfo.CurrentDisplacement;
    // Without this step, Equal would measure from the initial 0 and a mover starting at 30 would
    // seem to have passed 20.
    if (_firstFrame) {
        _firstFrame = false;
        _lastFrameDisplacement = reading;
        return;
    }
    switch (conditionType) {
        case ConditionType::GreaterThan:
            _moverAtValue = reading > DisplacementValue;
            break;
        case ConditionType::SmallerThan:
            _moverAtValue = reading < DisplacementValue;
            break;
        case ConditionType::Equal:
        default:
            // Readings of 28 and then 33 satisfy a value of 30, in either direction.
            _moverAtValue = FloatBetween(_lastFrameDisplacement, reading, DisplacementValue);
            break;
    }
    _lastFrameDisplacement = reading;
}

bool MoverDisplacementSensor::AreConditionsMet() {
    if (!mover) return false;
    // Motion is asked for now, not at the last Update; with whenAtRest off, a moving mover can
    // satisfy the sensor.
    return _moverAtValue && !(whenAtRest && mover->IsMoving());
}

bool MoverDisplacementSensor::FloatBetween(float min, float max, float val) {
    return val >= std::min(min, max) && val <= std::max(min, max);
}

void MoverDisplacementSensor::RegisterType(engine::TypeBuilder<MoverDisplacementSensor>& builder) {
    builder.Field("mover", &MoverDisplacementSensor::mover)
        .Field("DisplacementValue", &MoverDisplacementSensor::DisplacementValue)
        .Field("conditionType", &MoverDisplacementSensor::conditionType)
        .Field("whenAtRest", &MoverDisplacementSensor::whenAtRest);
}

}  // namespace GameLogic
