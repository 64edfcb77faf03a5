#pragma once
// PlinthCharBuildAnimator: the plinth scene. The protagonist kneels, and a plinth is built or blown
// apart in step with two sliders: a gear driver made at the start step sets the character's animator
// state time from the chosen slider while the character scrubs the matching clip.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class AnimationClip;
class Animator;
template <class T>
class TypeBuilder;
}  // namespace engine
class AIWalkerCharacter;
class MecanimGearDriver;
class Mover;

namespace GameLogic {

class PlinthCharBuildAnimator : public engine::Behaviour {
  public:
    engine::Ref<engine::AnimationClip> raisePlinthAnimation;
    engine::Ref<engine::AnimationClip> lowerPlinthAnimation;
    /// Not used by code.
    engine::Ref<engine::AnimationClip> kneelAnimation;
    engine::Ref<Mover> explodeMover;
    engine::Ref<Mover> buildMover;
    /// Unset: the scene's walker.
    engine::Ref<AIWalkerCharacter> walkerCharacter;
    /// Unset: the first animator on or below the walker.
    engine::Ref<engine::Animator> characterAnimator;
    /// Made at the start step, disabled until a geared animation starts.
    engine::Ref<MecanimGearDriver> mecanimGearDriver;

    void Start() override;

    void StartGearedAnimation();
    void StartExplode();
    void SwitchGearingAnimation();
    void PlinthBuild();
    void Kneel();

    static void RegisterType(engine::TypeBuilder<PlinthCharBuildAnimator>& builder);

  private:
    void Drive(Mover* input, engine::AnimationClip* clip);
};

}  // namespace GameLogic
