/*
 * Runs the wolf's hunt as a state machine: it looks for a character on the watched faces, pauses
 * when alerted, charges, follows up to the face before the character's, and walks to the last
 * valid face once the character is lost. An update runs one state; SetState does the work of
 * entering the next, whose own update comes a turn later. Walks go through the wolf's NavigateTo,
 * while heading and blocker face are written on the wolf, which applies them. Path searches leave
 * their steps in the shared pathfinder, where the states read them.
 */
#include "game/characters/ai_wolf_check_character_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "game/characters/ai_wolf_character.h"
#include "game/characters/character_locomotion.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_graph_queries.h"
#include "game/world/nav/nav_service.h"

namespace {

bool Contains(const std::vector<NavFace*>& faces, const NavFace* face) {
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

}  // namespace

// The characters are collected once, here: one that appears later is not watched, and one
// destroyed later reads as none and is skipped. Wolves are left out, so they do not hunt each
// other or themselves.
AIWolfCheckCharacterBehaviour::AIWolfCheckCharacterBehaviour(AIWolfCharacter* wolf,
                                                             CharacterLocomotion* locomotion)
    : AIBehaviour(wolf), _characterLocomotion(locomotion), _wolfCharacter(wolf) {
    _status = Status::Running;
    std::vector<CharacterLocomotion*> found;
    engine::FindObjectsOfType(found);
    for (CharacterLocomotion* candidate : found)
        if (candidate->gameObject()->GetComponent<AIWolfCharacter>() == nullptr)
            _characters.emplace_back(candidate);
}

void AIWolfCheckCharacterBehaviour::Update() {
    switch (_currentState) {
        case State::LOOKING:
            UpdateLooking();
            break;
        case State::ALERTED:
            UpdateAlerted();
            break;
        case State::CHARGING:
            UpdateCharging();
            break;
        case State::FOLLOWING:
            UpdateFollowing();
            break;
        case State::LOST:
            UpdateLost();
            break;
    }
}

// Entering the current state again does nothing, so particles and the alert timer do not restart.
// The standing geometry shown on ALERTED stays through CHARGING, FOLLOWING and LOST until LOOKING
// brings back the sitting one. LOST and LOOKING leave the speed as it was.
void AIWolfCheckCharacterBehaviour::SetState(State newState) {
    if (newState == _currentState) return;
    _currentState = newState;
    AIWolfCharacter* wolf = _wolfCharacter.Get();
    CharacterLocomotion* locomotion = _characterLocomotion.Get();
    switch (newState) {
        case State::ALERTED:
            _timeInAlerted = 0.0f;
            if (wolf != nullptr) wolf->PlayAlertParticles();
            SetStanding(true);
            break;
        case State::CHARGING:
            if (locomotion != nullptr) locomotion->LinearMoveSpeed = chargeSpeed;
            break;
        case State::FOLLOWING:
            if (const CharacterLocomotion* followed = _followingCharacter.Get();
                followed != nullptr && locomotion != nullptr)
                locomotion->LinearMoveSpeed = followed->LinearMoveSpeed;
            break;
        case State::LOST:
            if (wolf != nullptr) wolf->PlayLostParticles();
            break;
        case State::LOOKING:
            SetStanding(false);
            break;
    }
}

void AIWolfCheckCharacterBehaviour::SetStanding(bool standing) {
    const AIWolfCharacter* wolf = _wolfCharacter.Get();
    if (wolf == nullptr) return;
    engine::Transform* stand = wolf->standGeometry.Get();
    engine::Transform* sit = wolf->sitGeometry.Get();
    // With only one of the two set, switching could hide the only geometry there is, so both are
    // required.
    if (stand == nullptr || sit == nullptr) return;
    sit->gameObject()->SetActive(!standing);
    stand->gameObject()->SetActive(standing);
}

// The order of the list matters: the wolf's own face at index 0, then the line ahead from near to
// far, then the radius faces not yet listed. UpdateLooking takes the first match and the entry
// before it. The list is cleared before the tests, so a wolf without a face watches nothing.
void AIWolfCheckCharacterBehaviour::UpdateCheckFaces() {
    _facesInFront.clear();
    const AIWolfCharacter* wolf = _wolfCharacter.Get();
    const CharacterLocomotion* locomotion = _characterLocomotion.Get();
    NavFace* start = WolfFace();
    if (wolf == nullptr || start == nullptr) return;
    _facesInFront.push_back(start);
    const engine::Ref<NavService> service = NavService::Instance();
    if (!service) return;
    const std::int32_t permissions = locomotion->navPermissions;
    const engine::Vector3 forward = wolf->transform()->forward();
    // The line ahead ends where it runs out or comes back on itself.
    for (const NavFace* face = start;;) {
        NavFace* next = service->GetConnectedFaceInDirection(face, forward, permissions);
        if (next == nullptr || Contains(_facesInFront, next)) break;
        _facesInFront.push_back(next);
        face = next;
    }
    // The radius walk goes into a list of its own: it neither lists nor walks on through faces already
    // in its list, so appending straight to the line would cut the rings short behind the line's faces.
    _radiusScratch.clear();
    NavGraphQueries::AppendConnectedFaces(*service, start, wolf->alernessRadius, permissions, _radiusScratch,
                                          kRadiusBlockerType);
    for (NavFace* face : _radiusScratch)
        if (!Contains(_facesInFront, face)) _facesInFront.push_back(face);
}

// Picks one of four world directions by the larger share. A direction with -0.8 along forward and
// 0.6 along right gives back. A tie goes to the side, and a zero direction gives right.
engine::Vector3 AIWolfCheckCharacterBehaviour::CalculateCanonicalDirection(engine::Vector3 direction) {
    const float alongForward = engine::Vector3::Dot(direction, engine::Vector3::forward);
    const float alongRight = engine::Vector3::Dot(direction, engine::Vector3::right);
    if (std::fabs(alongForward) > std::fabs(alongRight))
        return alongForward > 0.0f ? engine::Vector3::forward : engine::Vector3::back;
    return alongRight < 0.0f ? engine::Vector3::left : engine::Vector3::right;
}

// ---- The states ------------------------------------------------------------------------------------

void AIWolfCheckCharacterBehaviour::UpdateLooking() {
    UpdateCheckFaces();
    AIWolfCharacter* wolf = _wolfCharacter.Get();
    if (wolf == nullptr) return;
    // Faces are the outer loop, so the nearest face in the line wins, whatever order the
    // characters were found in. A character at index 3 puts the blocker on the face at index 2; at
    // index 1 or 0 the target is none.
    for (std::size_t i = 0; i < _facesInFront.size(); ++i) {
        NavFace* face = _facesInFront[i];
        for (const engine::Ref<CharacterLocomotion>& watched : _characters) {
            CharacterLocomotion* character = watched.Get();
            if (character == nullptr || character->currentFace() != face) continue;
            _followingCharacter = watched;
            wolf->characterBeingChased = watched;
            _lastValidCharacterFace = face;
            // The face listed before it, unless that is the wolf's own.
            wolf->currentBlockerTarget = i > 1 ? _facesInFront[i - 1] : nullptr;
            // Stopped at the end of the step in progress, and turned toward the wolf when standing.
            character->ClearPath();
            character->ProgressPath();
            if (!character->isMoving()) {
                // Flattened onto the character's face so that the turn does not tilt it. A wolf
                // straight above or below leaves a zero vector, which gives no direction to turn
                // to.
                const engine::Vector3 toWolf = engine::Vector3::ProjectOnPlane(
                    wolf->transform()->position() - character->transform()->position(), face->worldUp);
                if (toWolf.sqrMagnitude() > 0.0f) character->SetFaceDirection(toWolf.normalized());
            }
            SetState(State::ALERTED);
            return;
        }
    }
}

void AIWolfCheckCharacterBehaviour::UpdateAlerted() {
    // Tested before the time is added, and strictly: with a wait of 1 and updates of 0.25 seconds,
    // the fifth update still sees exactly 1 and the charge begins on the sixth. Where the
    // character is does not matter meanwhile.
    if (_timeInAlerted > waitTimeInAlerted) {
        if (CharacterLocomotion* locomotion = _characterLocomotion.Get())
            locomotion->LinearMoveSpeed = chargeSpeed;
        SetState(State::CHARGING);
        return;
    }
    _timeInAlerted += engine::Time::deltaTime();
}

void AIWolfCheckCharacterBehaviour::UpdateCharging() {
    AIWolfCharacter* wolf = _wolfCharacter.Get();
    NavFace* wolfFace = WolfFace();
    if (wolf == nullptr || wolfFace == nullptr) return;
    if (wolfFace == wolf->currentBlockerTarget) {
        SetState(State::FOLLOWING);
        return;
    }
    const CharacterLocomotion* followed = _followingCharacter.Get();
    NavFace* characterFace = followed != nullptr ? followed->currentFace() : nullptr;
    if (characterFace != nullptr && SearchPath(characterFace)) {
        const std::vector<AStarPathfinder::PathStep>& path = AStarPathfinder::Instance()->lastPath;
        // Next to the character the wolf already stands in its way: its one step would be onto the
        // character's own face, which a walk command refuses while it stands there, for good. (A
        // character right in front leaves no face to mark; one seen in the radius may be marked on a
        // face that is not on the way to it.)
        if (path.size() == 1) {
            SetState(State::FOLLOWING);
            return;
        }
        if (!path.empty()) {
            // Only the first step is ordered and the path is searched anew on a later update, so
            // the charge bends with a character that moves. For a standing one the path shrinks
            // from 3 steps to 2 to 1, which ends the charge above, unless the marked face is
            // reached sooner.
            _lastValidCharacterFace = characterFace;
            WalkTo(path.front().destinationEdge->navFace);
            return;
        }
    }
    const engine::Ref<NavService> service = NavService::Instance();
    const NavEdgeLink* link =
        service && characterFace != nullptr ? service->GetLink(wolfFace, characterFace) : nullptr;
    if (link != nullptr && link->IsPermissionValid(_characterLocomotion->navPermissions)) return;
    // With neither a path nor a usable link, the wolf heads for the last valid face and counts the
    // character as lost. If that face cannot be reached either, the state stays CHARGING.
    if (StepTowardLastValidFace()) SetState(State::LOST);
}

void AIWolfCheckCharacterBehaviour::UpdateFollowing() {
    AIWolfCharacter* wolf = _wolfCharacter.Get();
    NavFace* wolfFace = WolfFace();
    if (wolf == nullptr || wolfFace == nullptr) return;
    // With no target set, the wolf's LateUpdate puts the blocker back on the wolf's own face.
    wolf->currentBlockerTarget = nullptr;
    const CharacterLocomotion* followed = _followingCharacter.Get();
    NavFace* characterFace = followed != nullptr ? followed->currentFace() : nullptr;
    const bool hasPath = characterFace != nullptr && SearchPath(characterFace) &&
                         !AStarPathfinder::Instance()->lastPath.empty();
    const engine::Ref<NavService> service = NavService::Instance();
    const NavEdgeLink* link =
        service && characterFace != nullptr ? service->GetLink(wolfFace, characterFace) : nullptr;
    const bool linkUsable = link != nullptr && link->IsPermissionValid(_characterLocomotion->navPermissions);
    if (!hasPath && !linkUsable) {
        if (_lastValidCharacterFace != nullptr) {
            WalkTo(_lastValidCharacterFace);
            SetState(State::LOST);
        }
        return;
    }
    if (!hasPath) return;
    const std::vector<AStarPathfinder::PathStep>& path = AStarPathfinder::Instance()->lastPath;
    // A walk is ordered only when the character has changed face. The goal is the face before the
    // character's: on a path from A over B to C with the character on C, the last step starts on
    // B. C itself would be refused while the character stands still there.
    if (characterFace != _lastValidCharacterFace) {
        _lastValidCharacterFace = characterFace;
        WalkTo(path.back().originEdge->navFace);
    }
    // Face the way the chase leads, along the nearest world axis.
    const AStarPathfinder::PathStep& first = path.front();
    engine::Vector3 direction =
        first.destinationEdge->navFace->worldPosition - first.originEdge->navFace->worldPosition;
    direction = engine::Vector3::ProjectOnPlane(direction, first.originEdge->worldUp).normalized();
    const engine::Quaternion look =
        engine::Quaternion::LookRotation(CalculateCanonicalDirection(direction), wolfFace->worldUp);
    // Stored relative to the face because AIWolfCharacter::Update multiplies the current face's
    // rotation back in, which on this face gives look again.
    wolf->relativeOrientationToFace = engine::Quaternion::Inverse(wolfFace->worldRotation) * look;
}

// Moves one step at a time until the wolf stands on the last valid face, then forgets the
// character. With no last valid face the step fails, and the wolf returns to watching in this same
// update.
void AIWolfCheckCharacterBehaviour::UpdateLost() {
    AIWolfCharacter* wolf = _wolfCharacter.Get();
    if (wolf == nullptr) return;
    // A last valid face that can no longer be reached would hold the wolf here for good: it goes back to
    // watching from where it stands instead.
    const bool reachable = StepTowardLastValidFace();
    if (reachable && WolfFace() != _lastValidCharacterFace) return;
    _followingCharacter = nullptr;
    _lastValidCharacterFace = nullptr;
    wolf->characterBeingChased = nullptr;
    SetState(State::LOOKING);
}

// ---- Helpers -----------------------------------------------------------------------------------------

NavFace* AIWolfCheckCharacterBehaviour::WolfFace() const {
    const CharacterLocomotion* locomotion = _characterLocomotion.Get();
    return locomotion != nullptr ? locomotion->currentFace() : nullptr;
}

// True means the search reached the destination; the callers read lastPath only then, and still
// have to allow for an empty one.
bool AIWolfCheckCharacterBehaviour::SearchPath(NavFace* destination) const {
    AStarPathfinder* finder = AStarPathfinder::Instance();
    NavFace* start = WolfFace();
    if (finder == nullptr || start == nullptr || destination == nullptr) return false;
    finder->PathFromTo(start, destination, _characterLocomotion->navPermissions, kPathBlockerType);
    return finder->pathToDestination;
}

void AIWolfCheckCharacterBehaviour::WalkTo(NavFace* face) const {
    if (AIWolfCharacter* wolf = _wolfCharacter.Get(); wolf != nullptr && face != nullptr)
        wolf->NavigateTo(face);
}

// True says that the last valid face can be reached, not that a step was ordered: an empty path
// orders none.
bool AIWolfCheckCharacterBehaviour::StepTowardLastValidFace() const {
    if (_lastValidCharacterFace == nullptr || !SearchPath(_lastValidCharacterFace)) return false;
    const std::vector<AStarPathfinder::PathStep>& path = AStarPathfinder::Instance()->lastPath;
    if (!path.empty()) WalkTo(path.front().destinationEdge->navFace);
    return true;
}
