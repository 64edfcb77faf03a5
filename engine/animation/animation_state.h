#pragma once
// AnimationState: one named clip of a clip player (Animation) with its own time, speed and playing
// flag. The player owns its states; a pointer to one stays valid while the player lives.

#include <string>

#include "engine/animation/animation_clip.h"

namespace engine {

class AnimationState {
  public:
    AnimationState(std::string name_, AnimationClip* clip_) : name(std::move(name_)), clip(clip_) {}

    std::string name;
    Ref<AnimationClip> clip;
    /// Seconds into the clip; the player keeps it inside [0, length] unless the clip loops.
    float time = 0.0f;
    /// Negative plays backwards.
    float speed = 1.0f;
    bool playing = false;

    /// The clip's length in seconds; 0 without a clip.
    float length() const;
    /// time / length; 0 for a clip of no length.
    float normalizedTime() const;
    void SetNormalizedTime(float value);
    bool loop() const;
};

}  // namespace engine
