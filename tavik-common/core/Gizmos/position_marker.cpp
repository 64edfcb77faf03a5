/*
 * Draws the marker in the gizmo pass; an icon takes precedence and returns early, so the cube
 * appears only when no icon is set.
 */
#include "tavik-common/core/Gizmos/position_marker.h"

#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/texture.h"

void PositionMarker::OnDrawGizmos() {
    engine::GizmoRecorder::SetColor(_colour);
    const engine::Vector3 position = transform()->position();
    if (const engine::Texture* icon = _icon.Get()) {
        engine::GizmoRecorder::DrawIcon(position, icon->name, true);
        return;
    }
    engine::GizmoRecorder::DrawCube(position, engine::Vector3(_radius, _radius, _radius));
}
