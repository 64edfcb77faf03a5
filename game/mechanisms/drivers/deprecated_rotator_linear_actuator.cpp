/*
 * Writes each new target straight to the local rotation, so the object has no lag.
 */
#include "game/mechanisms/drivers/deprecated_rotator_linear_actuator.h"

#include "engine/core/transform.h"

void DEPRECATED_RotatorLinearActuator::SetTargetOrientation(engine::Quaternion targetOrientation) {
    DEPRECATED_RotatorActuator::SetTargetOrientation(targetOrientation);
    transform()->SetLocalRotation(targetOrientation);
}
