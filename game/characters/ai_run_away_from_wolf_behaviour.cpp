/*
 * Steers a character away from a nearby wolf, one face per order. Update asks FindWolfChasingMe
 * for a wolf, lets DirectionToWolf turn it into a direction, and gives the opposite direction to
 * FindRunawayFace, whose face goes to NavigateTo. The steps share the path finder: DirectionToWolf
 * may read the path left by the wolf search, so no other search may come between the two.
 */
#include "game/characters/ai_run_away_from_wolf_behaviour.h"

#include "engine/core/object_search.h"
#include "engine/math/mathf.h"
#include "game/characters/ai_wolf_character.h"
#include "game/characters/ai_wolf_scared_character.h"
#include "game/characters/character_locomotion.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

AIRunAwayFromWolfBehaviour::AIRunAwayFromWolfBehaviour(AIWolfScaredCharacter* character,
                                                       CharacterLocomotion* locomotion)
    : AIBehaviour(character), _scaredCharacter(character), _characterLocomotion(locomotion) {
    // Nothing in this class sets Finished, so CHILLING and RUNNINGAWAY are told apart by
    // _currentState and not by the status.
    _status = Status::Running;
    std::vector<AIWolfCharacter*> found;
    engine::FindObjectsOfType(found);
    // The list is filled only here, so it holds the wolves present when this object is made.
    // References that give null later are skipped by the search.
    for (AIWolfCharacter* wolf : found) _wolves.emplace_back(wolf);
}

void AIRunAwayFromWolfBehaviour::SetState(State newState) {
    if (newState != _currentState) _currentState = newState;
}

void AIRunAwayFromWolfBehaviour::Update() {
    AIWolfScaredCharacter* character = _scaredCharacter.Get();
    const CharacterLocomotion* locomotion = _characterLocomotion.Get();
    if (character == nullptr || locomotion == nullptr) return;
    const AIWolfCharacter* wolf = FindWolfChasingMe();
    if (_currentState == State::CHILLING) {
        // This tick only changes the state. The first order to walk comes on the next Update, if a
        // wolf is still found then.
        if (wolf != nullptr) SetState(State::RUNNINGAWAY);
        return;
    }
    if (wolf == nullptr) {
        SetState(State::CHILLING);
        return;
    }
    const NavFace* face = locomotion->currentFace();
    // No null test is needed for the wolf's locomotion or for the two faces: FindWolfChasingMe
    // returns a wolf only after checking them.
    const NavFace* wolfFace = wolf->baseCharLocomotion->currentFace();
    // A zero direction stays zero when negated, and FindRunawayFace answers it with no face, so no
    // order is given on that tick.
    if (NavFace* away = FindRunawayFace(face, -DirectionToWolf(face, wolfFace))) character->NavigateTo(away);
}

AIWolfCharacter* AIRunAwayFromWolfBehaviour::FindWolfChasingMe() const {
    const AIWolfScaredCharacter* character = _scaredCharacter.Get();
    const CharacterLocomotion* locomotion = _characterLocomotion.Get();
    AStarPathfinder* finder = AStarPathfinder::Instance();
    const engine::Ref<NavService> service = NavService::Instance();
    NavFace* face = locomotion != nullptr ? locomotion->currentFace() : nullptr;
    if (character == nullptr || face == nullptr || finder == nullptr || !service) return nullptr;
    // Adds one bit to the character's own permissions for this search only. With permissions 3 the
    // search runs with 3 | 16 = 19, and the locomotion keeps 3.
    const std::int32_t permissions = locomotion->navPermissions | kIgnoreBlockersPermission;
    for (const engine::Ref<AIWolfCharacter>& candidate : _wolves) {
        AIWolfCharacter* wolf = candidate.Get();
        const BaseCharacterLocomotion* wolfLocomotion =
            wolf != nullptr ? wolf->baseCharLocomotion.Get() : nullptr;
        NavFace* wolfFace = wolfLocomotion != nullptr ? wolfLocomotion->currentFace() : nullptr;
        if (wolfFace == nullptr) continue;
        finder->PathFromTo(face, wolfFace, permissions, kPathBlockerType);
        const auto steps = static_cast<int>(finder->lastPath.size());
        // An empty path says nothing about distance, so a direct link between the faces decides
        // instead. Otherwise, with distanceBeforePoo at 4, a path of 3 steps counts as chased and
        // one of 4 does not.
        if (steps == 0 ? service->GetLink(face, wolfFace) != nullptr
                       : steps <= character->distanceBeforePoo - 1)
            return wolf;
    }
    return nullptr;
}

engine::Vector3 AIRunAwayFromWolfBehaviour::DirectionToWolf(const NavFace* face,
                                                            const NavFace* wolfFace) const {
    const engine::Ref<NavService> service = NavService::Instance();
    if (face == nullptr || !service) return engine::Vector3::zero;
    const NavEdge* toward = nullptr;
    for (int i = 0; i < face->EdgeCount() && toward == nullptr; ++i) {
        const NavEdge* edge = face->Edge(i);
        // An edge that touches the wolf's face is not enough: the service must also hold a link
        // between the two edges. The outer loop ends at the first edge that has one.
        for (const NavEdge* linked : edge->connectedEdges)
            if (linked->navFace == wolfFace && service->GetLink(edge, linked) != nullptr) toward = edge;
    }
    if (toward == nullptr) {
        // Else the way the path toward the wolf leaves this face.
        const AStarPathfinder* finder = AStarPathfinder::Instance();
        if (finder == nullptr || finder->lastPath.empty()) return engine::Vector3::zero;
        toward = finder->lastPath.front().originEdge;
    }
    // Drops the part along the face's up, so the result can be compared with edge directions. With
    // up (0,1,0), an offset of (0.5,0.2,0) becomes (0.5,0,0).
    return engine::Vector3::ProjectOnPlane(toward->worldPosition - face->worldPosition, face->worldUp);
}

NavFace* AIRunAwayFromWolfBehaviour::FindRunawayFace(const NavFace* currentFace,
                                                     engine::Vector3 runningDirection) {
    if (currentFace == nullptr) return nullptr;
    if (engine::Mathf::Approximately(runningDirection.magnitude(), 0.0f)) return nullptr;
    const engine::Vector3 d = runningDirection.normalized();
    const engine::Vector3 up = currentFace->worldUp;
    // Straight away, the first side, the other side; never back toward the wolf.
    NavFace* candidates[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < currentFace->EdgeCount(); ++i) {
        const NavEdge* edge = currentFace->Edge(i);
        // An edge without connections leads nowhere, and front() below needs at least one.
        if (edge == nullptr || edge->connectedEdges.empty()) continue;
        NavFace* beyond = edge->connectedEdges.front()->navFace;
        const engine::Vector3 f = edge->worldForward;
        int slot = -1;
        // The dot product is about 1 only when the edge points the same way as d, both being of
        // unit length. An edge at 45 degrees gives about 0.71 here and about 0.71 either way in
        // the side test, so it gets no slot.
        if (engine::Mathf::Approximately(engine::Vector3::Dot(d, f), 1.0f)) {
            slot = 0;
        } else {
            // With up (0,1,0) and d (0,0,1), an edge facing (1,0,0) gives -1 and takes slot 1, and
            // one facing (-1,0,0) gives 1 and takes slot 2. One facing (0,0,-1), back toward the
            // wolf, gives 0 and is left out.
            const float side = engine::Vector3::Dot(engine::Vector3::Cross(f, d), up);
            if (engine::Mathf::Approximately(side, -1.0f))
                slot = 1;
            else if (engine::Mathf::Approximately(side, 1.0f))
                slot = 2;
        }
        // The first edge to fill a slot keeps it, so edge order settles ties.
        if (slot < 0 || candidates[slot] != nullptr) continue;
        candidates[slot] = beyond;
        // Slot 0 is preferred over both sides, so the remaining edges cannot change the answer.
        if (slot == 0) break;
    }
    for (NavFace* candidate : candidates)
        if (candidate != nullptr) return candidate;
    return nullptr;
}
