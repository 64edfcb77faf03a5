/*
 * Adds a flight behaviour to the walker's selector at start and takes it off again on destruction;
 * the selector is given a bare pointer, while this class owns the object.
 */
#include "game/characters/ai_wolf_scared_character.h"

#include "game/characters/character_locomotion.h"

AIWolfScaredCharacter::AIWolfScaredCharacter() = default;
AIWolfScaredCharacter::~AIWolfScaredCharacter() {
    // The selector of the base outlives this member: take the behaviour off its list first.
    if (_runawayBehaviour != nullptr && rootBehaviour() != nullptr)
        rootBehaviour()->RemoveBehaviour(_runawayBehaviour.get());
}

void AIWolfScaredCharacter::Start() {
    AIWalkerCharacter::Start();
    if (playAnimBehaviour() != nullptr) playAnimBehaviour()->priority = kPlayAnimationPriority;
    if (walkToBehaviour() != nullptr) walkToBehaviour()->priority = kWalkToPriority;
    // Another kind of locomotion, or none, gives a null cast: the walker keeps its two command
    // priorities but gets no run-away behaviour.
    auto* locomotion = dynamic_cast<CharacterLocomotion*>(baseCharLocomotion.Get());
    if (locomotion == nullptr) return;
    _runawayBehaviour = std::make_unique<AIRunAwayFromWolfBehaviour>(this, locomotion);
    _runawayBehaviour->priority = kRunAwayPriority;
    rootBehaviour()->AddBehaviour(_runawayBehaviour.get());
}

void AIWolfScaredCharacter::RegisterType(engine::TypeBuilder<AIWolfScaredCharacter>& builder) {
    builder.Field("distanceBeforePoo", &AIWolfScaredCharacter::distanceBeforePoo);
}
