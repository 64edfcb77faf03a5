/*
 * Holds the target its driver sets, and on a forced move also writes it to the transform's local
 * position.
 */
#include "game/mechanisms/drivers/deprecated_dragger_actuator.h"

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

void DEPRECATED_DraggerActuator::SetTargetPosition(engine::Vector3 targetPosition) {
    _targetPosition = targetPosition;
}

void DEPRECATED_DraggerActuator::ForceTargetPosition(engine::Vector3 targetPosition) {
    // The virtual call comes first, so a derived kind takes in the new target by its own rule. The
    // write below then puts the object exactly there, even if the override moved it only part of
    // the way.
    SetTargetPosition(targetPosition);
    transform()->SetLocalPosition(targetPosition);
}

void DEPRECATED_DraggerActuator::RegisterType(engine::TypeBuilder<DEPRECATED_DraggerActuator>& builder) {
    builder.Field("_targetPosition", &DEPRECATED_DraggerActuator::_targetPosition)
        .Method("SetTargetPosition", &DEPRECATED_DraggerActuator::SetTargetPosition, {"targetPosition"})
        .Method("GetTargetPosition", &DEPRECATED_DraggerActuator::GetTargetPosition)
        .Method("ForceTargetPosition", &DEPRECATED_DraggerActuator::ForceTargetPosition, {"targetPosition"});
}
