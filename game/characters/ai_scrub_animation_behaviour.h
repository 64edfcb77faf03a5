#pragma once
// AIScrubAnimationBehaviour: holds a walker on a custom clip that scene logic scrubs through the
// animator, until it is ended. Its tick does nothing.

#include "engine/animation/animation_clip.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/characters/ai_behaviour.h"
#include "game/characters/subtracted_character_locomotion.h"

class AIScrubAnimationBehaviour : public AIBehaviour {
  public:
    /// Starts Finished. Other kinds of locomotion than the walking one make it ignore every command.
    AIScrubAnimationBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion,
                              engine::AnimationClip* defaultAnimClip);

    /// Running, path cleared, the clip swapped in, trigger "scrubanim". The transform is not used.
    void StartScrubAnimation(engine::AnimationClip* clip, engine::Transform* teleportTransform);
    /// Trigger "endscrub"; finished.
    void EndScrubAnimation();
    /// The clip swapped in and "scrubanim" again; the status unchanged.
    void SwitchScrubAnimationClip(engine::AnimationClip* to);
    const char* TypeName() const override { return "AIScrubAnimationBehaviour"; }

    engine::AnimationClip* currentClip() const { return _currentClip.Get(); }

  private:
    engine::Animator* Animator() const;

    engine::Ref<SubtractedCharacterLocomotion> _charLoco;
    engine::Ref<engine::AnimationClip> _defaultAnimClip;
    engine::Ref<engine::AnimationClip> _currentClip;
};
