/*
 * Draws the marker shape around the local origin under the object's own matrix, so that it moves,
 * turns and scales with the object.
 */
#include "game/devtools/transform_marker.h"

#include "engine/core/transform.h"
#include "engine/render/gizmo_recorder.h"

// Channels run from 0 to 1; yellow is not the pure mix but has green 235/255 and blue 4/255.
TransformMarker::TransformMarker()
    : ColorDict{
          {ColorTypes::Red, {1, 0, 0, 1}},          {ColorTypes::Green, {0, 1, 0, 1}},
          {ColorTypes::Blue, {0, 0, 1, 1}},         {ColorTypes::Cyan, {0, 1, 1, 1}},
          {ColorTypes::Magenta, {1, 0, 1, 1}},      {ColorTypes::Yellow, {1, 0.92156863f, 0.015686275f, 1}},
          {ColorTypes::Black, {0, 0, 0, 1}},        {ColorTypes::White, {1, 1, 1, 1}},
          {ColorTypes::Gray, {0.5f, 0.5f, 0.5f, 1}}} {}

void TransformMarker::OnDrawGizmos() const {
    using engine::GizmoRecorder;
    GizmoRecorder::SetMatrix(transform()->localToWorldMatrix());
    // A colour missing from the map leaves the recorder's current colour in place.
    if (auto it = ColorDict.find(color); it != ColorDict.end()) GizmoRecorder::SetColor(it->second);
    const engine::Vector3 edge(scale, scale, scale);
    switch (gizmoType) {
        case GizmoTypes::Sphere:
            // Spheres are drawn by radius, so a scale of 1 passes 0.5, while cubes take the full
            // edge.
            GizmoRecorder::DrawSphere(engine::Vector3::zero, scale / 2.0f);
            break;
        case GizmoTypes::Cube:
            GizmoRecorder::DrawCube(engine::Vector3::zero, edge);
            break;
        case GizmoTypes::WireSphere:
            GizmoRecorder::DrawWireSphere(engine::Vector3::zero, scale / 2.0f);
            break;
        case GizmoTypes::WireCube:
            GizmoRecorder::DrawWireCube(engine::Vector3::zero, edge);
            break;
    }
}
