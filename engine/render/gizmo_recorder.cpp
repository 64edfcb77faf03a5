/*
 * Appends each drawing call to a list for its kind, stamping it with the matrix in force and,
 * except for icons, the colour. Changing either later leaves earlier entries as they were. All
 * state sits in one Recording reached through R, which every method shares.
 */
#include "engine/render/gizmo_recorder.h"

#include "engine/core/engine.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

struct Recording {
    engine::Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Matrix4x4 matrix = engine::Matrix4x4::identity;
    std::vector<GizmoLine> lines;
    std::vector<GizmoMesh> meshes;
    std::vector<GizmoSphere> spheres;
    std::vector<GizmoBox> boxes;
    std::vector<GizmoIcon> icons;
};

// Built on first use, when the reset hook is also added, once.
Recording& R() {
    static Recording recording;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Engine::AddResetHook([] { GizmoRecorder::Clear(); });
    }
    return recording;
}

}  // namespace

engine::Color GizmoRecorder::color() {
    return R().colour;
}
void GizmoRecorder::SetColor(const engine::Color& colour) {
    R().colour = colour;
}
// Refers to the live matrix, so a later SetMatrix shows through it; copy it to keep the old value,
// as Scope does.
const engine::Matrix4x4& GizmoRecorder::matrix() {
    return R().matrix;
}
void GizmoRecorder::SetMatrix(const engine::Matrix4x4& matrix) {
    R().matrix = matrix;
}

void GizmoRecorder::DrawLine(const engine::Vector3& from, const engine::Vector3& to) {
    Recording& r = R();
    r.lines.push_back({r.matrix.MultiplyPoint3x4(from), r.matrix.MultiplyPoint3x4(to), r.colour});
}

void GizmoRecorder::DrawRay(const engine::Vector3& from, const engine::Vector3& direction) {
    // The end is found before the matrix applies, so the matrix turns and scales the direction
    // too.
    DrawLine(from, from + direction);
}

void GizmoRecorder::DrawSphere(const engine::Vector3& centre, float radius) {
    Recording& r = R();
    // Only the centre goes through the matrix; the radius is stored as given.
    r.spheres.push_back({r.matrix.MultiplyPoint3x4(centre), radius, r.colour, false});
}

void GizmoRecorder::DrawWireSphere(const engine::Vector3& centre, float radius) {
    Recording& r = R();
    r.spheres.push_back({r.matrix.MultiplyPoint3x4(centre), radius, r.colour, true});
}

void GizmoRecorder::DrawCube(const engine::Vector3& centre, const engine::Vector3& size) {
    Recording& r = R();
    // Unlike a sphere, a box keeps the matrix beside its untransformed centre and size, so
    // rotation and uneven scale are not lost.
    r.boxes.push_back({r.matrix, centre, size, r.colour, false});
}

void GizmoRecorder::DrawWireCube(const engine::Vector3& centre, const engine::Vector3& size) {
    Recording& r = R();
    r.boxes.push_back({r.matrix, centre, size, r.colour, true});
}

void GizmoRecorder::DrawMesh(const engine::Mesh& mesh, const engine::Vector3& position,
                             const engine::Quaternion& rotation) {
    Recording& r = R();
    // The mesh's own placement applies first and the recorder's matrix after it.
    r.meshes.push_back({mesh.vertexCount(),
                        r.matrix * engine::Matrix4x4::TRS(position, rotation, engine::Vector3::one),
                        r.colour});
}

void GizmoRecorder::DrawIcon(const engine::Vector3& position, std::string_view name, bool allowScaling) {
    Recording& r = R();
    r.icons.push_back({r.matrix.MultiplyPoint3x4(position), std::string(name), allowScaling});
}

// This and the lists below are live: further drawing may move their elements, and Clear empties
// them.
const std::vector<GizmoLine>& GizmoRecorder::lines() {
    return R().lines;
}
const std::vector<GizmoMesh>& GizmoRecorder::meshes() {
    return R().meshes;
}
const std::vector<GizmoSphere>& GizmoRecorder::spheres() {
    return R().spheres;
}
const std::vector<GizmoBox>& GizmoRecorder::boxes() {
    return R().boxes;
}
const std::vector<GizmoIcon>& GizmoRecorder::icons() {
    return R().icons;
}

void GizmoRecorder::Clear() {
    Recording& r = R();
    r.colour = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    r.matrix = engine::Matrix4x4::identity;
    r.lines.clear();
    r.meshes.clear();
    r.spheres.clear();
    r.boxes.clear();
    r.icons.clear();
}

}  // namespace engine
