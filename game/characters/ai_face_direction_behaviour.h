#pragma once
// AIFaceDirectionBehaviour: while current, turns a standing walker toward a direction or a transform.
// It does nothing on stairs and ladders, or for a locomotion other than the walking one.

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/characters/ai_behaviour.h"
#include "game/characters/base_character_locomotion.h"

class AIFaceDirectionBehaviour : public AIBehaviour {
  public:
    enum class FaceType { Direction = 0, Transform = 1 };

    /// Starts Finished.
    AIFaceDirectionBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion);

    void StartRunning() { _status = Status::Running; }
    void StopRunning() { _status = Status::Finished; }
    /// Transform mode; the status is unchanged.
    void SetTransform(engine::Transform* faceTransform);
    /// Direction mode; the status is unchanged.
    void SetDirection(engine::Vector3 direction);
    virtual void UpdateFacingDirection();

    void Update() override { UpdateFacingDirection(); }
    const char* TypeName() const override { return "AIFaceDirectionBehaviour"; }

    FaceType faceType() const { return _faceType; }

  private:
    engine::Ref<engine::Transform> _faceTransform;
    engine::Vector3 _faceDirection;
    engine::Ref<BaseCharacterLocomotion> _charLoco;
    FaceType _faceType = FaceType::Direction;
};
