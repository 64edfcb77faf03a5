/*
 * Composes editor shapes from the recorder's lines, boxes, spheres and meshes. The recorder's
 * colour and matrix are shared state, so the shapes that change the matrix put it back, by hand or
 * through a Scope, while some colour changes outlast the call. DrawPlane is the base of the banded
 * arrow and the handle plane, and the mesh getters feed the mesh drawers. Only the combined mesh
 * is created here and needs destroying; the skinned one is borrowed.
 */
#include "game/devtools/gizmo_extensions.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/gizmo_recorder.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/devtools/editor_style.h"
#include "game/foundation/util/color_util.h"

namespace {

using engine::GizmoRecorder;
using engine::Vector3;

/// At or below this length a vector gives no direction.
constexpr float kNoDirectionLength = 1e-5f;
/// An arc is drawn with one segment per this many degrees.
constexpr float kArcSegmentsPerDegree = 0.1f;
/// The spiral: a point every 10 degrees, at a radius of 0.03 x sqrt(angle).
constexpr float kSpiralStepDegrees = 10.0f;
constexpr float kSpiralRadiusScale = 0.03f;
constexpr engine::Color kSpiralEndColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};
/// The handle plane's axis knobs.
constexpr float kHandleSphereRadius = 0.5f;
/// The footstep-surface marker: a slab on the face, lifted by half its height.
constexpr Vector3 kNavAudioMarkerSize{1.0f, 0.25f, 1.0f};
constexpr float kNavAudioMarkerLift = 0.125f;
constexpr float kNavAudioMarkerAlpha = 0.75f;

// The test includes equality, so a zero length never reaches the division.
Vector3 Normalise(const Vector3& v) {
    const float length = v.magnitude();
    return length <= kNoDirectionLength ? Vector3::zero : v / length;
}

// Snaps a channel to the nearest of 256 levels after clamping it to 0..1. For example, 0.5 gives
// 127.5, which rounds to the even 128 and comes back as about 0.502.
float QuantiseChannel(float c) {
    return std::nearbyint(engine::Mathf::Clamp01(c) * 255.0f) / 255.0f;
}

}  // namespace

void GizmoExtensions::SetGizmoAlpha(float alpha) {
    engine::Color colour = GizmoRecorder::color();
    colour.a = alpha;
    GizmoRecorder::SetColor(colour);
}

void GizmoExtensions::DrawSpiral(const Vector3& centre, const Vector3& normal, float fromAngle,
                                 float toAngle) {
    const Vector3 top = centre + normal;
    // Drawn before any colour is set, so the axis takes the caller's colour.
    GizmoRecorder::DrawLine(centre, top);
    std::vector<Vector3> points;
    // The end is exclusive: 0 to 360 gives points at 0, 10, up to 350, so 36 points and 35
    // segments. fromAngle must not be negative, because its square root is taken below.
    for (float a = fromAngle; a < std::fabs(toAngle); a += kSpiralStepDegrees) {
        const float r = kSpiralRadiusScale * std::sqrt(a);
        // At 100 degrees r is 0.3, so the offset before turning is (-0.3, -0.3, 0), about 0.42
        // long.
        points.push_back(top + engine::Quaternion::AngleAxis(a, normal) * Vector3(-r, -r, 0.0f));
    }
    // A single point makes no segment, and the drawing colour then stays as the caller set it.
    if (points.size() < 2) return;
    const float count = static_cast<float>(points.size());
    const engine::Color from = EditorStyle::Colour::PreviewBlue;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The divisor is the number of points, not segments, so the blend stops just short of the
        // end colour: 35/36 with 36 points.
        const float t = engine::Mathf::Clamp01(static_cast<float>(i) / count);
        GizmoRecorder::SetColor(from + (kSpiralEndColour - from) * t);
        GizmoRecorder::DrawLine(points[i - 1], points[i]);
    }
}

void GizmoExtensions::DrawPlane(const Vector3& origin, const Vector3& normalDirection,
                                const Vector3& firstAxisDirection, float sizeFirstAxis,
                                float sizeSecondAxis) {
    const Vector3 second = Normalise(Vector3::Cross(firstAxisDirection, normalDirection));
    const Vector3 a = firstAxisDirection * sizeFirstAxis;
    const Vector3 b = second * sizeSecondAxis;
    // Listed in order round the outline, so neighbours differ along one axis and the modulo below
    // closes the loop. With a = (2,0,0) and b = (0,0,2) about zero they are (1,0,-1), (-1,0,-1),
    // (-1,0,1) and (1,0,1).
    const Vector3 corners[4] = {origin + (a - b) / 2.0f, origin + (-a - b) / 2.0f, origin + (-a + b) / 2.0f,
                                origin + (a + b) / 2.0f};
    for (int i = 0; i < 4; ++i) GizmoRecorder::DrawLine(corners[i], corners[(i + 1) % 4]);
}

void GizmoExtensions::DrawArrow(const Vector3& start, const Vector3& end, float capHeight, float capWidth,
                                const Vector3& planeNormal) {
    GizmoRecorder::DrawLine(start, end);
    const Vector3 d = Normalise(end - start);
    // Zero when planeNormal runs along the arrow; both cap lines then fall back along the shaft.
    const Vector3 s = Normalise(Vector3::Cross(planeNormal, d));
    // For an end at (0,0,10) pointing along z, with an up normal and a cap 2 high and 2 wide, p is
    // (1,0,8) and q is (-1,0,8).
    const Vector3 p = end - d * capHeight + s * (capWidth / 2.0f);
    const Vector3 q = p - s * capWidth;
    GizmoRecorder::DrawLine(end, p);
    GizmoRecorder::DrawLine(end, q);
}

void GizmoExtensions::DrawArrow2D(const Vector3& start, const Vector3& end, float capHeight, float capWidth,
                                  float arrowWidth, const Vector3& planeNormal) {
    const Vector3 d = Normalise(end - start);
    // DrawPlane centres its outline, hence the midpoint; d has unit length, so the first size is
    // the shaft's full length.
    DrawPlane((start + end) / 2.0f, planeNormal, d, (end - start).magnitude(), arrowWidth);
    // Already scaled to the whole cap width, unlike in DrawArrow: p takes half of it and q steps
    // back by all of it.
    const Vector3 s = Normalise(Vector3::Cross(planeNormal, d)) * capWidth;
    const Vector3 p = end - d * capHeight + s / 2.0f;
    DrawPlane((end + p) / 2.0f, planeNormal, Normalise(p - end), (p - end).magnitude(), arrowWidth);
    const Vector3 q = p - s;
    DrawPlane((end + q) / 2.0f, planeNormal, Normalise(q - end), (q - end).magnitude(), arrowWidth);
}

void GizmoExtensions::DrawHandlePlane(const Vector3& origin, const Vector3& normalDirection,
                                      const Vector3& firstAxisDirection, float size) {
    // Comes before the handles so that the outline has the caller's colour.
    DrawPlane(origin, normalDirection, firstAxisDirection, size, size);
    const engine::Color before = GizmoRecorder::color();
    const engine::Color kept(QuantiseChannel(before.r), QuantiseChannel(before.g), QuantiseChannel(before.b),
                             QuantiseChannel(before.a));
    auto handle = [&](const Vector3& axis, const engine::Color& colour) {
        GizmoRecorder::SetColor(colour);
        // The axis is used at its given length. With a unit axis and size 4 the handle runs from
        // -2 to +2, ending in the middle of an outline edge.
        const Vector3 tip = origin + axis * (size / 2.0f);
        GizmoRecorder::DrawLine(origin - axis * (size / 2.0f), tip);
        GizmoRecorder::DrawSphere(tip, kHandleSphereRadius);
    };
    handle(firstAxisDirection, EditorStyle::Colour::OrangeLink);
    // The same cross product as in DrawPlane, which keeps this handle parallel to the outline's
    // second side.
    handle(Normalise(Vector3::Cross(firstAxisDirection, normalDirection)), EditorStyle::Colour::GreenLink);
    GizmoRecorder::SetColor(kept);
}

void GizmoExtensions::DrawRotatedCube(const Vector3& position, const engine::Quaternion& rotation,
                                      const Vector3& scale) {
    const engine::Matrix4x4 before = GizmoRecorder::matrix();
    // Multiplied on the right of the current matrix, so the cube is placed inside whatever space
    // the caller has set.
    GizmoRecorder::SetMatrix(before * engine::Matrix4x4::TRS(position, rotation, scale));
    GizmoRecorder::DrawWireCube(Vector3::zero, Vector3::one);
    GizmoRecorder::SetMatrix(before);
}

void GizmoExtensions::DrawExpandingCircleSegmentXZ(const Vector3& positionWS,
                                                   const engine::Quaternion& rotation, float startAngle,
                                                   float endAngle, float radius) {
    using engine::Mathf;
    // The absolute value loses the direction: from 90 to 0 gives a span of 90 and draws from 90 up
    // to 180.
    const float span = std::fabs(endAngle - startAngle);
    // The default rounding mode takes halves to even: a span of 25 degrees gives 2 segments.
    const int n = static_cast<int>(std::nearbyint(span * kArcSegmentsPerDegree));
    // Also keeps the division below from dividing by zero.
    if (n <= 0) return;
    // Stretches the segments to cover the span exactly: 25 degrees in 2 segments makes each 12.5.
    const float step = span / static_cast<float>(n);
    auto pointAt = [&](int k) {
        const float angle = (startAngle + step * static_cast<float>(k)) * Mathf::Deg2Rad;
        return Vector3(Mathf::Sin(angle) * radius, 0.0f, Mathf::Cos(angle) * radius);
    };
    const engine::Matrix4x4 before = GizmoRecorder::matrix();
    // Replaces the matrix rather than multiplying it, since the position is already in world
    // space.
    GizmoRecorder::SetMatrix(engine::Matrix4x4::TRS(positionWS, rotation, Vector3::one));
    Vector3 previous = pointAt(0);
    for (int k = 1; k <= n; ++k) {
        const Vector3 next = pointAt(k);
        GizmoRecorder::DrawLine(previous, next);
        previous = next;
    }
    GizmoRecorder::SetMatrix(before);
}

engine::Mesh* GizmoExtensions::GetMeshOfGameObject(const engine::GameObject* object) {
    if (!engine::IsAlive(object)) return nullptr;
    std::vector<engine::MeshFilter*> filters;
    object->GetComponentsInChildren(filters, false);
    if (filters.empty()) return nullptr;
    std::vector<engine::CombineInstance> instances;
    for (engine::MeshFilter* filter : filters) {
        engine::Mesh* mesh = filter->sharedMesh();
        if (mesh == nullptr) continue;
        // An instance names one sub-mesh, so a mesh with several needs an entry for each.
        for (int subMesh = 0; subMesh < mesh->subMeshCount(); ++subMesh)
            instances.push_back({mesh, subMesh, filter->transform()->localToWorldMatrix()});
    }
    engine::Mesh* combined = engine::Mesh::Create(object->name + " (gizmo)");
    combined->CombineMeshes(instances, true, true);
    return combined;
}

void GizmoExtensions::DrawMeshOfGameObject(const engine::GameObject* object, const Vector3& position) {
    engine::Mesh* mesh = GetMeshOfGameObject(object);
    if (mesh == nullptr) return;
    // The vertices already carry world positions, so a shift is enough: an object at x = 5 drawn
    // at x = 8 moves by 3 and keeps its rotation.
    if (mesh->vertexCount() > 0)
        GizmoRecorder::DrawMesh(*mesh, position - object->transform()->position(),
                                engine::Quaternion::identity);
    // Reached for an empty mesh too, so each call frees the mesh it made.
    engine::Object::DestroyImmediate(mesh);
}

engine::Mesh* GizmoExtensions::GetMeshOfSkinnedGameObject(const engine::GameObject* object) {
    if (!engine::IsAlive(object)) return nullptr;
    std::vector<engine::SkinnedMeshRenderer*> renderers;
    object->GetComponentsInChildren(renderers, false);
    engine::Mesh* best = nullptr;
    for (const engine::SkinnedMeshRenderer* renderer : renderers) {
        engine::Mesh* mesh = renderer->sharedMesh.Get();
        if (mesh == nullptr) continue;
        if (best == nullptr || mesh->vertexCount() > best->vertexCount()) best = mesh;
    }
    return best;
}

void GizmoExtensions::DrawSkinnedMesh(const engine::GameObject* object, const Vector3& position,
                                      const engine::Quaternion& rotation) {
    const engine::Mesh* mesh = GetMeshOfSkinnedGameObject(object);
    if (mesh == nullptr || mesh->vertexCount() == 0) return;
    // The right-hand rotation applies first, so the fixed quarter turn happens before the caller's
    // rotation.
    GizmoRecorder::DrawMesh(*mesh, position,
                            rotation * engine::Quaternion::AngleAxis(90.0f, Vector3(-1, 0, 0)));
}

void GizmoExtensions::DrawNavAudioGizmos(const engine::Matrix4x4& gizmoMatrix,
                                         NavFace::NavAudioType navAudioType) {
    const GizmoRecorder::Scope keep;
    GizmoRecorder::SetColor(ColorUtil::GetColor(static_cast<int>(navAudioType)));
    // Must follow SetColor, which would overwrite the alpha.
    SetGizmoAlpha(kNavAudioMarkerAlpha);
    GizmoRecorder::SetMatrix(gizmoMatrix);
    // The lift is half the height, so the box spans 0 to 0.25 and rests on the face.
    GizmoRecorder::DrawCube(Vector3::up * kNavAudioMarkerLift, kNavAudioMarkerSize);
}

void GizmoExtensions::DrawCubeUnder(const engine::Matrix4x4& localToWorld, const Vector3& size) {
    const GizmoRecorder::Scope keep;
    GizmoRecorder::SetMatrix(GizmoRecorder::matrix() * localToWorld);
    GizmoRecorder::DrawCube(Vector3::zero, size);
}
