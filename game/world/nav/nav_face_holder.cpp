/*
 * Turns a holder object in the scene into one NavFace and keeps that face in step with the
 * object's transform. Enabling makes or revives the face and registers it with the nav service,
 * which gets a raw pointer while the holder keeps ownership. The transform's hasChanged flag
 * carries moves between calls: re-enabling sets it, the per-frame step copies the pose and clears
 * it, and making the face clears it too. The gizmo methods only read this state and draw.
 */
#include "game/world/nav/nav_face_holder.h"

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/character_locomotion_util.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/editor_style.h"
#include "game/devtools/gizmo_extensions.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_holder.h"
#include "game/world/nav/nav_service.h"

namespace {

constexpr engine::Color kHolderGizmoColour{0.1f, 0.1f, 0.1f, 0.3f};
constexpr float kDisabledFaceGizmoAlpha = 0.1f;
constexpr float kHolderGizmoRadius = 0.125f;
constexpr float kHolderUpLineLength = 0.25f;
constexpr float kHolderUpLineAlpha = 0.5f;
constexpr float kDepthPreviewAlpha = 0.9f;

}  // namespace

void NavFaceHolder::OnEnable() {
    if (_navFace == nullptr) {
        MakeFace();
    } else {
        // Re-enabled: the next per-frame step copies wherever the holder stands now.
        transform()->hasChanged = true;
    }
    // The face already has its edges by now, since MakeFace ran above on the first enabling. With
    // no service nothing is registered, and the next attempt comes at the next enabling.
    if (NavService* service = NavService::Instance().Get()) service->RegisterNavFace(_navFace.get());
}

void NavFaceHolder::OnDisable() {
    if (_navFace == nullptr) return;
    if (NavService* service = NavService::Instance().Get()) service->UnRegisterNavFace(_navFace.get());
}

void NavFaceHolder::Update() {
    engine::Transform* t = transform();
    if (!t->hasChanged) return;
    SetHolderFacePositionRotation();
    // Cleared only after the copy, so a holder that stands still costs one flag test per frame.
    t->hasChanged = false;
}

void NavFaceHolder::SetHolderFacePositionRotation() {
    if (_navFace == nullptr) return;
    const engine::Transform* t = transform();
    _navFace->worldPosition = t->position();
    _navFace->worldRotation = t->rotation();
    _navFace->dirty = true;
}

void NavFaceHolder::OnDrawGizmos() const {
    const engine::Transform* t = transform();
    const engine::Vector3 position = t->position();
    engine::GizmoRecorder::SetColor(kHolderGizmoColour);
    // Has to follow SetColor, whose colour brings its own alpha of 0.3; a disabled face drops to
    // 0.1.
    if (_navFace != nullptr && !_navFace->enable) GizmoExtensions::SetGizmoAlpha(kDisabledFaceGizmoAlpha);
    engine::GizmoRecorder::DrawSphere(position, kHolderGizmoRadius);
    GizmoExtensions::SetGizmoAlpha(kHolderUpLineAlpha);
    engine::GizmoRecorder::DrawLine(position, position + t->up() * kHolderUpLineLength);
    if (DebugSettings::NavShowFaceAudioType())
        GizmoExtensions::DrawNavAudioGizmos(engine::GizmoRecorder::matrix() * t->localToWorldMatrix(),
                                            navAudioType);
}

void NavFaceHolder::OnDrawGizmosSelected() const {
    if (!hasManualDepthOffset) return;
    const CharacterLocomotion* character = engine::FindObjectOfType<CharacterLocomotion>();
    if (character == nullptr) return;
    engine::GizmoRecorder::Scope keep;
    engine::GizmoRecorder::SetColor(EditorStyle::Colour::OrangeLink);
    GizmoExtensions::SetGizmoAlpha(kDepthPreviewAlpha);
    GizmoExtensions::DrawMeshOfGameObject(
        character->gameObject(),
        transform()->position() +
            CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(manualDepthOffset));
}

void NavFaceHolder::MakeFace() {
    engine::Transform* t = transform();
    _navFace = std::make_unique<NavFace>(t->position(), t->rotation(), false, offScreen);
    _navFace->navFaceType = navFaceType;
    _navFace->name = gameObject()->name;
    _navFace->hasManualDepthOffset = hasManualDepthOffset;
    _navFace->manualDepthOffset = manualDepthOffset;
    _navFace->navAudioType = navAudioType;
    _navFace->cullUnusedEdges = false;

    std::vector<std::unique_ptr<NavEdge>> edges;
    for (NavEdgeHolder* marker : gameObject()->GetComponentsInChildren<NavEdgeHolder>(false)) {
        // A marker below a nested face holder belongs to that one.
        if (marker->FindFaceHolder() != this) continue;
        marker->Init();
        // TakeEdge moves ownership out of the marker, into this list and later into the face. A
        // marker that yields nothing adds no edge.
        if (std::unique_ptr<NavEdge> edge = marker->TakeEdge()) edges.push_back(std::move(edge));
    }
    _navFace->SetEdges(std::make_unique<NavFace::EdgeContainer>(std::move(edges)));
    // The constructor above already took the current pose, so Update need not copy it again.
    t->hasChanged = false;
}
