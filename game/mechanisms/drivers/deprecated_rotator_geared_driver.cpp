/*
 * Turns a wheel by the output of another driver instead of by touch. Each Update asks
 * InteractableUtil for the input's output in turns, makes degrees of it and sets the matching
 * rotation as the actuator's target. The forced path uses the same output but goes through the
 * base class, which also stores the angle and makes the actuator jump. The limits and snapStep
 * inherited from the base are not applied on either path.
 */
#include "game/mechanisms/drivers/deprecated_rotator_geared_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/editor_style.h"
#include "game/mechanisms/drivers/deprecated_rotator_actuator.h"
#include "tavik-common/core/Console/d.h"

void DEPRECATED_RotatorGearedDriver::UpdateGearedObjectTarget() {
    const float angle = GetOutputAngle();
    // Turns beyond a full one need no wrapping: an output of 1.25 gives 450 degrees, which is the
    // same pose as 90.
    if (DEPRECATED_RotatorActuator* turned = rotatorActuator())
        turned->SetTargetOrientation(CalculateLocalOrientationFromAngle(angle));
}

void DEPRECATED_RotatorGearedDriver::ForceGearedObjectTarget() {
    // The input is read at the moment of the call, so it must already be in its restored state
    // when this runs.
    ForceCurrentAngle(GetOutputAngle());
}

float DEPRECATED_RotatorGearedDriver::GetOutputAngle() {
    bool cycle = false;
    const float output = InteractableUtil::CalculateOutputForGearedDriver(
        inputDriver.Get(), inputActuator.Get(), gearMultiplier, &cycle);
    // This runs every frame, so the flag limits the error to one report per component instead of
    // flooding the log.
    if (cycle && !_cycleReported) {
        _cycleReported = true;
        D::Error("DEPRECATED_RotatorGearedDriver", "The geared inputs of", gameObject()->name,
                 "lead back into a loop; it reads no input.", this);
    }
    return output * 360.0f;
}

void DEPRECATED_RotatorGearedDriver::Reset() {
    inputDriver = engine::Ref<DEPRECATED_Driver>();
    inputActuator = engine::Ref<Actuator>();
    rotatorActuator(GetComponent<DEPRECATED_RotatorActuator>());
}

void DEPRECATED_RotatorGearedDriver::OnDrawGizmos() const {
    DEPRECATED_RotatorDriver::OnDrawGizmos();
    const Actuator* from = inputActuator.Get();
    const Actuator* to = actuator.Get();
    // A missing actuator at either end drops only this link; the base drawing is already done.
    if (from == nullptr || to == nullptr) return;
    engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    engine::GizmoRecorder::SetColor(EditorStyle::Colour::OrangeLink);
    engine::GizmoRecorder::DrawLine(from->transform()->position(), to->transform()->position());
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
