#pragma once
// AnimationSampleUtility: poses an object at one moment of its animation's clip, so an artist can see
// a frame without playing it.

#include "engine/animation/animation.h"
#include "engine/core/behaviour.h"

class AnimationSampleUtility : public engine::Behaviour {
  public:
    engine::Ref<engine::Animation> animationComponent;
    float time = 0.0f;
    bool SampleAnimationBool = false;

    /// Samples the animation's default clip on the animation's object at `time`; logged and skipped
    /// without an animation or a clip.
    void SampleAnimation();
};
