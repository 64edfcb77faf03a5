#pragma once
// AIWalkToDestinationBehaviour: walks the character to a face. A destination starts a path search from
// the end of the step the character is on and queues the path on the locomotion; the behaviour runs
// until the character stands on its destination. With a bookmark set, a destination plays the bookmark
// instead (once) and the character stays where it is.

#include "engine/core/object.h"
#include "game/characters/ai_behaviour.h"
#include "game/characters/base_character_locomotion.h"
#include "game/logic/bookmark.h"

class NavFace;

class AIWalkToDestinationBehaviour : public AIBehaviour {
  public:
    engine::Ref<BaseCharacterLocomotion> charLoco;
    bool playBookmark = false;
    engine::Ref<GameLogic::Bookmark> bookmark;

    /// Starts Finished.
    AIWalkToDestinationBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion);

    /// Ignored for no face, a disabled face, the locomotion's own destination or an unreachable face, and
    /// before the character stands anywhere.
    virtual void SetDestination(NavFace* destination);
    void StartPlaySequencer(GameLogic::Bookmark* toPlay);
    void StopPlaySequencer();
    /// True without a bookmark.
    bool CheckIfBookmarkHasFinishedPlaying() const;

    /// Finishes once the character stands on its destination and the bookmark has played.
    void Update() override;
    /// Walks on from where the teleport left the character, then finishes.
    void OnTeleported() override;
    const char* TypeName() const override { return "AIWalkToDestinationBehaviour"; }
};
