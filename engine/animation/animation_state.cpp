/*
 * Derives length, looping and normalised time from the clip on each call, so a state without a
 * clip has zero length and does not loop.
 */
#include "engine/animation/animation_state.h"

namespace engine {

float AnimationState::length() const {
    const AnimationClip* c = clip.Get();
    return c != nullptr ? c->length : 0.0f;
}

float AnimationState::normalizedTime() const {
    const float l = length();
    return l > 0.0f ? time / l : 0.0f;
}

void AnimationState::SetNormalizedTime(float value) {
    time = value * length();
}

bool AnimationState::loop() const {
    const AnimationClip* c = clip.Get();
    return c != nullptr && c->loop;
}

}  // namespace engine
