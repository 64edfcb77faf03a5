#include "tavik-common/core/Gizmos/gizmo_test_object.h"

#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "tavik-common/core/Gizmos/gizmo_utils.h"

namespace {

/// DrawAngle's arc sits at this fraction of the radius, with a head of this fraction.
constexpr float kAngleArrowRadius = 0.3f;
constexpr float kAngleArrowHead = 0.1f;

}  // namespace

void GizmoTestObject::OnDrawGizmos() {
    engine::GizmoRecorder::SetColor(color);
    const engine::Transform* t = transform();
    const engine::Vector3 p = t->position();
    const engine::Vector3 forward = t->forward(), up = t->up(), right = t->right();
    if (showRectangleCenter) GizmoUtils::DrawRectangle(p, width, height, forward, up);
    if (showRectangleBottomLeft) GizmoUtils::DrawRectangle(p, right * width, up * height);
    // The arc utilities guard their own side counts, so a scene's 0 or 400 segments draws nothing.
    if (showCircle) GizmoUtils::DrawCircle(p, forward, up, radius, circleSegments);
    if (showCircleSegment) {
        GizmoUtils::DrawCircleArc(p, forward, up, radius, circleSegments, arcAngle);
        GizmoUtils::DrawAngleLines(p, forward, up, radius, arcAngle);
    }
    if (showCircleArc) GizmoUtils::DrawCircleArc(p, forward, up, radius, circleSegments, arcAngle);
    if (showAngle)
        GizmoUtils::DrawAngle(p, forward, up, radius, arcAngle, kAngleArrowRadius, kAngleArrowHead);
    if (showArrow)
        GizmoUtils::DrawArrowFromTo(p, p + engine::Vector3(0, height, 0), forward, arrowHeadLength);
}
