/*
 * Each tick picks a target face from the parent's step, searches a path to it from the end of the
 * child's own step, and caches a door the parent entered. It then decides whether the two are cut
 * off from each other, which selects either the fallback searches or the status changes of a
 * normal walk. _path carries the result through the tick: each search overwrites it, so the last
 * one run decides what is queued. Derived classes supply the locomotion, the distance measure and
 * the storage of the status.
 */
#include "game/characters/child_follow_behaviour_core.h"

#include "engine/reflect/enum_names.h"
#include "game/characters/ai_walker_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/child_marker_region.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/foundation/util/math_util.h"
#include "game/mechanisms/objects/door.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

using engine::Vector3;

namespace {

/// Normal blockers stop the child as they stop walkers.
constexpr std::int32_t kNormalBlockers = 1;
/// Room for the reachable faces and the marker regions of one tick.
constexpr std::size_t kFaceListCapacity = 100;
constexpr std::size_t kRegionListCapacity = 20;
/// Room for a path across a level.
constexpr std::size_t kFollowPathCapacity = 64;

// Takes the number because Status is protected and out of reach of a free function. The cases must
// stay in step with that enum.
const char* StatusName(std::int32_t value) {
    switch (value) {
        case 0:
            return "Following";
        case 1:
            return "Separated";
        case 2:
            return "Reuniting";
        default:
            return "?";
    }
}

// Null for an empty path and for a final step without an edge, so callers can compare the result
// with a destination directly.
NavFace* LastFace(const std::vector<AStarPathfinder::PathStep>& path) {
    if (path.empty() || path.back().destinationEdge == nullptr) return nullptr;
    return path.back().destinationEdge->navFace;
}

/// The path steps the parent has left; a parent whose locomotion keeps no path has none.
int StepsRemaining(const BaseCharacterLocomotion* locomotion) {
    if (const auto* walking = dynamic_cast<const SubtractedCharacterLocomotion*>(locomotion))
        return walking->pathStepsRemaining();
    if (const auto* stepped = dynamic_cast<const CharacterLocomotion*>(locomotion))
        return stepped->pathStepsRemaining();
    return 0;
}

std::string FaceName(const NavFace* face) {
    return face != nullptr ? face->name : std::string("none");
}

}  // namespace

ChildFollowBehaviourCore::ChildFollowBehaviourCore(AICharacter* character) : AIBehaviour(character) {
    _status = AIBehaviour::Status::Running;
    _connectedFaces.reserve(kFaceListCapacity);
    _visitedFaces.reserve(kFaceListCapacity);
    _childMarkerRegions.reserve(kRegionListCapacity);
    _path.reserve(kFollowPathCapacity);
}

void ChildFollowBehaviourCore::Trace(const std::string& line) const {
    if (!TraceOn()) return;
    if (const AICharacter* child = character()) child->Log(line);
}

void ChildFollowBehaviourCore::ClearDoorReference() {
    if (_doorTraversedByMother != nullptr) Trace("Releasing door: " + FaceName(_doorTraversedByMother));
    _doorTraversedByMother = nullptr;
}

// Update asks for Separated on every tick of a separation. Only the first request gets past this
// test to the trace and the derived class.
void ChildFollowBehaviourCore::MoveToStatus(Status value) {
    if (value == CurrentStatus()) return;
    Trace(std::string("AIChildFollowParent at state: ") + StatusName(static_cast<std::int32_t>(value)));
    ChangeStatus(value);
}

// The return value is the finder's own verdict on arrival, not a sign that _path holds steps. The
// region search relies on the verdict, while the separation test looks at _path itself. Copying
// the steps keeps them independent of the finder's list.
bool ChildFollowBehaviourCore::SearchPath(NavFace* start, NavFace* destination, std::int32_t permissions) {
    _path.clear();
    AStarPathfinder* finder = AStarPathfinder::Instance();
    // No destination, no search: the finder's rules do not cover a missing one.
    if (finder == nullptr || start == nullptr || destination == nullptr) return false;
    finder->PathFromTo(start, destination, permissions, kNormalBlockers);
    _path.assign(finder->lastPath.begin(), finder->lastPath.end());
    return finder->pathToDestination;
}

void ChildFollowBehaviourCore::DropLastStep() {
    if (!_path.empty()) _path.pop_back();
}

void ChildFollowBehaviourCore::Update() {
    BaseCharacterLocomotion* child = ChildLocomotion();
    const AIWalkerCharacter* parent = parentCharacter.Get();
    const BaseCharacterLocomotion* parentLoco =
        parent != nullptr ? parent->baseCharLocomotion.Get() : nullptr;
    NavService* service = NavService::Instance().Get();
    if (child == nullptr || parentLoco == nullptr || service == nullptr) return;

    // This leaves before anything is touched, so the status, the cached door, the path and the
    // head look all stay as the previous tick left them.
    if (PausesOnDoorFaces() && service->IsNavFaceOnDoor(child->currentFace()) &&
        service->IsNavFaceOnDoor(parentLoco->currentFace()))
        return;

    // If the parent steps from A to B while the child stands still on B, the target would be the
    // child's own face. The target then becomes A, the face the parent is leaving, so the child
    // has somewhere to go.
    NavFace* target = parentLoco->currentStep()->end.face;
    if (!child->isMoving() && child->currentFace() == target) target = parentLoco->currentStep()->start.face;
    // The search begins where the child's current step lands, so a new path continues from that
    // step instead of from a face it is already leaving.
    NavFace* start = child->currentStep()->end.face;
    if (target == nullptr || start == nullptr) return;
    const std::int32_t permissions = child->navPermissions;

    SearchPath(start, target, permissions);

    // Only an empty cache is filled. The first door is therefore kept until it is released, even
    // if the parent goes through another one meanwhile.
    if (_doorTraversedByMother == nullptr) {
        const Door* door = service->GetDoorFromNavFace(target);
        if (door != nullptr && door->isAcceptingCharacters) {
            _doorTraversedByMother = target;
            Trace("Caching door: " + FaceName(target));
        }
    }

    // An empty path alone does not mean separation, because the child may already be at the
    // target. Two faces joined by a direct link do not count as separated either.
    const bool separated = target != start && _path.empty() && service->GetLink(start, target) == nullptr;
    if (separated) {
        MoveToStatus(Status::Separated);
        if (_doorTraversedByMother != nullptr) SearchPath(start, _doorTraversedByMother, permissions);
        // A child already on its way to the door is left to get there. Running the fallbacks below
        // would replace that walk with one to another face.
        const bool headingForDoor =
            _doorTraversedByMother != nullptr && child->GetDestination() == _doorTraversedByMother;
        if (_path.empty() && !headingForDoor && !StopFollowing()) {
            bool found = false;
            if (UsesMarkerRegions()) {
                _childMarkerRegions.clear();
                ChildMarkerRegion::GetChildMarkerRegionsForCharacter(parentLoco, _childMarkerRegions);
                // Regions are tried in the order the list gives them, and the first one whose
                // destination can be reached wins. _path then holds the way there.
                for (const ChildMarkerRegion* region : _childMarkerRegions) {
                    NavFace* destination = region->GetFaceWhereChildShouldMove();
                    if (destination == nullptr) continue;
                    if (SearchPath(start, destination, permissions)) {
                        found = true;
                        break;
                    }
                }
                if (!found) _path.clear();
            }
            if (!found) {
                // With no better face GetTargetFace returns null, and the search then just empties
                // _path, so nothing new is queued. A false flag means the face is the parent's
                // own, so the last step is dropped and the child halts one face short of it.
                bool isSeparated = true;
                NavFace* nearer = GetTargetFace(isSeparated);
                SearchPath(start, nearer, permissions);
                if (!isSeparated) DropLastStep();
            }
        }
    } else {
        // The two limits differ so that the status does not flicker. Following is given up only at
        // three steps or more, but regained only at one step or fewer with both standing still. A
        // path of two steps thus leaves Following as Following and Reuniting as Reuniting.
        const bool together = !parentLoco->isMoving() && !child->isMoving() && _path.size() < 2;
        const bool close = _path.size() < 3;
        switch (CurrentStatus()) {
            case Status::Separated:
                MoveToStatus(together ? Status::Following : Status::Reuniting);
                break;
            case Status::Following:
                if (!close) MoveToStatus(Status::Reuniting);
                break;
            case Status::Reuniting:
                if (together) MoveToStatus(Status::Following);
                break;
        }
        // The child stops beside a parent that is about to stand, not on its face.
        if (!_path.empty() && LastFace(_path) == parentLoco->currentStep()->end.face &&
            StepsRemaining(parentLoco) <= 1)
            DropLastStep();
    }

    // Comparing the last face with the current destination avoids queuing the same walk again on
    // every tick. An empty path queues nothing and does not cancel a walk already under way.
    if (!_path.empty() && LastFace(_path) != child->GetDestination()) child->QueuePath(_path);

    if (HeadLookActive()) UpdateHeadlook();
}

NavFace* ChildFollowBehaviourCore::GetTargetFace(bool& isSeparated) {
    isSeparated = true;
    const BaseCharacterLocomotion* child = ChildLocomotion();
    const AIWalkerCharacter* parent = parentCharacter.Get();
    const BaseCharacterLocomotion* parentLoco =
        parent != nullptr ? parent->baseCharLocomotion.Get() : nullptr;
    NavService* service = NavService::Instance().Get();
    if (child == nullptr || parentLoco == nullptr || service == nullptr) return nullptr;
    NavFace* parentFace = parentLoco->currentFace();
    NavFace* start = child->currentStep()->end.face;
    if (parentFace == nullptr || start == nullptr || child->currentFace() == nullptr) return nullptr;

    // The child's own distance is the mark to beat, so a face that brings it no nearer is never
    // chosen.
    float best = DistanceToParentFace(parentFace, child->currentFace());
    NavFace* bestFace = nullptr;
    _connectedFaces.clear();
    _visitedFaces.clear();
    service->GetAllFacesConnectedTo(start, child->navPermissions, _connectedFaces, _visitedFaces);
    for (NavFace* face : _connectedFaces) {
        if (face == parentFace) {
            isSeparated = false;
            return face;
        }
        // The tolerance handicaps candidates against staying put. With the child at 5.0 and a
        // tolerance of 0.5, a face at 4.7 scores 5.2 and is refused, while one at 4.2 scores 4.7
        // and is taken. Between two candidates it cancels out, as both carry it.
        const float distance = DistanceToParentFace(parentFace, face) + _minDistanceTolerance;
        if (distance < best) {
            best = distance;
            bestFace = face;
        }
    }
    return bestFace;
}

void ChildFollowBehaviourCore::UpdateHeadlook() {
    const BaseCharacterLocomotion* child = ChildLocomotion();
    const AIWalkerCharacter* parent = parentCharacter.Get();
    const BaseCharacterLocomotion* parentLoco =
        parent != nullptr ? parent->baseCharLocomotion.Get() : nullptr;
    if (child == nullptr || parentLoco == nullptr) return;
    if (SkipsHeadLookOnLadders() && child->currentFace() != nullptr &&
        child->currentFace()->navFaceType == NavFace::NavFaceType::Ladder)
        return;
    // The offset points from child to parent and uses their current positions within the step, so
    // the head can turn while either is between faces.
    const Vector3 offset = parentLoco->currentStep()->GetCurrentWorldPosition() -
                           child->currentStep()->GetCurrentWorldPosition();
    Vector3 xStep;
    Vector3 zStep;
    MathUtil::GetImpossibleManhattanVectors(offset, Vector3::right, Vector3::forward, xStep, zStep);
    FaceDirection(xStep + zStep);
}
