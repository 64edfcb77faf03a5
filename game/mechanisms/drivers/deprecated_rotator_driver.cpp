/*
 * Converts between the wheel's angle in degrees and the rotation its actuator should take.
 * Rotations are built on the origin frame, so angle 0 is the pose the actuator had when
 * UpdateOriginFrame last read it. Setting currentAngle only stores a number; the actuator hears of
 * it through SetActuatorTargetOrientation or ForceCurrentAngle. The closest-step methods go the
 * other way, from a free angle or rotation to a permitted angle, and leave it to the caller to
 * store the result.
 */
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/editor_style.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/mechanisms/drivers/deprecated_rotator_actuator.h"
#include "game/mechanisms/drivers/older_drivers_constants.h"

using engine::Quaternion;
using engine::Vector3;

// The base class holds a general Actuator, so the kind is checked on every call. Callers must test
// for null; with another kind of actuator the wheel keeps its angle but turns nothing.
DEPRECATED_RotatorActuator* DEPRECATED_RotatorDriver::rotatorActuator() const {
    return dynamic_cast<DEPRECATED_RotatorActuator*>(actuator.Get());
}

void DEPRECATED_RotatorDriver::rotatorActuator(DEPRECATED_RotatorActuator* value) {
    actuator = engine::Ref<Actuator>(value);
}

void DEPRECATED_RotatorDriver::Awake() {
    ResetToStartOrientation();
}

void DEPRECATED_RotatorDriver::UpdateOriginFrame() {
    // Without a rotator actuator the frame keeps its previous value.
    if (const DEPRECATED_RotatorActuator* turned = rotatorActuator())
        originFrameInParentSpace.Set(turned->transform(), true);
}

void DEPRECATED_RotatorDriver::ResetToStartOrientation() {
    // The preview is undone against the old origin before the origin is read again. Otherwise a
    // wheel previewed at 30 degrees would have those 30 degrees built into its new zero pose.
    if (isPreviewing) {
        isPreviewing = false;
        ForceCurrentAngle(0.0f);
    }
    UpdateOriginFrame();
    // The pose is already right here, but the stored angle and the actuator's target still have to
    // be brought into line with it.
    ForceCurrentAngle(0.0f);
}

// The angle is taken as given, with neither limits nor snapping applied; a caller that needs them
// goes through CalculateClosestStepAngle first.
void DEPRECATED_RotatorDriver::ForceCurrentAngle(float angle) {
    currentAngle(angle);
    if (DEPRECATED_RotatorActuator* turned = rotatorActuator())
        turned->ForceTargetOrientation(CalculateLocalOrientationFromAngle(angle));
}

void DEPRECATED_RotatorDriver::SetActuatorTargetOrientation(Quaternion orientation) {
    if (DEPRECATED_RotatorActuator* turned = rotatorActuator()) turned->SetTargetOrientation(orientation);
}

Quaternion DEPRECATED_RotatorDriver::CalculateLocalOrientationFromAngle(float angle) const {
    // The order matters: with the origin on the left the turn is about `axis` as the origin frame
    // sees it. Swapped, it would be about that axis of the parent space.
    return originFrameInParentSpace.Orientation * Quaternion::AngleAxis(angle, axis);
}

Quaternion DEPRECATED_RotatorDriver::CalculateOrientationFromAngleWS(float angle) const {
    return ParentFrame().Orientation * originFrameInParentSpace.Orientation *
           Quaternion::AngleAxis(angle, axis);
}

float DEPRECATED_RotatorDriver::CalculateClosestStepAngle(float angle) const {
    // With a step of 90, 130 / 90 = 1.44 rounds to 1 and gives 90, while 135 / 90 = 1.5 rounds to
    // the even 2 and gives 180.
    float snapped = angle;
    // A zero or non-finite step would make the angle NaN: it snaps nowhere.
    if (snapStep != 0.0f && std::isfinite(snapStep))
        snapped = engine::Mathf::Round(angle / snapStep) * snapStep;
    // Clamping comes last, so a limit wins over the steps: with a step of 90 and a maximum of 100,
    // 170 snaps to 180 and ends at 100, which is no whole step.
    if (limitRotation) snapped = engine::Mathf::Clamp(snapped, minimumLimit, maximumLimit);
    return snapped;
}

// Multiplying by the inverse origin undoes CalculateLocalOrientationFromAngle and leaves just the
// turn about the wheel's axis.
float DEPRECATED_RotatorDriver::CalculateClosestStepRotation(Quaternion localRotation) const {
    float angle = 0.0f;
    Vector3 turnAxis;
    (Quaternion::Inverse(originFrameInParentSpace.Orientation) * localRotation).ToAngleAxis(angle, turnAxis);
    // A rotation equal to the origin has no definite axis, so a zero or non-finite one is read as
    // angle 0 before its direction is used.
    const bool finite = std::isfinite(turnAxis.x) && std::isfinite(turnAxis.y) && std::isfinite(turnAxis.z);
    if (!finite || turnAxis == Vector3::zero)
        angle = 0.0f;
    else if (Vector3::Dot(turnAxis, axis) < 0.0f)
        angle = -angle;
    return CalculateClosestStepAngle(angle);
}

Vector3 DEPRECATED_RotatorDriver::GetPlaneNormalWS() const {
    // Turning about `axis` leaves the axis itself in place, so the current angle plays no part
    // here.
    return (ParentFrame().Orientation * originFrameInParentSpace.Orientation) * axis;
}

Vector3 DEPRECATED_RotatorDriver::GetPlaneFirstAxisLS() const {
    Vector3 first = Vector3::ProjectOnPlane(Vector3::forward, axis);
    // Forward projects to almost nothing when `axis` runs along it; right then stands square to
    // the axis and can serve instead. For the default axis, right, forward is used.
    if (first.magnitude() <= kPlaneDirectionMinLength) first = Vector3::ProjectOnPlane(Vector3::right, axis);
    return first.normalized();
}

void DEPRECATED_RotatorDriver::OnDrawGizmos() const {
    engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    engine::GizmoRecorder::SetColor(EditorStyle::Colour::DarkBlueLink);
    if (const DEPRECATED_RotatorActuator* turned = rotatorActuator())
        engine::GizmoRecorder::DrawLine(transform()->position(), turned->transform()->position());

    const FrameTransform origin = OriginFrameWS();
    // Normalised so that the drawn line has the same length whatever the length of `axis`.
    const Vector3 normal = GetPlaneNormalWS().normalized();
    const Vector3 first = origin.Orientation * GetPlaneFirstAxisLS();
    engine::GizmoRecorder::DrawLine(origin.Translation, origin.Translation + normal * kRotatorAxisDrawLength);
    // The circle lies in its rotation's local x-z plane: local up along the axis, forward along the
    // plane's first axis.
    GizmoExtensions::DrawExpandingCircleSegmentXZ(origin.Translation, Quaternion::LookRotation(first, normal),
                                                  0.0f, 360.0f, kRotatorCircleRadius);
    if (DebugSettings::ShowRotatorPlane())
        GizmoExtensions::DrawPlane(origin.Translation, normal, first, kDebugPlaneDrawSize,
                                   kDebugPlaneDrawSize);
}

void DEPRECATED_RotatorDriver::RegisterType(engine::TypeBuilder<DEPRECATED_RotatorDriver>& builder) {
    // currentAngle has a getter and a setter overload; the cast further down picks the getter, as
    // the bare member name would be ambiguous.
    builder.Field("snapStep", &DEPRECATED_RotatorDriver::snapStep)
        .Field("limitRotation", &DEPRECATED_RotatorDriver::limitRotation)
        .Field("minimumLimit", &DEPRECATED_RotatorDriver::minimumLimit)
        .Field("maximumLimit", &DEPRECATED_RotatorDriver::maximumLimit)
        .Field("axis", &DEPRECATED_RotatorDriver::axis)
        .Field("_currentAngle", &DEPRECATED_RotatorDriver::_currentAngle)
        .Method("ForceCurrentAngle", &DEPRECATED_RotatorDriver::ForceCurrentAngle, {"angle"})
        .Method("CalculateClosestStepAngle", &DEPRECATED_RotatorDriver::CalculateClosestStepAngle, {"angle"})
        .Property("currentAngle", static_cast<float (DEPRECATED_RotatorDriver::*)() const>(
                                      &DEPRECATED_RotatorDriver::currentAngle));
}
