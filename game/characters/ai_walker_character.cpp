#include "game/characters/ai_walker_character.h"

#include "engine/animation/animation_clip.h"
#include "game/flow/game_start.h"

engine::Routine AIWalkerCharacter::PlayAnimation(engine::AnimationClip* anim, bool) {
    // The clip is held weakly from the call on, so one destroyed before the routine runs reads as none.
    return WaitOutClip(engine::Ref<engine::AnimationClip>(anim));
}

engine::Routine AIWalkerCharacter::WaitOutClip(engine::Ref<engine::AnimationClip> clip) {
    if (GameStart::FASTFORWARD || !clip) co_return;
    co_yield engine::WaitForSeconds(clip->length);
}
