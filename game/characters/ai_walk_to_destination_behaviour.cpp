/*
 * Sends a character to a face, or plays a bookmark instead of the walk. SetDestination searches a
 * path and then queues it or starts the bookmark, with status Running in both cases. Update sets
 * Finished once the destination is the current face and no bookmark is still playing.
 * StartPlaySequencer has to come before the SetDestination that should use it.
 */
#include "game/characters/ai_walk_to_destination_behaviour.h"

#include "game/logic/sequencer_service.h"
#include "game/world/nav/a_star_pathfinder.h"
#include "game/world/nav/nav_face.h"

namespace {

/// Normal blockers stop walkers.
constexpr std::int32_t kNormalBlockers = 1;

}  // namespace

AIWalkToDestinationBehaviour::AIWalkToDestinationBehaviour(AICharacter* character,
                                                           BaseCharacterLocomotion* locomotion)
    : AIBehaviour(character), charLoco(locomotion) {}

void AIWalkToDestinationBehaviour::SetDestination(NavFace* destination) {
    BaseCharacterLocomotion* locomotion = charLoco.Get();
    if (locomotion == nullptr || destination == nullptr || !destination->enable) return;
    // A repeated order for the same face ends here, without a new search or a restarted walk.
    if (locomotion->GetDestination() == destination) return;
    // A character not yet placed has nowhere to search from.
    NavFace* start = locomotion->currentStep()->end.face;
    AStarPathfinder* finder = AStarPathfinder::Instance();
    if (start == nullptr || finder == nullptr) return;
    finder->PathFromTo(start, destination, locomotion->navPermissions, kNormalBlockers);
    // With no path found, the status and a walk already queued stay as they were.
    if (finder->lastPath.empty()) return;

    GameLogic::Bookmark* toPlay = playBookmark ? bookmark.Get() : nullptr;
    if (toPlay == nullptr) {
        _status = Status::Running;
        locomotion->QueuePath(finder->lastPath);
        return;
    }
    // The bookmark plays in place of the walk, once, and further taps wait for it.
    if (_status != Status::Finished) return;
    _status = Status::Running;
    if (engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance())
        sequencer->PlayFromBookmark(toPlay);
}

void AIWalkToDestinationBehaviour::StartPlaySequencer(GameLogic::Bookmark* toPlay) {
    bookmark = engine::Ref<GameLogic::Bookmark>(toPlay);
    playBookmark = true;
}

void AIWalkToDestinationBehaviour::StopPlaySequencer() {
    bookmark = engine::Ref<GameLogic::Bookmark>();
    playBookmark = false;
}

bool AIWalkToDestinationBehaviour::CheckIfBookmarkHasFinishedPlaying() const {
    const GameLogic::Bookmark* played = bookmark.Get();
    // No bookmark counts as finished, so a plain walk ends on arrival alone.
    return played == nullptr || played->HasFinishedPlaying();
}

void AIWalkToDestinationBehaviour::Update() {
    const BaseCharacterLocomotion* locomotion = charLoco.Get();
    if (locomotion == nullptr) return;
    if (locomotion->GetDestination() != locomotion->currentFace() || !CheckIfBookmarkHasFinishedPlaying())
        return;
    _status = Status::Finished;
    // Disarms the bookmark after its play, so the next SetDestination walks again.
    if (playBookmark) StopPlaySequencer();
}

// SetDestination is virtual, so a derived behaviour's own version is the one called here.
void AIWalkToDestinationBehaviour::OnTeleported() {
    if (BaseCharacterLocomotion* locomotion = charLoco.Get())
        SetDestination(locomotion->currentStep()->end.face);
    // Written last, because the call above may have set Running.
    _status = Status::Finished;
}
