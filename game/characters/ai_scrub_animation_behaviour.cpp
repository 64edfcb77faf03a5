/*
 * Holds a walker on a clip between a start and an end command, using the clip swap of
 * AIPlayAnimationBehaviour. StartScrubAnimation sets Running and only EndScrubAnimation sets
 * Finished, so whoever starts it must also end it. The default clip names the override slot in
 * each swap, while _currentClip keeps the clip last asked for.
 */
#include "game/characters/ai_scrub_animation_behaviour.h"

#include "game/characters/ai_play_animation_behaviour.h"
#include "game/characters/character_mecanim_utility.h"

AIScrubAnimationBehaviour::AIScrubAnimationBehaviour(AICharacter* character,
                                                     BaseCharacterLocomotion* locomotion,
                                                     engine::AnimationClip* defaultAnimClip)
    : AIBehaviour(character),
      _charLoco(dynamic_cast<SubtractedCharacterLocomotion*>(locomotion)),
      _defaultAnimClip(defaultAnimClip) {}

engine::Animator* AIScrubAnimationBehaviour::Animator() const {
    const SubtractedCharacterLocomotion* locomotion = _charLoco.Get();
    return locomotion != nullptr ? locomotion->characterAnimator.Get() : nullptr;
}

void AIScrubAnimationBehaviour::StartScrubAnimation(engine::AnimationClip* clip, engine::Transform*) {
    SubtractedCharacterLocomotion* locomotion = _charLoco.Get();
    if (locomotion == nullptr) return;
    _status = Status::Running;
    locomotion->ClearPath();
    _currentClip = engine::Ref<engine::AnimationClip>(clip);
    // The swap comes before the trigger, so the state it leads into already holds the new clip.
    AIPlayAnimationBehaviour::ReplaceAnimationClip(_defaultAnimClip.Get(), clip, Animator());
    CharacterMecanimUtility::SetAnimTrigger(Animator(), CharacterMecanimUtility::scrubanim);
}

// The clip stays in its override slot, and currentClip() still returns it after the end.
void AIScrubAnimationBehaviour::EndScrubAnimation() {
    if (_charLoco.Get() == nullptr) return;
    CharacterMecanimUtility::SetAnimTrigger(Animator(), CharacterMecanimUtility::endscrub);
    _status = Status::Finished;
}

// Leaves status and path alone, so it is the earlier StartScrubAnimation that holds the walker
// while clips change.
void AIScrubAnimationBehaviour::SwitchScrubAnimationClip(engine::AnimationClip* to) {
    if (_charLoco.Get() == nullptr) return;
    _currentClip = engine::Ref<engine::AnimationClip>(to);
    AIPlayAnimationBehaviour::ReplaceAnimationClip(_defaultAnimClip.Get(), to, Animator());
    CharacterMecanimUtility::SetAnimTrigger(Animator(), CharacterMecanimUtility::scrubanim);
}
