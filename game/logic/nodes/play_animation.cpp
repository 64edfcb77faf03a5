/*
 * Plays an animation through one of two back ends, chosen by useLegacyAnimation. OnInit must run
 * first: it looks up the component and fills at most one of the two refs that the other methods
 * read. OnExecute then starts playback, Tick polls it until the end, and FastForwardExecute poses
 * the end without polling. A component that vanishes between these calls is no error: OnExecute
 * returns quietly and the next Tick finishes the node.
 */
#include "game/logic/nodes/play_animation.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type_builder.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

// Both refs are cleared first so that a repeated initialisation cannot keep a component of an
// earlier target.
void PlayAnimation::OnInit() {
    _animationComponent = {};
    _animatorComponent = {};
    if (canAnimate) {
        if (const engine::GameObject* object = targetObject.Get()) {
            if (useLegacyAnimation)
                _animationComponent =
                    engine::Ref<engine::Animation>(object->GetComponentInChildren<engine::Animation>());
            else
                _animatorComponent =
                    engine::Ref<engine::Animator>(object->GetComponentInChildren<engine::Animator>());
        }
        // The extra flag tells two failures apart at start: a target without a component is
        // logged, while a node authored with canAnimate off fails without a log line.
        if (!_animationComponent && !_animatorComponent) {
            canAnimate = false;
            _nothingToAnimate = true;
        }
    }
    // LegacyState looks the state up by this name, so it has to follow the clip. Without a clip
    // the stored name stays.
    if (const engine::AnimationClip* animation = clip.Get()) clipNameToPlay = animation->name;
}

// Guards the replay form, which uses the player and the clip without further null checks.
bool PlayAnimation::LegacyReady() const {
    return useLegacyAnimation && clip && _animationComponent;
}

// Looked up afresh on each call rather than cached, so callers must expect null when the player is
// gone or has no state of that name.
engine::AnimationState* PlayAnimation::LegacyState() const {
    const engine::Animation* player = _animationComponent.Get();
    return player != nullptr ? player->GetState(clipNameToPlay) : nullptr;
}

void PlayAnimation::OnExecute() {
    if (!canAnimate) {
        if (_nothingToAnimate)
            D::Error("Sequencer", info(), ": the target has no clip player or animator", this);
        status = Status::Error;
        return Finish();
    }
    // The animator path needs a clip too, because the clip's length turns startTime into a
    // normalized time.
    if (!clip) {
        // Nothing to play and nothing that could ever finish the node: fail it so the graph goes on.
        D::Error("Sequencer", info(), ": no clip set on the node", this);
        status = Status::Error;
        return Finish();
    }
    const engine::AnimationClip* animation = clip.Get();
    if (useLegacyAnimation) {
        engine::Animation* player = _animationComponent.Get();
        if (player == nullptr) return;  // a component gone since initialisation; the step below finishes
        player->Stop();
        player->SetClip(clip.Get());
        engine::AnimationState* state = LegacyState();
        if (state == nullptr) return;
        // Seconds become a fraction of the clip: startTime 1 in a clip of 4 seconds gives 0.25. A
        // clip of zero length starts at 0 instead of dividing by zero.
        state->SetNormalizedTime(animation->length > 0.0f ? startTime / animation->length : 0.0f);
        float playSpeed = speed;
        // Duration mode derives the speed from the span: playing from 1 to 3 over 4 seconds gives
        // (3 - 1) / 4 = 0.5. A duration of 0 or less falls back to speed 1.
        if (timing == Timings::Duration)
            playSpeed = duration > 0.0f ? (endTime - startTime) / duration : 1.0f;
        state->speed = reverse ? -playSpeed : playSpeed;
        player->Play();
        return;
    }
    engine::Animator* animator = _animatorComponent.Get();
    if (animator == nullptr) return;
    animator->SetBool("customToIdle", moveToIdleOnCompletion);
    animator->Play(animationName, -1, animation->length > 0.0f ? startTime / animation->length : 0.0f);
}

void PlayAnimation::Tick() {
    if (useLegacyAnimation) {
        engine::Animation* player = _animationComponent.Get();
        engine::AnimationState* state = LegacyState();
        if (player == nullptr || state == nullptr) return Finish();
        // The comparison turns with the direction of play. With endTime 2, a forward run goes on
        // at 1.9 and ends at 2.05; a reverse run goes on at 2.05 and ends at 1.9.
        const bool before = reverse ? state->time >= endTime : state->time <= endTime;
        if (player->isPlaying() && before) return;
        // A frame rarely lands on endTime exactly, so the state is set back to it and posed before
        // the player stops; otherwise the overshoot would stay visible.
        state->time = endTime;
        if (state->playing)
            player->Sample();
        else if (const engine::AnimationClip* animation = clip.Get())
            animation->SampleAnimation(player->gameObject(), endTime);  // a one-shot that stopped itself
        player->Stop();
        return Finish();
    }
    const engine::Animator* animator = _animatorComponent.Get();
    if (animator == nullptr) return Finish();
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // One full pass is a normalized time of 1. This path reads neither endTime, speed, duration
    // nor reverse.
    if (info.IsName(animationName) && info.normalizedTime < 1.0f) return;
    Finish();
}

void PlayAnimation::FastForwardExecute() {
    if (canAnimate) {
        // When the legacy player is wanted but not ready, the animator branch is tried and finds
        // an empty ref, since OnInit looks for only one kind. The node then just finishes, with no
        // error.
        if (LegacyReady()) {
            engine::Animation* player = _animationComponent.Get();
            player->SetClip(clip.Get());
            clip->SampleAnimation(player->gameObject(), endTime);
        } else if (engine::Animator* animator = _animatorComponent.Get()) {
            animator->Play(animationName, -1, 1.0f);
        }
    }
    Finish();
}

// Also the label in this node's log lines. It reads the clip itself, not clipNameToPlay, so it is
// right before OnInit has run.
std::string PlayAnimation::info() const {
    const engine::AnimationClip* animation = clip.Get();
    return std::string("Animation\n") + (animation != nullptr ? animation->name : "NONE");
}

void PlayAnimation::RegisterType(engine::TypeBuilder<PlayAnimation>& builder) {
    builder.Field("targetObject", &PlayAnimation::targetObject)
        .Field("useLegacyAnimation", &PlayAnimation::useLegacyAnimation)
        .Field("clip", &PlayAnimation::clip)
        .Field("selectedClipIndex", &PlayAnimation::selectedClipIndex)
        .Field("reverse", &PlayAnimation::reverse)
        .Field("startTime", &PlayAnimation::startTime)
        .Field("endTime", &PlayAnimation::endTime)
        .Field("timing", &PlayAnimation::timing)
        .Field("speed", &PlayAnimation::speed)
        .Field("duration", &PlayAnimation::duration)
        .Field("animationName", &PlayAnimation::animationName)
        .Field("canAnimate", &PlayAnimation::canAnimate)
        .Field("moveToIdleOnCompletion", &PlayAnimation::moveToIdleOnCompletion)
        .Field("clipNameToPlay", &PlayAnimation::clipNameToPlay);
}

}  // namespace GameLogic
