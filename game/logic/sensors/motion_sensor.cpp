/*
 * Compares the mover's state now with its state at the previous Update and keeps the answer for
 * AreConditionsMet.
 */
#include "game/logic/sensors/motion_sensor.h"

#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void MotionSensor::Start() {
    if (!mover) D::Error("No mover set on sensor!", this);
}

void MotionSensor::Update() {
    if (!mover) {
        // Cleared so that an earlier true answer does not outlive the mover.
        _conditionsMetThisFrame = false;
        return;
    }
    const bool moving = mover->IsMoving();
    switch (detectOn) {
        case DetectOn::AnyMotion:
            _conditionsMetThisFrame = moving;
            break;
        case DetectOn::StartMoving:
            // Readings of still, moving, moving give false, true, false.
            _conditionsMetThisFrame = moving && !isMoving;
            break;
        case DetectOn::StopMoving:
            _conditionsMetThisFrame = isMoving && !moving;
            break;
        case DetectOn::NoMotion:
            _conditionsMetThisFrame = !moving;
            break;
        default:
            _conditionsMetThisFrame = false;
            break;
    }
    // Must follow the switch: stored earlier, it would equal the new state and neither StartMoving
    // nor StopMoving could hold.
    isMoving = moving;
}

void MotionSensor::RegisterType(engine::TypeBuilder<MotionSensor>& builder) {
    builder.Field("detectOn", &MotionSensor::detectOn)
        .Field("mover", &MotionSensor::mover)
        .Field("isMoving", &MotionSensor::isMoving);
}

}  // namespace GameLogic
