#pragma once
// Animation: the engine's simple clip player. It holds named clip states (AnimationState), each with
// its own time, speed and playing flag, and a default clip. Playing is exclusive: Play(name) stops
// every other state and plays that one from its current time, except that a one-shot state standing at
// its end (its length going forwards, 0 going backwards) plays from its start. In the animators phase each
// playing state advances by scaled frame time × its speed and poses the object through its clip's curves: a
// looping state wraps; a one-shot state that reaches its end (its length going forwards, 0 going backwards)
// is sampled there, keeps that time and stops. Stop keeps the time.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/type_builder.h"

namespace engine {

class Animation : public Behaviour {
  public:
    /// Plays the default clip each time the player is enabled.
    bool playAutomatically = true;

    /// The default clip; null when none.
    AnimationClip* clip() const { return _clip.Get(); }
    /// Makes the clip the default, adding its state (under the clip's name) when missing.
    void SetClip(AnimationClip* clip);
    /// Adds a state for the clip under the name, or points the existing state of that name at it.
    void AddClip(AnimationClip* clip, std::string_view name);

    /// The state of that name; null when there is none.
    AnimationState* GetState(std::string_view name) const;
    int stateCount() const { return static_cast<int>(_states.size()); }
    AnimationState* GetStateAt(int index) const;

    /// Plays the default clip's state alone. False (with a warning line) without a default clip.
    bool Play();
    /// Plays the named state alone, from its current time (from its start when it is a one-shot state
    /// standing at its end). False (with a warning line) when unknown.
    bool Play(std::string_view name);
    /// Stops every state; times are kept.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    /// Any state playing.
    bool isPlaying() const;
    /// Poses the object from every playing state at its current time, now.
    void Sample();

    /// One step of the player (the animators phase calls it with the scaled frame time).
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterLoad() override;

    static void RegisterType(TypeBuilder<Animation>& type);

  private:
    void BuildStates();
    AnimationState* AddState(AnimationClip* clip, std::string_view name);
    void SampleState(const AnimationState& state);

    Ref<AnimationClip> _clip;
    std::vector<Ref<AnimationClip>> _clips;  ///< designer list; each gets a state under its clip's name
    std::vector<std::unique_ptr<AnimationState>> _states;
};

}  // namespace engine
