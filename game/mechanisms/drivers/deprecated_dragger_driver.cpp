/*
 * Maps a single number, the displacement along an axis, to positions of an actuator and back. The
 * mapping rests on originFrameInParentSpace, a frame taken from the actuator when the driver
 * resets, so that frame has to be current before a displacement is applied. Limits are kept on
 * either side of 0, the start displacement. The remaining methods derive world-space directions
 * and limit points from the same frame, and the gizmo methods draw with them.
 */
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/mesh.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/editor_style.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/mechanisms/drivers/deprecated_dragger_actuator.h"
#include "game/mechanisms/drivers/older_drivers_constants.h"

using engine::Vector3;

namespace {

/// `direction` without its part along `axis`; nothing is removed for an axis of no length.
Vector3 WithoutPartAlong(Vector3 direction, Vector3 axis) {
    return Vector3::ProjectOnPlane(direction, axis);
}

}  // namespace

DEPRECATED_DraggerActuator* DEPRECATED_DraggerDriver::draggerActuator() const {
    // The field holds the base type, so an empty reference and an actuator of another family both
    // give null. Code that uses the result has to test it.
    return dynamic_cast<DEPRECATED_DraggerActuator*>(actuator.Get());
}

void DEPRECATED_DraggerDriver::draggerActuator(DEPRECATED_DraggerActuator* value) {
    actuator = engine::Ref<Actuator>(value);
}

void DEPRECATED_DraggerDriver::Awake() {
    // The reset places the actuator at displacement 0, which the clamping that follows keeps
    // inside the limits whatever values were set.
    ResetToStartDisplacement();
    ClampLimits();
}

void DEPRECATED_DraggerDriver::UpdateOriginFrame() {
    if (const DEPRECATED_DraggerActuator* moved = draggerActuator())
        originFrameInParentSpace.Set(moved->transform(), true);
}

void DEPRECATED_DraggerDriver::ResetToStartDisplacement() {
    if (isPreviewing) {
        // The stored origin is where the preview started from: go back there before reading it anew.
        isPreviewing = false;
        ForceDisplacement(0.0f);
    }
    UpdateOriginFrame();
    // With the frame just taken from the actuator, displacement 0 maps to the frame's own
    // translation. This brings the stored displacement and the actuator's target into line with
    // it.
    ForceDisplacement(0.0f);
}

void DEPRECATED_DraggerDriver::ClampLimits() {
    SetLimits(minDisplacement, maxDisplacement);
}

void DEPRECATED_DraggerDriver::SetLimits(float min, float max) {
    // Keeps min <= 0 <= max, so the start is within the limits and the clamps below get ordered
    // bounds. Limits of 2 and 5 become 0 and 5; limits of -3 and -1 become -3 and 0. The current
    // displacement is not moved into the new limits.
    maxDisplacement = max <= 0.0f ? 0.0f : max;
    minDisplacement = min > 0.0f ? 0.0f : min;
}

void DEPRECATED_DraggerDriver::ForceDisplacement(float displacement) {
    // Stored as given, without clamping to the limits, and stored even when there is no actuator
    // to move.
    _currentDisplacement = displacement;
    if (DEPRECATED_DraggerActuator* moved = draggerActuator())
        moved->ForceTargetPosition(CalculateLocalPositionFromDisplacement(displacement));
}

void DEPRECATED_DraggerDriver::SetActuatorTargetPosition(Vector3 position) {
    // Passes on a target only: _currentDisplacement is not updated, and how the actuator gets
    // there is up to its kind.
    if (DEPRECATED_DraggerActuator* moved = draggerActuator()) moved->SetTargetPosition(position);
}

Vector3 DEPRECATED_DraggerDriver::CalculateLocalPositionFromDisplacement(float displacement) const {
    // The axis is in the origin frame's space, and the frame carries the scaled axis into the
    // actuator's parent space.
    return originFrameInParentSpace * (axis * displacement);
}

float DEPRECATED_DraggerDriver::CalculateClosestUnitDisplacement(float displacement) const {
    // Clamped after rounding, so the result can be a fractional limit: with a maximum of 2.5, a
    // displacement of 2.6 rounds to 3 and comes back as 2.5.
    return engine::Mathf::Clamp(engine::Mathf::Round(displacement), minDisplacement, maxDisplacement);
}

float DEPRECATED_DraggerDriver::CalculateClosestUnitDisplacementFromPosition(Vector3 localPosition) const {
    // The way back from CalculateLocalPositionFromDisplacement: the position is taken into the
    // origin frame, and the dot product drops whatever lies off the axis. It gives the
    // displacement only for an axis of length 1; with an axis of length 2, a displacement of 1
    // would read as 4.
    const Vector3 inOrigin = FrameTransform::Inverse(originFrameInParentSpace) * localPosition;
    return CalculateClosestUnitDisplacement(Vector3::Dot(inOrigin, axis));
}

Vector3 DEPRECATED_DraggerDriver::GetAxisWS() const {
    // Only orientations are combined, since a direction must not pick up the frames' translations.
    // The origin's rotation applies first, then the parent's.
    return (ParentFrame().Orientation * originFrameInParentSpace.Orientation) * axis;
}

Vector3 DEPRECATED_DraggerDriver::GetPlaneNormalLS() const {
    Vector3 normal = WithoutPartAlong(Vector3::forward, axis);
    // An axis along forward leaves almost nothing of forward to use as a normal. For an axis of
    // (0, 0, 1) the projection is zero, and right, (1, 0, 0), is taken instead.
    if (normal.magnitude() <= kPlaneDirectionMinLength) normal = WithoutPartAlong(Vector3::right, axis);
    return normal.normalized();
}

Vector3 DEPRECATED_DraggerDriver::GetPlaneNormalWS() const {
    return (ParentFrame().Orientation * originFrameInParentSpace.Orientation) * GetPlaneNormalLS();
}

Vector3 DEPRECATED_DraggerDriver::GetPlaneSecondAxisWS() const {
    // Perpendicular to both the normal and the axis; swapping the operands would flip its
    // direction.
    return Vector3::Cross(GetPlaneNormalWS(), GetAxisWS());
}

Vector3 DEPRECATED_DraggerDriver::GetUnitPositionLS(float unit) const {
    // In the origin frame's space, unlike CalculateLocalPositionFromDisplacement, and clamped to
    // the limits.
    return axis * engine::Mathf::Clamp(unit, minDisplacement, maxDisplacement);
}

Vector3 DEPRECATED_DraggerDriver::GetUnitPositionWS(const DEPRECATED_DraggerDriver& driver, float unit) {
    return driver.OriginFrameWS() * driver.GetUnitPositionLS(unit);
}

void DEPRECATED_DraggerDriver::OnDrawGizmos() const {
    engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    engine::GizmoRecorder::SetColor(EditorStyle::Colour::BlueLink);
    if (const DEPRECATED_DraggerActuator* moved = draggerActuator())
        engine::GizmoRecorder::DrawLine(transform()->position(), moved->transform()->position());

    // One normal and one first axis serve both limit planes, because the limits differ only in
    // their place along the axis.
    const Vector3 normal = GetPlaneNormalWS();
    const Vector3 first = GetPlaneFirstAxisWS();
    const Vector3 minWS = GetUnitPositionWS(*this, minDisplacement);
    const Vector3 maxWS = GetUnitPositionWS(*this, maxDisplacement);
    GizmoExtensions::DrawPlane(minWS, normal, first, kLimitPlaneDrawSize, kLimitPlaneDrawSize);
    GizmoExtensions::DrawPlane(maxWS, normal, first, kLimitPlaneDrawSize, kLimitPlaneDrawSize);
    engine::GizmoRecorder::DrawLine(minWS, maxWS);

    if (DebugSettings::ShowDraggerPlane())
        GizmoExtensions::DrawPlane(OriginFrameWS().Translation, normal, first, kDebugPlaneDrawSize,
                                   kDebugPlaneDrawSize);
}

void DEPRECATED_DraggerDriver::OnDrawGizmosSelected() const {
    const DEPRECATED_DraggerActuator* moved = draggerActuator();
    if (moved == nullptr) return;
    // The mesh is this method's to destroy: both exits after the null test do so, and a new early
    // return placed between them must do the same.
    engine::Mesh* mesh = GizmoExtensions::GetMeshOfGameObject(moved->gameObject());
    if (mesh == nullptr) return;
    if (mesh->vertexCount() == 0) {  // filters without a mesh: nothing to preview
        engine::Object::DestroyImmediate(mesh);
        return;
    }
    engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetMatrix(engine::Matrix4x4::identity);
    engine::GizmoRecorder::SetColor(EditorStyle::Colour::BlueMeshColor);
    // The combined mesh is in world terms: shift it from where the actuator stands to each limit.
    const Vector3 at = moved->transform()->position();
    // An actuator at x = 3 with a limit at x = 5 has its mesh drawn 2 units along x.
    for (const float limit : {minDisplacement, maxDisplacement})
        engine::GizmoRecorder::DrawMesh(*mesh, GetUnitPositionWS(*this, limit) - at,
                                        engine::Quaternion::identity);
    engine::Object::DestroyImmediate(mesh);
}

void DEPRECATED_DraggerDriver::RegisterType(engine::TypeBuilder<DEPRECATED_DraggerDriver>& builder) {
    builder.Field("maxDisplacement", &DEPRECATED_DraggerDriver::maxDisplacement)
        .Field("minDisplacement", &DEPRECATED_DraggerDriver::minDisplacement)
        .Field("axis", &DEPRECATED_DraggerDriver::axis)
        .Field("_currentDisplacement", &DEPRECATED_DraggerDriver::_currentDisplacement)
        .Method("SetLimits", &DEPRECATED_DraggerDriver::SetLimits, {"min", "max"})
        .Method("ForceDisplacement", &DEPRECATED_DraggerDriver::ForceDisplacement, {"displacement"})
        .Method("CalculateClosestUnitDisplacement",
                &DEPRECATED_DraggerDriver::CalculateClosestUnitDisplacement, {"displacement"})
        .Property("currentDisplacement", static_cast<float (DEPRECATED_DraggerDriver::*)() const>(
                                             &DEPRECATED_DraggerDriver::currentDisplacement));
}
