#pragma once
// AIFaceCharacterBehaviour: while current and active, turns a standing walker toward a look target,
// along the two world axes as seen through the camera (so a target up a stair or across an on-screen
// link is faced the way the screen shows it). Nothing on stairs and ladders.

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/characters/ai_behaviour.h"
#include "game/characters/base_character_locomotion.h"

class AIWalkerCharacter;

class AIFaceCharacterBehaviour : public AIBehaviour {
  public:
    engine::Ref<engine::Transform> characterLookTarget;

    /// Starts Running.
    AIFaceCharacterBehaviour(AIWalkerCharacter* character, BaseCharacterLocomotion* locomotion,
                             engine::Transform* lookTarget);

    void SetActive(bool active) { _isActive = active; }
    bool isActive() const { return _isActive; }
    virtual void UpdateFacingDirection();

    void Update() override;
    const char* TypeName() const override { return "AIFaceCharacterBehaviour"; }

  protected:
    engine::Ref<BaseCharacterLocomotion> _charLoco;

  private:
    engine::Ref<AIWalkerCharacter> _aiCharacter;
    bool _isActive = true;
};
