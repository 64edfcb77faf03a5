/*
 * Extends the walker's start step by re-ranking the two command behaviours and adding the pacing
 * one, which this class owns and the root selector receives as a raw pointer.
 */
#include "game/characters/ai_crow_character.h"

AICrowCharacter::AICrowCharacter() = default;
AICrowCharacter::~AICrowCharacter() = default;

void AICrowCharacter::Start() {
    AIWalkerCharacter::Start();
    if (playAnimBehaviour() != nullptr) playAnimBehaviour()->priority = kPlayAnimationPriority;
    if (walkToBehaviour() != nullptr) walkToBehaviour()->priority = kWalkToPriority;
    _crowWalkBehaviour = std::make_unique<AICrowWalkBehaviour>(this);
    _crowWalkBehaviour->priority = kCrowWalkPriority;
    rootBehaviour()->AddBehaviour(_crowWalkBehaviour.get());
}
