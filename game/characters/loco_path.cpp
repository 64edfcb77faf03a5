/*
 * Holds a list of path steps and an index to the one being walked, and turns each step into a plan
 * that WriteTo puts into a LocoStep. Begin loads a path, Advance moves to the next step and plans
 * it, and the queries look at the current or coming step without moving the index. Faces belonging
 * to doors get special plans that start or end at an edge; other steps run normally from edge to
 * edge.
 */
#include "game/characters/loco_path.h"

#include <algorithm>

#include "game/mechanisms/objects/door.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

namespace {

using StepType = LocoStep::LocoStepType;

// Without a navigation service no face counts as a door, so steps are planned as ordinary ones.
bool OnDoor(const NavFace* face) {
    const engine::Ref<NavService> service = NavService::Instance();
    return service.Get() != nullptr && service->IsNavFaceOnDoor(face);
}

NavFace* FaceOf(const NavEdge* edge) {
    return edge != nullptr ? edge->navFace : nullptr;
}

}  // namespace

void LocoPath::Plan::WriteTo(LocoStep& step) const {
    // Only the door types need to pass their type on; both calls share the same timing arguments.
    if (type == StepType::Normal)
        step.SetStep(startFace, startEdge, endFace, endEdge, 0.0f, 0.5f);
    else
        step.SetStepToNavEdge(startFace, startEdge, endFace, endEdge, 0.0f, 0.5f, type);
}

void LocoPath::Clear() {
    _steps.clear();
    _index = 0;
}

// Steps are appended, so any left from before would be walked first; Clear empties the list. The
// index starts at -1 because Advance increments it before reading, which makes step 0 the first.
void LocoPath::Begin(const std::vector<PathStep>& newPath) {
    _steps.insert(_steps.end(), newPath.begin(), newPath.end());
    _index = -1;
}

void LocoPath::ReplaceAfterCurrent(const std::vector<PathStep>& newPath) {
    // Everything up to and including the current step stays: at index 1, steps 0 and 1 are kept.
    // At -1 nothing has begun and the whole list is replaced.
    const std::size_t keep = static_cast<std::size_t>(std::max(_index + 1, 0));
    if (_steps.size() > keep) _steps.erase(_steps.begin() + static_cast<std::ptrdiff_t>(keep), _steps.end());
    _steps.insert(_steps.end(), newPath.begin(), newPath.end());
}

void LocoPath::RemoveStepsNotInProgress() {
    // A single step is kept even if it has not been started yet.
    if (_steps.size() < 2) return;
    const std::size_t keep = static_cast<std::size_t>(std::max(_index + 1, 0));
    if (_steps.size() > keep) _steps.erase(_steps.begin() + static_cast<std::ptrdiff_t>(keep), _steps.end());
}

void LocoPath::RemoveLast() {
    // The index is not adjusted, so it can end up past the list; the queries check its range for
    // that reason.
    if (!_steps.empty()) _steps.pop_back();
}

NavFace* LocoPath::Destination(NavFace* currentFace) const {
    if (_steps.empty()) return currentFace;
    // Null when the last step has no destination edge; currentFace is the answer only for an empty
    // path.
    return FaceOf(_steps.back().destinationEdge);
}

const LocoPath::PathStep* LocoPath::Next() const {
    const int next = _index + 1;
    if (next < 0 || next >= static_cast<int>(_steps.size())) return nullptr;
    return &_steps[static_cast<std::size_t>(next)];
}

bool LocoPath::FutureStepDestinationIsDoor(bool moving) const {
    const int count = static_cast<int>(_steps.size());
    // A next step must exist: with three steps, index 1 still has step 2 ahead, while index 2 has
    // none.
    if (count < 2 || _index > count - 2 || _index + 1 < 0 || !moving) return false;
    return OnDoor(FaceOf(_steps[static_cast<std::size_t>(_index + 1)].destinationEdge));
}

bool LocoPath::CurrentStepDestIsFace(const NavFace* face, bool moving) const {
    if (!moving || _index < 0 || _index >= static_cast<int>(_steps.size())) return false;
    const NavEdge* dest = _steps[static_cast<std::size_t>(_index)].destinationEdge;
    return dest != nullptr && dest->navFace == face;
}

bool LocoPath::FutureStepOriginIsFace(const NavFace* face, bool moving) const {
    const int count = static_cast<int>(_steps.size());
    if (count < 2 || _index >= count - 2 || _index + 1 < 0 || !moving) return false;
    const NavEdge* origin = _steps[static_cast<std::size_t>(_index + 1)].originEdge;
    return origin != nullptr && origin->navFace == face;
}

LocoPath::Plan LocoPath::Advance(DoorExitEnd doorExitEnd) {
    Plan plan;
    // Moves on even when the path is used up; the plan then goes back with its default values.
    ++_index;
    if (_index < 0 || _index >= static_cast<int>(_steps.size())) return plan;

    NavEdge* origin = _steps[static_cast<std::size_t>(_index)].originEdge;
    NavEdge* dest = _steps[static_cast<std::size_t>(_index)].destinationEdge;
    plan.startFace = FaceOf(origin);
    plan.endFace = FaceOf(dest);
    // Stop is the answer of every early return below; only a step that passes all the checks
    // becomes Walk.
    plan.kind = Plan::Kind::Stop;
    // A path step without its edges cannot be walked.
    if (plan.startFace == nullptr || plan.endFace == nullptr) return plan;

    // The destination is tested first, so a step from one door face to another is planned as
    // entering a door.
    if (OnDoor(plan.endFace)) {
        // The service can be used unchecked here, because OnDoor returns true only when it exists.
        const Door* door = NavService::Instance()->GetDoorFromNavFace(plan.endFace);
        // Doors are entered from the front only.
        if (door != nullptr && dest != door->doorFrontEdge()) return plan;
        // The character walks through the door face to its far edge, where the door takes over; a path
        // going on beyond it is cut there.
        plan.startEdge = origin;
        plan.endEdge = dest->GetOppositeEdge();
        plan.type = StepType::EndAtEdge;
        // The path is not empty here, so the null argument is never returned. The flag is set when
        // the last step leads to a face other than this door's.
        plan.breakFirst = Destination(nullptr) != plan.endFace;
    } else if (OnDoor(plan.startFace)) {
        // Off a door face from its far side.
        plan.startEdge = origin->GetOppositeEdge();
        // The caller chooses whether the walk ends at the door face's own edge or goes on to the
        // edge of the next face.
        plan.endEdge = doorExitEnd == DoorExitEnd::OriginEdge ? origin : dest;
        plan.type = StepType::StartAtEdge;
    } else {
        // The type is left at the plan's default.
        plan.startEdge = origin;
        plan.endEdge = dest;
    }
    plan.kind = Plan::Kind::Walk;
    return plan;
}

float LocoPath::HalfRate(const LocoStep& step) {
    // Only one half of a door step is slowed: an EndAtEdge step gives 1 in its first half and 0.5
    // in its second, and StartAtEdge the reverse.
    const bool halfRate = (step.locoStepType == StepType::StartAtEdge && step.inFirstHalf()) ||
                          (step.locoStepType == StepType::EndAtEdge && !step.inFirstHalf());
    return halfRate ? 0.5f : 1.0f;
}

bool LocoPath::BothFlat(const LocoStep& step) {
    // A step missing either face counts as not flat.
    return step.start.face != nullptr && step.end.face != nullptr &&
           step.start.face->navFaceType == NavFace::NavFaceType::Flat &&
           step.end.face->navFaceType == NavFace::NavFaceType::Flat;
}
