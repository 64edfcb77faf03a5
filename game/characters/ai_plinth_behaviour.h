#pragma once
// AIPlinthBehaviour: a walker kneeling at a plinth. Once kneeling nothing finishes it, so at the
// walker's top priority it stays the current behaviour for good; its tick does nothing.

#include "engine/core/object.h"
#include "game/characters/ai_behaviour.h"
#include "game/characters/subtracted_character_locomotion.h"

class AIPlinthBehaviour : public AIBehaviour {
  public:
    /// Starts Finished; another kind of locomotion than the walking one makes it ignore Kneel.
    AIPlinthBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion);

    /// Running, path cleared, trigger "plinthKneel".
    void Kneel();
    const char* TypeName() const override { return "AIPlinthBehaviour"; }

  private:
    engine::Ref<SubtractedCharacterLocomotion> _charLoco;
};
