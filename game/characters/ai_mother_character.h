#pragma once
// AIMotherCharacter: the walker the child follows. With a child (set, or the scene's first one found
// at start), her walk-to waits and waves at doors while the child lags behind, and she turns to face
// the child while it is not following her. Without a child she walks as a plain walker.

#include <memory>

#include "engine/core/object.h"
#include "game/characters/ai_face_child_behaviour.h"
#include "game/characters/ai_walker_character.h"

namespace engine {
class AnimationClip;
template <class T>
class TypeBuilder;
}  // namespace engine
class AIChildCharacter;
class AIMotherWalkToDestinationBehaviour;

class AIMotherCharacter : public AIWalkerCharacter {
  public:
    static constexpr int kFaceChildPriority = 25;

    engine::Ref<AIChildCharacter> childCharacter;
    bool enterDoorsWithoutChild = false;
    /// Stored for scene logic; nothing reads it.
    bool moveTwoFacesAway = true;
    bool lookForChildOnStart = true;
    engine::Ref<engine::AnimationClip> waveToKidAnimation;

    AIMotherCharacter();
    ~AIMotherCharacter() override;

    void Start() override;

    void SetFaceChildActive(bool active);
    /// With a child: stored on her and on her walk-to behaviour.
    void SetEnterDoorsWithoutChild(bool value);
    void SetMoveTwoFacesAway(bool value) { moveTwoFacesAway = value; }

    /// None without a child or before the start step.
    AIFaceChildBehaviour* faceChildBehaviour() const { return _faceChildBehaviour.get(); }
    AIMotherWalkToDestinationBehaviour* motherWalkToBehaviour() const { return _motherWalkTo; }

    static void RegisterType(engine::TypeBuilder<AIMotherCharacter>& builder);

  private:
    std::unique_ptr<AIFaceChildBehaviour> _faceChildBehaviour;
    AIMotherWalkToDestinationBehaviour* _motherWalkTo = nullptr;
};
