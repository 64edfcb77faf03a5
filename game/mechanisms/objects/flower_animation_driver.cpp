/*
 * Poses an object from a mover's position. Each Update turns the displacement into a target time,
 * moves _animationTime towards it and samples the clip there. _animationTime carries over between
 * frames, which is what lets the pose lag behind the mover.
 */
#include "game/mechanisms/objects/flower_animation_driver.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

void FlowerAnimationDriver::Start() {
    // Overwrites whatever value the registered _animationTime field was loaded with.
    _animationTime = startTime;
    const engine::Animation* output = animationOutput.Get();
    if (!moverInput || output == nullptr || output->clip() == nullptr)
        D::Error("FlowerAnimationDriver", gameObject()->name, "needs",
                 !moverInput
                     ? "a moverInput"
                     : (output == nullptr ? "an animationOutput" : "a default clip in its animationOutput"),
                 "; it scrubs nothing.", this);
}

void FlowerAnimationDriver::Update() {
    const Mover* mover = moverInput.Get();
    engine::Animation* output = animationOutput.Get();
    // Tested every frame, because Start only reports what is missing and does not disable the
    // component.
    if (mover == nullptr || output == nullptr || output->clip() == nullptr) return;
    const float range = mover->limits.maxDisplacement - mover->limits.minDisplacement;
    // A mover with no range stands at its start: fraction 0, not a division by zero.
    float fraction = range != 0.0f
                         ? (mover->motionInfo.CurrentDisplacement - mover->limits.minDisplacement) / range
                         : 0.0f;
    // A mover without range therefore rests at endTime when inverted.
    if (invertAnimation) fraction = 1.0f - fraction;
    // With limits -1 to 3, a displacement of 1 gives (1 + 1) / 4 = 0.5, which between 2 s and 6 s
    // is 4 s. Displacements beyond the limits hold at the nearer end.
    const float target = startTime + (endTime - startTime) * engine::Mathf::Clamp01(fraction);
    // With a factor of 0.25 and a target of 4, the time goes from 0 to 1, then to 1.75. Clamping
    // the factor keeps a step from overshooting the target.
    _animationTime += engine::Mathf::Clamp01(lazyFollowFactor) * (target - _animationTime);
    output->clip()->SampleAnimation(output->gameObject(), _animationTime);
}

void FlowerAnimationDriver::RegisterType(engine::TypeBuilder<FlowerAnimationDriver>& builder) {
    builder.Field("moverInput", &FlowerAnimationDriver::moverInput)
        .Field("animationOutput", &FlowerAnimationDriver::animationOutput)
        .Field("startTime", &FlowerAnimationDriver::startTime)
        .Field("endTime", &FlowerAnimationDriver::endTime)
        .Field("lazyFollowFactor", &FlowerAnimationDriver::lazyFollowFactor)
        .Field("_animationTime", &FlowerAnimationDriver::_animationTime)
        .Field("invertAnimation", &FlowerAnimationDriver::invertAnimation)
        .Field("triggerMoverThreshold", &FlowerAnimationDriver::triggerMoverThreshold);
}
