/*
 * Keeps a pole seated on a navigation face and, while it is dragged, moves it one face towards a
 * target point on screen. LateUpdate drives everything: it sets up once, re-seats a resting pole,
 * or picks a step, advances it and stops at its end. The current locomotion step is the shared
 * state, where an empty start face means the pole has no place and an empty end face means no move
 * is under way.
 */
#include "game/characters/totem_pole.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/character_locomotion_util.h"
#include "game/foundation/util/camera_util.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_graph_queries.h"
#include "game/world/nav/nav_service.h"

namespace {

constexpr float kStepCubeSize = 0.2f;
/// How far around the standing face the pole looks for its next face.
constexpr std::int32_t kSearchRadius = 1;

// Depth is left out, so a face counts as near when it looks near. The square root is unnecessary
// because squared distances sort the same way.
float ScreenSqrDistance(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

void TotemPole::LateUpdate() {
    if (_firstUpdate) {
        // Cleared before set-up, so set-up is not tried again even if it finds no face to stand
        // on.
        _firstUpdate = false;
        SetUp();
    }
    LocoStep* step = currentStep();
    if (step->start.face == nullptr) return;
    if (!_dragged) {
        PlaceOn(step->start.face);
        return;
    }
    CalculateNextStep();
    // A dragged pole with no better neighbour stays where it was last placed.
    if (step->end.face == nullptr) return;
    // Speed counts steps per second: at speed 4 and a frame of 0.05 s progress grows by 0.2, so a
    // step takes about five frames. The cap discards any overshoot.
    step->SetProgress(std::min(1.0f, step->progress + speed * engine::Time::deltaTime()));
    transform()->SetPosition(step->GetCurrentWorldPosition() + GetDepthOffsetFromFace(step->start.face));
    if (step->progress >= 1.0f) Stop();
}

void TotemPole::SetUp() {
    if (const NavService* service = NavService::Instance().Get())
        Teleport(service->GetNavClosestToWorldPoint(transform()->position()));
    std::vector<BaseCharacterLocomotion*> characters;
    engine::FindObjectsOfType(characters);
    _allCharacters.clear();
    for (BaseCharacterLocomotion* character : characters)
        if (character != this) _allCharacters.emplace_back(character);
    _connectedFaces.reserve(8);
}

void TotemPole::Teleport(NavFace* face) {
    if (face == nullptr) return;
    // A resting step has no direction of travel, so the first edge serves as its start edge, or
    // none if the face has no edges. The empty end face tells LateUpdate that nothing is moving.
    NavEdge* edge = face->EdgeCount() > 0 ? face->Edge(0) : nullptr;
    currentStep()->SetStep(face, edge, nullptr, nullptr, 0.0f, 0.5f);
    PlaceOn(face);
}

void TotemPole::PlaceOn(const NavFace* face) {
    transform()->SetPositionAndRotation(face->worldPosition + GetDepthOffsetFromFace(face),
                                        face->worldRotation);
}

engine::Vector3 TotemPole::GetDepthOffsetFromFace(const NavFace* face) {
    return CharacterLocomotionUtil::CalculatePositionOffsetFromDepthOffset(
        CharacterLocomotionUtil::CalculateDepthOffsetOfFace(face, true, nullptr));
}

bool TotemPole::IsAnyCharacterOnNavFace(const NavFace* face) const {
    return std::any_of(_allCharacters.begin(), _allCharacters.end(),
                       [&](const engine::Ref<BaseCharacterLocomotion>& ref) {
                           const BaseCharacterLocomotion* character = ref.Get();
                           // The reference may have become empty since the list was gathered,
                           // hence the null test first.
                           return character != nullptr && character->currentFace() == face;
                       });
}

void TotemPole::CalculateNextStep() {
    const NavService* service = NavService::Instance().Get();
    LocoStep* step = currentStep();
    // The search starts from the face the step currently counts as occupied, which need not be its
    // start face.
    NavFace* current = step->currentFace();
    const engine::Camera* camera = CameraUtil::GetCamera();
    if (service == nullptr || current == nullptr || camera == nullptr) return;

    _connectedFaces.clear();
    NavGraphQueries::AppendConnectedFaces(*service, current, kSearchRadius, navPermissions, _connectedFaces,
                                          kTotemBlockerType);
    // Starting from the current face's own distance means a neighbour must be strictly nearer to
    // win. With the current face 100 pixels from the target (10000 squared), a neighbour at 80
    // (6400) is taken and one at 120 (14400) is not.
    float bestDistance =
        ScreenSqrDistance(camera->WorldToScreenPoint(current->worldPosition), _targetScreenPos);
    NavFace* best = nullptr;
    for (NavFace* face : _connectedFaces) {
        if (IsAnyCharacterOnNavFace(face) || face->navFaceType != NavFace::NavFaceType::Flat) continue;
        const float distance =
            ScreenSqrDistance(camera->WorldToScreenPoint(face->worldPosition), _targetScreenPos);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = face;
        }
    }
    // This runs on every dragged frame, so choosing the step's own end face again must not restart
    // the step, and choosing its start face must not turn it back.
    if (best == nullptr || best == step->start.face || best == step->end.face) return;
    const NavEdgeLink* link = service->GetLink(current, best);
    if (link == nullptr) return;
    // A link stores its two edges in no order relative to the travel, so the one lying on the
    // current face is taken as the exit and the other as the entry.
    NavEdge* fromEdge = link->a->navFace == current ? link->a : link->b;
    NavEdge* toEdge = fromEdge == link->a ? link->b : link->a;
    step->SetStep(current, fromEdge, best, toEdge, 0.0f, 0.5f);
}

void TotemPole::Stop() {
    // Teleporting replaces the finished step with a resting one and snaps the pole to the face.
    // Clearing the flag then keeps it there until a drag is set again.
    Teleport(currentStep()->currentFace());
    _dragged = false;
}

void TotemPole::OnDrawGizmos() const {
    const engine::Vector3 up = transform()->up();
    auto drawFace = [&](const NavFace* face, const engine::Color& colour) {
        // At rest the end face is empty, so only the green start marker appears.
        if (face == nullptr) return;
        engine::GizmoRecorder::SetColor(colour);
        engine::GizmoRecorder::DrawLine(face->worldPosition, face->worldPosition + up);
        engine::GizmoRecorder::DrawCube(face->worldPosition, engine::Vector3::one * kStepCubeSize);
    };
    drawFace(currentStep()->end.face, engine::Color::blue);
    drawFace(currentStep()->start.face, engine::Color::green);
}

void TotemPole::RegisterType(engine::TypeBuilder<TotemPole>& builder) {
    builder.Field("speed", &TotemPole::speed);
}
