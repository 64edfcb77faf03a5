#pragma once
// AIPlayAnimationBehaviour: the custom-clip behaviour of walkers. So far it carries the swap of a clip
// into the animator's override controller, which the scrub behaviour shares; playing a custom clip
// comes with the walker's animation work.

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"

class AIPlayAnimationBehaviour {
  public:
    /// Puts `to` in the override controller's entry named after `from` and rebinds the animator,
    /// keeping its parameter values. A plain controller logs an error and is left alone; an override
    /// without that entry is left unchanged.
    static void ReplaceAnimationClip(const engine::AnimationClip* from, engine::AnimationClip* to,
                                     engine::Animator* animator);
};
