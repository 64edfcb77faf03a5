/*
 * Plays back the service's queued figures, spheres before lines, and leaves the recorder set to
 * the last figure's colour.
 */
#include "tavik-common/core/Gizmos/gizmo_utils_service.h"

#include "engine/render/gizmo_recorder.h"

void GizmoUtilsService::DrawSphere(engine::Vector3, float, engine::Color) {}

void GizmoUtilsService::DrawLine(engine::Vector3, engine::Vector3, engine::Color) {}

void GizmoUtilsService::OnDrawGizmos() {
    for (const Sphere& sphere : _spheres) {
        engine::GizmoRecorder::SetColor(sphere.color);
        engine::GizmoRecorder::DrawSphere(sphere.centre, sphere.radius);
    }
    // Emptied once drawn, so a queued figure shows in one pass and is not repeated in the next.
    _spheres.clear();
    for (const Line& line : _lines) {
        engine::GizmoRecorder::SetColor(line.color);
        engine::GizmoRecorder::DrawLine(line.from, line.to);
    }
    _lines.clear();
}

void GizmoUtilsService::RuntimeInitOnLoad() {
    SetInstance(nullptr);
}
