/*
 * Resolves an animation and its clip, then has the clip pose the animation's object directly.
 */
#include "game/devtools/aids/animation_sample_utility.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "tavik-common/core/Console/d.h"

void AnimationSampleUtility::SampleAnimation() {
    engine::Animation* animation = animationComponent.Get();
    engine::AnimationClip* clip = animation != nullptr ? animation->clip() : nullptr;
    if (clip == nullptr) {
        D::Error("AnimationSampleUtility", "SampleAnimation needs an animation with a clip", gameObject());
        return;
    }
    // The animation's object is posed, which need not be this component's.
    clip->SampleAnimation(animation->gameObject(), time);
}
