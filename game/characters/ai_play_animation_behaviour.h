#pragma once
// AIPlayAnimationBehaviour: a walker playing one custom clip through its animator's override
// controller, then, when asked, teleported to the face nearest a transform. It finishes when the
// clip's state has played to its end or been left.
//
// The animator's state at the moment of the command may be a walk step being left or a looping idle
// already past normalised time 1, and the end notice fires on leaving any notifier state. So neither
// counts until the custom clip is seen playing: the "custom" trigger consumed and the blend into its
// state over; that state is then the one watched.

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "game/characters/ai_behaviour.h"
#include "game/characters/subtracted_character_locomotion.h"

class AIPlayAnimationBehaviour : public AIBehaviour {
  public:
    /// Starts Finished. Other kinds of locomotion than the walking one make it ignore PlayAnimation.
    AIPlayAnimationBehaviour(AICharacter* character, BaseCharacterLocomotion* locomotion,
                             engine::AnimationClip* defaultAnimClip);
    ~AIPlayAnimationBehaviour() override;

    /// Running, path cleared, the clip swapped in, the end receiver registered, trigger "custom".
    /// `teleportTransform` (may be none) is where the character is placed once the clip has played.
    void PlayAnimation(engine::AnimationClip* clip, engine::Transform* teleportTransform);
    /// The end teleport when one was asked, the end receiver unregistered, finished.
    void OnAnimationFinished();
    /// Finished without the end teleport: the clip can no longer be watched to its end.
    void Cancel();
    void Update() override;
    const char* TypeName() const override { return "AIPlayAnimationBehaviour"; }

    engine::AnimationClip* currentClip() const { return _currentClip.Get(); }
    engine::Transform* endTeleportTo() const { return _endTeleportTo.Get(); }

    /// Puts `to` in the override controller's entry named after `from` and rebinds the animator,
    /// keeping its parameter values. A plain controller logs an error and is left alone; an override
    /// without that entry is left unchanged.
    static void ReplaceAnimationClip(const engine::AnimationClip* from, engine::AnimationClip* to,
                                     engine::Animator* animator);

  private:
    engine::Animator* Animator() const;
    /// True once the custom clip's state is the current one (remembered in _clipStateHash).
    bool ClipStarted(const engine::Animator& animator);
    void OnEndNotice();
    void UnregisterEndReceiver();

    engine::Ref<SubtractedCharacterLocomotion> _charLoco;
    engine::Ref<engine::AnimationClip> _defaultAnimClip;
    engine::Ref<engine::AnimationClip> _currentClip;
    engine::Ref<engine::Transform> _endTeleportTo;
    /// The animator the end receiver is registered with.
    engine::Ref<engine::Animator> _receiverAnimator;
    bool _clipStarted = false;
    int _clipStateHash = 0;
};
