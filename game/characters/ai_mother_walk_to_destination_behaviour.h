#pragma once
// AIMotherWalkToDestinationBehaviour: the mother's walk-to. She will not step into a door while her
// child lags behind (its newer follow behaviour is not following): she stops after the step in
// progress, waits, and waves to the child, with input locked until the wave ends. Told to enter doors
// without the child, she walks in.

#include "engine/core/object.h"
#include "game/characters/ai_walk_to_destination_behaviour.h"

namespace engine {
class AnimationClip;
}
class AIChildCharacter;
class AIWalkerCharacter;

class AIMotherWalkToDestinationBehaviour : public AIWalkToDestinationBehaviour {
  public:
    engine::Ref<AIChildCharacter> childCharacter;
    engine::Ref<AIWalkerCharacter> myCharacter;
    engine::Ref<engine::AnimationClip> waveClip;
    bool enterDoorsWithoutChild = false;

    /// Starts Finished.
    AIMotherWalkToDestinationBehaviour(AIWalkerCharacter* character, BaseCharacterLocomotion* locomotion,
                                       AIChildCharacter* child, bool enterDoorsWithoutChild,
                                       engine::AnimationClip* waveClip);

    /// Ignored for no face, a disabled face or her own destination. A path of exactly one step into a
    /// door face while the child lags waves instead of walking; the bookmark option does not apply.
    void SetDestination(NavFace* destination) override;
    /// The plain tick, then a wave when her next step leads into a door while the child lags.
    void Update() override;
    void SetEnterDoorWithoutChild(bool value) { enterDoorsWithoutChild = value; }
    const char* TypeName() const override { return "AIMotherWalkToDestinationBehaviour"; }

  private:
    /// The child's newer behaviour is not following, she is not told to go alone and not yet waving.
    bool ShouldWaitForChild() const;
    void StartWave();
};
