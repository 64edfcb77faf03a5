/*
 * Passes the target to the base class, then puts the transform on it without easing.
 */
#include "game/mechanisms/drivers/deprecated_dragger_linear_actuator.h"

#include "engine/core/transform.h"

void DEPRECATED_DraggerLinearActuator::SetTargetPosition(engine::Vector3 targetPosition) {
    DEPRECATED_DraggerActuator::SetTargetPosition(targetPosition);
    transform()->SetLocalPosition(targetPosition);
}
