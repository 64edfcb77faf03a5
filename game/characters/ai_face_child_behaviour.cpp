/*
 * Lets the inherited turn run only while the child's newer follow behaviour reports something
 * other than Following.
 */
#include "game/characters/ai_face_child_behaviour.h"

#include "game/characters/ai_child_character.h"

AIFaceChildBehaviour::AIFaceChildBehaviour(AIWalkerCharacter* character, BaseCharacterLocomotion* locomotion,
                                           AIChildCharacter* child)
    : AIFaceCharacterBehaviour(character, locomotion, child != nullptr ? child->transform() : nullptr),
      childCharacter(child) {}

void AIFaceChildBehaviour::UpdateFacingDirection() {
    const AIChildCharacter* child = childCharacter.Get();
    // Separated and Reuniting both let the turn through. Without a child at construction the look
    // target is null, and the base stops there.
    if (child != nullptr &&
        child->childFollowStatusNew() == AIChildFollowParentBehaviourNew::FollowStatus::Following)
        return;
    AIFaceCharacterBehaviour::UpdateFacingDirection();
}
