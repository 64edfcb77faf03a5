#include "game/devtools/gizmo_extensions.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/devtools/gizmo_recorder.h"
#include "game/foundation/util/color_util.h"

namespace {

/// Below this length a cross product gives no direction.
constexpr float kNoDirectionLength = 1e-5f;
/// An arc is drawn with about one segment per this many degrees.
constexpr float kArcSegmentDegrees = 10.0f;
/// The footstep-surface marker: a slab on the face, lifted by half its height.
constexpr engine::Vector3 kNavAudioMarkerSize{1.0f, 0.25f, 1.0f};
constexpr float kNavAudioMarkerLift = 0.125f;
constexpr float kNavAudioMarkerAlpha = 0.75f;

engine::Vector3 UnitOrZero(const engine::Vector3& v) {
    return v.magnitude() < kNoDirectionLength ? engine::Vector3::zero : v.normalized();
}

}  // namespace

void GizmoExtensions::DrawPlane(const engine::Vector3& origin, const engine::Vector3& normalDirection,
                                const engine::Vector3& firstAxisDirection, float sizeFirstAxis,
                                float sizeSecondAxis) {
    using engine::Vector3;
    const Vector3 cross = Vector3::Cross(firstAxisDirection, normalDirection);
    const Vector3 second = cross.magnitude() < kNoDirectionLength ? Vector3::zero : cross.normalized();
    const Vector3 a = firstAxisDirection * sizeFirstAxis;
    const Vector3 b = second * sizeSecondAxis;
    const Vector3 corners[4] = {origin + (a + b) / 2.0f, origin + (a - b) / 2.0f, origin - (a + b) / 2.0f,
                                origin - (a - b) / 2.0f};
    for (int i = 0; i < 4; ++i) GizmoRecorder::DrawLine(corners[i], corners[(i + 1) % 4]);
}

void GizmoExtensions::DrawExpandingCircleSegmentXZ(const engine::Vector3& positionWS,
                                                   const engine::Quaternion& rotation, float startAngle,
                                                   float endAngle, float radius) {
    using engine::Mathf;
    using engine::Vector3;
    const float sweep = endAngle - startAngle;
    const int segments = Mathf::Max(1, Mathf::CeilToInt(Mathf::Abs(sweep) / kArcSegmentDegrees));
    auto pointAt = [&](int i) {
        const float angle =
            (startAngle + sweep * static_cast<float>(i) / static_cast<float>(segments)) * Mathf::Deg2Rad;
        return positionWS + rotation * Vector3(Mathf::Sin(angle) * radius, 0.0f, Mathf::Cos(angle) * radius);
    };
    Vector3 previous = pointAt(0);
    for (int i = 1; i <= segments; ++i) {
        const Vector3 next = pointAt(i);
        GizmoRecorder::DrawLine(previous, next);
        previous = next;
    }
}

void GizmoExtensions::DrawArrow(const engine::Vector3& start, const engine::Vector3& end, float capHeight,
                                float capWidth, const engine::Vector3& planeNormal) {
    using engine::Vector3;
    GizmoRecorder::DrawLine(start, end);
    const Vector3 dir = UnitOrZero(end - start);
    const Vector3 side = UnitOrZero(Vector3::Cross(planeNormal, dir));
    const Vector3 back = end - dir * capHeight;
    GizmoRecorder::DrawLine(end, back + side * (capWidth / 2.0f));
    GizmoRecorder::DrawLine(end, back - side * (capWidth / 2.0f));
}

void GizmoExtensions::DrawNavAudioGizmos(const engine::Matrix4x4& gizmoMatrix,
                                         NavFace::NavAudioType navAudioType) {
    const GizmoRecorder::Scope keep;
    engine::Color colour = ColorUtil::GetColor(static_cast<int>(navAudioType));
    colour.a = kNavAudioMarkerAlpha;
    GizmoRecorder::SetColor(colour);
    GizmoRecorder::SetMatrix(gizmoMatrix);
    GizmoRecorder::DrawCube(engine::Vector3::up * kNavAudioMarkerLift, kNavAudioMarkerSize);
}

void GizmoExtensions::DrawRotatedCube(const engine::Vector3& position, const engine::Quaternion& rotation,
                                      const engine::Vector3& scale) {
    const GizmoRecorder::Scope keep;
    GizmoRecorder::SetMatrix(GizmoRecorder::matrix() * engine::Matrix4x4::TRS(position, rotation, scale));
    GizmoRecorder::DrawWireCube(engine::Vector3::zero, engine::Vector3::one);
}

void GizmoExtensions::DrawCubeUnder(const engine::Matrix4x4& localToWorld, const engine::Vector3& size) {
    const GizmoRecorder::Scope keep;
    GizmoRecorder::SetMatrix(GizmoRecorder::matrix() * localToWorld);
    GizmoRecorder::DrawCube(engine::Vector3::zero, size);
}

void GizmoExtensions::SetGizmoAlpha(float alpha) {
    engine::Color colour = GizmoRecorder::color();
    colour.a = alpha;
    GizmoRecorder::SetColor(colour);
}

engine::Mesh* GizmoExtensions::GetMeshOfGameObject(const engine::GameObject* object) {
    if (!engine::IsAlive(object)) return nullptr;
    std::vector<engine::MeshFilter*> filters;
    object->GetComponentsInChildren(filters, true);
    std::vector<engine::CombineInstance> instances;
    for (engine::MeshFilter* filter : filters) {
        engine::Mesh* mesh = filter->sharedMesh();
        if (mesh == nullptr) continue;
        for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh)
            instances.push_back({mesh, subMesh, filter->transform()->localToWorldMatrix()});
    }
    if (instances.empty()) return nullptr;
    engine::Mesh* combined = engine::Mesh::Create(object->name + " (gizmo)");
    combined->CombineMeshes(instances);
    return combined;
}
