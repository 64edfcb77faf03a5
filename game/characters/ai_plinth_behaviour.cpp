/*
 * Makes a walker kneel by dropping its queued path and then firing the trigger, so that no walk
 * goes on under the kneeling animation. Without a suitable locomotion Kneel returns before the
 * status changes.
 */
#include "game/characters/ai_plinth_behaviour.h"

#include "game/characters/character_mecanim_utility.h"

AIPlinthBehaviour::AIPlinthBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion)
    : AIBehaviour(character), _charLoco(dynamic_cast<SubtractedCharacterLocomotion*>(locomotion)) {}

void AIPlinthBehaviour::Kneel() {
    SubtractedCharacterLocomotion* locomotion = _charLoco.Get();
    if (locomotion == nullptr) return;
    _status = Status::Running;
    locomotion->ClearPath();
    CharacterMecanimUtility::SetAnimTrigger(locomotion->characterAnimator.Get(),
                                            CharacterMecanimUtility::plinthKneel);
}
