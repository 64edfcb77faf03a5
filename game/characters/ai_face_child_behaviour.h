#pragma once
// AIFaceChildBehaviour: the mother turns toward the child, but only while the child is not following
// her (or there is no child).

#include "engine/core/object.h"
#include "game/characters/ai_face_character_behaviour.h"

class AIChildCharacter;

class AIFaceChildBehaviour : public AIFaceCharacterBehaviour {
  public:
    engine::Ref<AIChildCharacter> childCharacter;

    /// Starts Running; the look target is the child's transform.
    AIFaceChildBehaviour(AIWalkerCharacter* character, BaseCharacterLocomotion* locomotion,
                         AIChildCharacter* child);

    void UpdateFacingDirection() override;
    const char* TypeName() const override { return "AIFaceChildBehaviour"; }
};
