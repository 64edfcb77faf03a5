/*
 * Gives a scene object one walkable face that follows its pose. Init makes the face and registers
 * it if there is a navigation service; Update copies a changed pose into it and marks it dirty.
 * The gizmo methods draw from the transform and not from the face, so they need no earlier Start.
 */
#include "game/world/nav/world_face.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_service.h"

namespace {

constexpr engine::Color kFaceGizmoColour{0.9f, 0.9f, 0.9f, 0.5f};
constexpr engine::Color kHighlightGizmoColour{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kSelectedGizmoColour{0.1f, 0.1f, 0.9f, 0.5f};
/// A unit square with no thickness.
constexpr engine::Vector3 kFaceGizmoSize{1.0f, 0.0f, 1.0f};
constexpr float kSelectedGizmoRadius = 0.1f;
constexpr float kSelectedUpLineLength = 1.0f;

}  // namespace

void WorldFace::Start() {
    Init();
}

void WorldFace::Init() {
    engine::Transform* t = transform();
    // A second call replaces the face and destroys the earlier one.
    _navFace = std::make_unique<NavFace>(t->position(), t->rotation(), true, false);
    _navFace->name = gameObject()->name;
    if (NavService* service = NavService::Instance().Get()) service->RegisterNavFace(_navFace.get());
    // The face was just made at this pose, so clearing the flag spares the next Update a needless
    // dirty mark.
    t->hasChanged = false;
}

void WorldFace::Update() {
    engine::Transform* t = transform();
    // Without a face the flag stays set; Init later reads the current pose itself and clears it.
    if (!t->hasChanged || _navFace == nullptr) return;
    _navFace->dirty = true;
    _navFace->worldPosition = t->position();
    _navFace->worldRotation = t->rotation();
    t->hasChanged = false;
}

void WorldFace::OnDrawGizmos() const {
    engine::GizmoRecorder::SetColor(_highlight ? kHighlightGizmoColour : kFaceGizmoColour);
    GizmoExtensions::DrawCubeUnder(transform()->localToWorldMatrix(), kFaceGizmoSize);
}

void WorldFace::OnDrawGizmosSelected() const {
    const engine::Transform* t = transform();
    const engine::Vector3 position = t->position();
    engine::GizmoRecorder::SetColor(kSelectedGizmoColour);
    engine::GizmoRecorder::DrawSphere(position, kSelectedGizmoRadius);
    engine::GizmoRecorder::DrawLine(position, position + t->up() * kSelectedUpLineLength);
}
