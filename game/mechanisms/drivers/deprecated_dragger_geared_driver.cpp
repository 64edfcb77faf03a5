/*
 * Each frame the base slider's displacement is recomputed from another driver's output instead of
 * being kept from frame to frame. GetDesiredDisplacement folds that output into the limits.
 * UpdateGearedObjectTarget and ForceGearedObjectTarget both store the result, then hand the
 * actuator the matching local position, one as a target and the other as a forced pose.
 */
#include "game/mechanisms/drivers/deprecated_dragger_geared_driver.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/editor_style.h"
#include "game/mechanisms/drivers/deprecated_dragger_actuator.h"
#include "tavik-common/core/Console/d.h"

void DEPRECATED_DraggerGearedDriver::UpdateGearedObjectTarget() {
    // The displacement is stored even without a dragger actuator, so readers of
    // currentDisplacement still see the geared value. It is not snapped to whole units.
    const float displacement = GetDesiredDisplacement();
    currentDisplacement(displacement);
    if (DEPRECATED_DraggerActuator* moved = draggerActuator())
        moved->SetTargetPosition(CalculateLocalPositionFromDisplacement(displacement));
}

void DEPRECATED_DraggerGearedDriver::ForceGearedObjectTarget() {
    const float displacement = GetDesiredDisplacement();
    currentDisplacement(displacement);
    if (DEPRECATED_DraggerActuator* moved = draggerActuator())
        moved->ForceTargetPosition(CalculateLocalPositionFromDisplacement(displacement));
}

float DEPRECATED_DraggerGearedDriver::GetDesiredDisplacement() {
    bool cycle = false;
    const float output = InteractableUtil::CalculateOutputForGearedDriver(
        inputDriver.Get(), inputActuator.Get(), gearedMultiplier, &cycle);
    // The latch keeps a looped set-up from logging again on each frame, since this method runs
    // from Update.
    if (cycle && !_cycleReported) {
        _cycleReported = true;
        D::Error("DEPRECATED_DraggerGearedDriver", "The geared inputs of", gameObject()->name,
                 "lead back into a loop; it reads no input.", this);
    }
    const float min = minDisplacement;
    const float range = maxDisplacement - min;
    // Equal limits leave no room to run back and forth in (and would divide by 0).
    if (!(range > 0.0f)) return min;
    // One period runs up the range and back down. With limits 0 and 5, an output of 7 gives r = 7
    // and returns 5 - |7 - 5| = 3; an output of -2 wraps to r = 8 and returns 2.
    const float period = 2.0f * range;
    // Subtracting floor, rather than truncating, wraps negative outputs upwards. The clamp catches
    // float rounding at the ends, which could otherwise carry the result past a limit.
    const float r =
        engine::Mathf::Clamp((output - min) - period * std::floor((output - min) / period), 0.0f, period);
    return min + range - std::fabs(r - range);
}

void DEPRECATED_DraggerGearedDriver::Reset() {
    inputDriver = engine::Ref<DEPRECATED_Driver>();
    inputActuator = engine::Ref<Actuator>();
    draggerActuator(GetComponent<DEPRECATED_DraggerActuator>());
}

void DEPRECATED_DraggerGearedDriver::OnDrawGizmos() const {
    DEPRECATED_DraggerDriver::OnDrawGizmos();
    const Actuator* from = inputActuator.Get();
    const Actuator* to = actuator.Get();
    if (from == nullptr || to == nullptr) return;
    engine::GizmoRecorder::Scope keep;
    // Both end points are world positions, so the matrix must be identity here.
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    engine::GizmoRecorder::SetColor(EditorStyle::Colour::OrangeLink);
    engine::GizmoRecorder::DrawLine(from->transform()->position(), to->transform()->position());
}

void DEPRECATED_DraggerGearedDriver::RegisterType(
    engine::TypeBuilder<DEPRECATED_DraggerGearedDriver>& builder) {
    builder.Field("gearMultiplierType", &DEPRECATED_DraggerGearedDriver::gearMultiplierType)
        .Field("gearedMultiplier", &DEPRECATED_DraggerGearedDriver::gearedMultiplier)
        .Field("gearMultiplierNumerator", &DEPRECATED_DraggerGearedDriver::gearMultiplierNumerator)
        .Field("gearMultiplierDenominator", &DEPRECATED_DraggerGearedDriver::gearMultiplierDenominator)
        .Field("inputDriver", &DEPRECATED_DraggerGearedDriver::inputDriver)
        .Field("inputActuator", &DEPRECATED_DraggerGearedDriver::inputActuator)
        .Method("ForceGearedObjectTarget", &DEPRECATED_DraggerGearedDriver::ForceGearedObjectTarget)
        .Method("GetDesiredDisplacement", &DEPRECATED_DraggerGearedDriver::GetDesiredDisplacement);
}
