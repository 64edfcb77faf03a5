#include "game/mechanisms/drivers/deprecated_rotator_geared_driver.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/drivers/deprecated_rotator_actuator.h"

void DEPRECATED_RotatorGearedDriver::UpdateGearedObjectTarget() {
    const float angle = GetOutputAngle();
    if (DEPRECATED_RotatorActuator* turned = rotatorActuator())
        turned->SetTargetOrientation(CalculateLocalOrientationFromAngle(angle));
}

void DEPRECATED_RotatorGearedDriver::ForceGearedObjectTarget() {
    ForceCurrentAngle(GetOutputAngle());
}

float DEPRECATED_RotatorGearedDriver::GetOutputAngle() {
    const float output =
        InteractableUtil::ReadGearedInput(*this, "DEPRECATED_RotatorGearedDriver", inputDriver.Get(),
                                          inputActuator.Get(), gearMultiplier, _cycleReported);
    return output * 360.0f;
}

void DEPRECATED_RotatorGearedDriver::Reset() {
    inputDriver = engine::Ref<DEPRECATED_Driver>();
    inputActuator = engine::Ref<Actuator>();
    rotatorActuator(GetComponent<DEPRECATED_RotatorActuator>());
}

void DEPRECATED_RotatorGearedDriver::OnDrawGizmos() const {
    DEPRECATED_RotatorDriver::OnDrawGizmos();
    InteractableUtil::DrawGearLink(inputActuator.Get(), actuator.Get());
}

void DEPRECATED_RotatorGearedDriver::RegisterType(
    engine::TypeBuilder<DEPRECATED_RotatorGearedDriver>& builder) {
    builder.Field("gearMultiplierType", &DEPRECATED_RotatorGearedDriver::gearMultiplierType)
        .Field("gearMultiplier", &DEPRECATED_RotatorGearedDriver::gearMultiplier)
        .Field("gearMultiplierNumerator", &DEPRECATED_RotatorGearedDriver::gearMultiplierNumerator)
        .Field("gearMultiplierDenominator", &DEPRECATED_RotatorGearedDriver::gearMultiplierDenominator)
        .Field("inputDriver", &DEPRECATED_RotatorGearedDriver::inputDriver)
        .Field("inputActuator", &DEPRECATED_RotatorGearedDriver::inputActuator)
        .Method("ForceGearedObjectTarget", &DEPRECATED_RotatorGearedDriver::ForceGearedObjectTarget)
        .Method("GetOutputAngle", &DEPRECATED_RotatorGearedDriver::GetOutputAngle);
}
