#pragma once
// AIStoryTellerCharacter: a walker that stands by. It makes the face it stands on unwalkable, every
// frame while it stays there (the face is not enabled again when it leaves), and turns toward its look
// target whenever no walk or animation command is under way.

#include <memory>

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_face_character_behaviour.h"
#include "game/characters/ai_walker_character.h"

class AIStoryTellerCharacter : public AIWalkerCharacter {
  public:
    static constexpr int kFaceCharacterPriority = 25;

    AIStoryTellerCharacter();
    ~AIStoryTellerCharacter() override;

    /// The walker start step, then the face-character behaviour at 25, looking at characterLookTarget.
    void Start() override;
    /// Disables the current face, then runs the root selector.
    void Update() override;

    /// The transform to turn toward (may be none); kept for the start step when it comes first.
    void SetLookTarget(engine::Transform* lookTarget);

    /// None before the start step.
    AIFaceCharacterBehaviour* faceCharacterBehaviour() const { return _faceCharacterBehaviour.get(); }

    static void RegisterType(engine::TypeBuilder<AIStoryTellerCharacter>& builder);

  private:
    std::unique_ptr<AIFaceCharacterBehaviour> _faceCharacterBehaviour;
};
