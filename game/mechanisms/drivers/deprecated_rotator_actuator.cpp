/*
 * Keeps a target rotation for an older rotator's moved object. Setting the target only stores it;
 * forcing it also turns the transform.
 */
#include "game/mechanisms/drivers/deprecated_rotator_actuator.h"

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

void DEPRECATED_RotatorActuator::SetTargetOrientation(engine::Quaternion targetOrientation) {
    _targetOrientation = targetOrientation;
}

void DEPRECATED_RotatorActuator::ForceTargetOrientation(engine::Quaternion targetOrientation) {
    // The target is stored as well as applied, so the stored value and the pose agree; otherwise
    // anything following the old target would turn the object back.
    SetTargetOrientation(targetOrientation);
    // The rotation is local, so it is relative to the object's parent.
    transform()->SetLocalRotation(targetOrientation);
}

void DEPRECATED_RotatorActuator::RegisterType(engine::TypeBuilder<DEPRECATED_RotatorActuator>& builder) {
    builder.Field("_targetOrientation", &DEPRECATED_RotatorActuator::_targetOrientation)
        .Method("SetTargetOrientation", &DEPRECATED_RotatorActuator::SetTargetOrientation,
                {"targetOrientation"})
        .Method("GetTargetOrientation", &DEPRECATED_RotatorActuator::GetTargetOrientation)
        .Method("ForceTargetOrientation", &DEPRECATED_RotatorActuator::ForceTargetOrientation,
                {"targetOrientation"});
}
