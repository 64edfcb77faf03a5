/*
 * Walks the mother to a face, but replaces a step into a door with a wave while her child lags.
 * SetDestination searches a path and then either queues it on the locomotion or waves. Update runs
 * the base tick and then looks at the step ahead. Both ask ShouldWaitForChild, so a change to that
 * test affects the start of a walk and its course alike.
 */
#include "game/characters/ai_mother_walk_to_destination_behaviour.h"

#include "engine/animation/animation_clip.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/ai_walker_character.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"

namespace {

/// Normal blockers stop walkers.
constexpr std::int32_t kNormalBlockers = 1;

}  // namespace

AIMotherWalkToDestinationBehaviour::AIMotherWalkToDestinationBehaviour(AIWalkerCharacter* character,
                                                                       BaseCharacterLocomotion* locomotion,
                                                                       AIChildCharacter* child,
                                                                       bool enterDoors,
                                                                       engine::AnimationClip* clip)
    : AIWalkToDestinationBehaviour(character, locomotion),
      childCharacter(child),
      myCharacter(character),
      waveClip(clip),
      enterDoorsWithoutChild(enterDoors) {}

bool AIMotherWalkToDestinationBehaviour::ShouldWaitForChild() const {
    const AIChildCharacter* child = childCharacter.Get();
    const AIWalkerCharacter* mother = myCharacter.Get();
    // A child or mother that is gone is no reason to wait, so she walks on alone. The playingWave
    // test keeps Update, which asks on each tick, from starting another wave on top of the one
    // under way.
    if (child == nullptr || mother == nullptr || enterDoorsWithoutChild || mother->playingWave) return false;
    return child->childFollowStatusNew() != AIChildFollowParentBehaviourNew::FollowStatus::Following;
}

void AIMotherWalkToDestinationBehaviour::StartWave() {
    if (AIWalkerCharacter* mother = myCharacter.Get())
        mother->StartCoroutine(mother->StopInputAndPlayAnimation(waveClip.Get()));
}

void AIMotherWalkToDestinationBehaviour::SetDestination(NavFace* destination) {
    BaseCharacterLocomotion* locomotion = charLoco.Get();
    if (locomotion == nullptr || destination == nullptr || !destination->enable) return;
    if (locomotion->GetDestination() == destination) return;
    // The search begins where the step in progress will end, so the new path joins on to that
    // step.
    NavFace* start = locomotion->currentStep()->end.face;
    AStarPathfinder* finder = AStarPathfinder::Instance();
    if (start == nullptr || finder == nullptr) return;
    finder->PathFromTo(start, destination, locomotion->navPermissions, kNormalBlockers);
    // This refers to the shared finder's own list and is not a copy, so it has to be used before
    // another search replaces it.
    const std::vector<AStarPathfinder::PathStep>& path = finder->lastPath;
    if (path.empty()) return;
    // Only a path whose first step is also its last is stopped here. One of three steps with the
    // door at its end is queued, and Update catches the door once it is the next step.
    if (path.size() == 1 && ShouldWaitForChild()) {
        const NavEdge* into = path.front().destinationEdge;
        const NavService* service = NavService::Instance().Get();
        if (into != nullptr && service != nullptr && service->IsNavFaceOnDoor(into->navFace)) {
            StartWave();
            return;
        }
    }
    // Reached only when the path is really queued: the wave above returns without setting Running
    // here.
    _status = Status::Running;
    locomotion->QueuePath(path);
}

void AIMotherWalkToDestinationBehaviour::Update() {
    AIWalkToDestinationBehaviour::Update();
    const BaseCharacterLocomotion* locomotion = charLoco.Get();
    if (locomotion != nullptr && ShouldWaitForChild() && locomotion->FutureStepDestinationIsDoor())
        StartWave();
}
