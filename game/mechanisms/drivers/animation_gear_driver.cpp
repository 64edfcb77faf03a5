/*
 * Converts a mover's position into a clip time and poses an object with it. GetAnimationTime
 * computes the time in steps: input fraction, gearing, direction, then the used part of the clip.
 * Update eases _animationTime towards that result, and SetAnimationTime samples the clip there.
 * The motion type comes from the cached _inputMotionType, so the cache decides whether the angle
 * or the displacement is read.
 */
#include "game/mechanisms/drivers/animation_gear_driver.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mechanisms_constants.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

namespace {

/// num / range, or 0 when the range is empty: an input with nowhere to go stands at its start.
float FractionOf(float num, float range) {
    // An approximate test, because a range that is only nearly zero would blow the quotient up.
    return engine::Mathf::Approximately(range, 0.0f) ? 0.0f : num / range;
}

}  // namespace

void AnimationGearDriver::FindAnimationOutput() {
    if (!animationOutput) animationOutput = GetComponent<engine::Animation>();
}

void AnimationGearDriver::Reset() {
    FindAnimationOutput();
}

void AnimationGearDriver::Start() {
    Reset();
    // A driver given its input later keeps reading it as a slide, as a first enabling does.
    if (const Mover* input = moverInput.Get()) _inputMotionType = input->limits.motionType;
}

void AnimationGearDriver::OnEnable() {
    // What the editor's reset would have stored: enabling comes before the start step's lookup, and a
    // player on the driver's own object must not read as missing then.
    Reset();
    // Assigned directly, so the lag factor plays no part here. Without an input the stored time is
    // applied again and the last pose is kept.
    if (moverInput) _animationTime = GetAnimationTime();
    SetAnimationTime(_animationTime);
}

void AnimationGearDriver::SwitchMover(Mover* newMover) {
    // The stored time is left alone, so with a lag factor below 1 the next updates glide from the
    // old pose to the new input's.
    moverInput = newMover;
}

void AnimationGearDriver::Update() {
    if (!moverInput) {
        // One error line for each stretch without an input; the flag is cleared once an input is
        // back.
        if (!_missingInputReported) {
            _missingInputReported = true;
            D::Error("DraggersRotators",
                     "AnimationGearDriver (" + gameObject()->name +
                         ") has no moverInput; the animation time holds",
                     this);
        }
        return;
    }
    _missingInputReported = false;
    // With a factor of 0.25 and 2 seconds to go, the first frame covers 0.5 and the next 0.375.
    // The step takes no account of frame duration, so the lag is shorter at higher frame rates. A
    // factor of 1 arrives at once and 0 holds the time.
    _animationTime += (GetAnimationTime() - _animationTime) * engine::Mathf::Clamp01(lazyFollowFactor);
    SetAnimationTime(_animationTime);
}

float AnimationGearDriver::GetAnimationTime() const {
    float a = 0.0f;
    if (const Mover* input = moverInput.Get()) {
        const MoverLimits& limits = input->limits;
        const MoverMotionInfo& motion = input->motionInfo;
        if (_inputMotionType == MoverLimits::MotionType::Rotate) {
            // The angle over the range, not from minAngle: a range that does not start at 0 is read so.
            a = limits.limitRotation ? FractionOf(motion.CurrentAngle, limits.maxAngle - limits.minAngle)
                                     : motion.CurrentAngle / kGearDegreesPerTurn;
        } else {
            // Measured from the lower limit: with limits of -1 and 3, a displacement of 1 gives 2
            // / 4 = 0.5.
            a = FractionOf(motion.CurrentDisplacement - limits.minDisplacement,
                           limits.maxDisplacement - limits.minDisplacement);
        }
    }
    // Gearing is applied before the reversal, so g can leave 0..1: a = 0.75 with a factor of 2
    // gives 1.5, or -0.5 when reversed.
    const float g = isReverse ? 1.0f - a * gearingFactor : a * gearingFactor;

    float start = 0.0f;
    // Stands in as the end when there is no clip to take a length from.
    float end = 1.0f;
    if (const engine::Animation* player = animationOutput.Get())
        if (const engine::AnimationClip* clip = player->clip()) end = clip->length;
    // The default of -1 for both fails this test and leaves the whole clip in use. The end is not
    // checked against the clip's length.
    if (rangeStart >= 0.0f && rangeEnd >= rangeStart) {
        start = rangeStart;
        end = rangeEnd;
    }
    // For a range of 2 to 6 seconds, g = 0.5 and an offset of 0.5, the time is 0.5 + 2 + 2 = 4.5.
    // The clamp below comes after the offset, so without cycling an offset cannot push the time
    // out of the range.
    const float t = offset + start + g * (end - start);
    return cycleAnimation ? t : engine::Mathf::Clamp(t, start, end);
}

// The time is not stored: while an input is set, the next Update replaces a pose set from outside,
// continuing from _animationTime.
void AnimationGearDriver::SetAnimationTime(float time) {
    engine::Animation* player = animationOutput.Get();
    if (player == nullptr) {
        D::Error(
            "DraggersRotators",
            "AnimationGearDriver (" + gameObject()->name + ") doesn't have an animationOutput animation: ",
            this);
        return;
    }
    const engine::AnimationClip* clip = player->clip();
    if (clip == nullptr) {
        D::Error("DraggersRotators",
                 "AnimationGearDriver (" + gameObject()->name + ") has been setup with an animationOutput (" +
                     player->gameObject()->name +
                     ") that doesn't have a default animation. Please set the default "
                     "animation in Animation: ",
                 player);
        return;
    }
    clip->SampleAnimation(player->gameObject(), time);
}

void AnimationGearDriver::RegisterType(engine::TypeBuilder<AnimationGearDriver>& builder) {
    builder.Field("moverInput", &AnimationGearDriver::moverInput)
        .Field("animationOutput", &AnimationGearDriver::animationOutput)
        .Field("cycleAnimation", &AnimationGearDriver::cycleAnimation)
        .Field("gearingFactor", &AnimationGearDriver::gearingFactor)
        .Field("lazyFollowFactor", &AnimationGearDriver::lazyFollowFactor)
        .Field("offset", &AnimationGearDriver::offset)
        .Field("rangeStart", &AnimationGearDriver::rangeStart)
        .Field("rangeEnd", &AnimationGearDriver::rangeEnd)
        .Field("isReverse", &AnimationGearDriver::isReverse)
        .Field("_inputMotionType", &AnimationGearDriver::_inputMotionType)
        .Field("_animationTime", &AnimationGearDriver::_animationTime)
        .Method("SetAnimationTime", &AnimationGearDriver::SetAnimationTime, {"time"})
        .Method("SetLazyFollowFactor", &AnimationGearDriver::SetLazyFollowFactor, {"factor"})
        .Method("SwitchMover", &AnimationGearDriver::SwitchMover, {"newMover"});
}
