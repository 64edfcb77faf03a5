/*
 * Turns named clip states into poses on the owning object, frame by frame. States are built from
 * the clip list and the default clip on waking or loading, then looked up by name. Play sets flags
 * and may rewind a finished state; while the player is enabled, Advance moves each playing state's
 * time, settles wrap or stop, then samples its clip. Times and flags live in the states, so
 * stopping or disabling does not rewind.
 */
#include "engine/animation/animation.h"

#include <cmath>

#include "engine/animation/animation_phase.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void Animation::RegisterType(TypeBuilder<Animation>& type) {
    type.Field("clip", &Animation::_clip)
        .Field("clips", &Animation::_clips)
        .Field("playAutomatically", &Animation::playAutomatically);
}

void Animation::BuildStates() {
    for (const Ref<AnimationClip>& c : _clips)
        if (AnimationClip* listed = c.Get()) {
            // The first clip of a name wins; later ones with that name get no state. The check
            // also lets Awake and OnAfterLoad both run this without doubling states.
            if (GetState(listed->name) == nullptr) AddState(listed, listed->name);
        }
    if (AnimationClip* c = _clip.Get(); c != nullptr && GetState(c->name) == nullptr) AddState(c, c->name);
}

AnimationState* Animation::AddState(AnimationClip* clip, std::string_view name) {
    // Each state has its own allocation, so pointers handed out by GetState stay valid when the
    // vector grows.
    _states.push_back(std::make_unique<AnimationState>(std::string(name), clip));
    return _states.back().get();
}

void Animation::SetClip(AnimationClip* clip) {
    _clip = clip;
    if (clip != nullptr && GetState(clip->name) == nullptr) AddState(clip, clip->name);
}

void Animation::AddClip(AnimationClip* clip, std::string_view name) {
    if (!engine::IsAlive(clip)) {
        Log::Warning("Animation on '" + gameObject()->name + "': AddClip without a clip for '" +
                         std::string(name) + "'",
                     this);
        return;
    }
    if (AnimationState* existing = GetState(name)) {
        // Time, speed and the playing flag are kept, so a playing state carries on with the new
        // clip from where it stood.
        existing->clip = clip;
        return;
    }
    AddState(clip, name);
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& s : _states)
        if (s->name == name) return s.get();
    return nullptr;
}

AnimationState* Animation::GetStateAt(int index) const {
    return index >= 0 && index < stateCount() ? _states[static_cast<std::size_t>(index)].get() : nullptr;
}

bool Animation::Play() {
    AnimationClip* c = _clip.Get();
    if (c == nullptr) {
        Log::Warning("Animation on '" + gameObject()->name + "': Play() without a default clip", this);
        return false;
    }
    // Goes by name, so if AddClip has pointed that name at another clip, the other clip plays.
    return Play(c->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (target == nullptr) {
        Log::Warning(
            "Animation on '" + gameObject()->name + "': no clip named '" + std::string(name) + "' to play",
            this);
        return false;
    }
    // A one-shot state standing at its end (it ran there, or was posed there) plays again from its
    // start: played from where it stands it would end in the same frame.
    if (!target->playing && !target->loop()) {
        const float length = target->length();
        if (target->speed > 0.0f && target->time >= length)
            target->time = 0.0f;
        else if (target->speed < 0.0f && target->time <= 0.0f)
            target->time = length;
    }
    for (const auto& s : _states) s->playing = false;
    target->playing = true;
    return true;
}

void Animation::Stop() {
    for (const auto& s : _states) s->playing = false;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) s->playing = false;
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = GetState(name);
    return s != nullptr && s->playing;
}

bool Animation::isPlaying() const {
    for (const auto& s : _states)
        if (s->playing) return true;
    return false;
}

void Animation::SampleState(const AnimationState& state) {
    if (const AnimationClip* c = state.clip.Get()) c->SampleAnimation(gameObject(), state.time);
}

void Animation::Sample() {
    for (const auto& s : _states)
        if (s->playing) SampleState(*s);
}

void Animation::Advance(float deltaTime) {
    // By index: sampling runs no game code, but a state's clip may be gone.
    for (std::size_t i = 0; i < _states.size(); ++i) {
        AnimationState& s = *_states[i];
        if (!s.playing) continue;
        const float length = s.length();
        s.time += deltaTime * s.speed;
        if (s.loop() && length > 0.0f) {
            // fmod keeps the sign of the time: with length 2, 2.25 becomes 0.25, but -0.5 stays
            // -0.5 and needs the length added to give 1.5. A zero length would give NaN, hence the
            // guard above.
            s.time = std::fmod(s.time, length);
            if (s.time < 0.0f) s.time += length;
        } else if (s.speed > 0.0f && s.time >= length) {
            s.time = length;
            s.playing = false;
        } else if (s.speed < 0.0f && s.time <= 0.0f) {
            s.time = 0.0f;
            s.playing = false;
        }
        // Comes after the clamp and runs even for a state that has just stopped: a step from 0.9
        // to 1.1 on a clip of length 1 still poses at 1.
        SampleState(s);
    }
}

void Animation::Awake() {
    AnimationPhase::Install();
    BuildStates();
}

void Animation::OnAfterLoad() {
    BuildStates();
}

void Animation::OnEnable() {
    AnimationPhase::Add(this);
    if (playAutomatically && _clip.Get() != nullptr) Play();
}

void Animation::OnDisable() {
    // Playing flags stay set, so without automatic play a state resumes from its kept time on the
    // next enable.
    AnimationPhase::Remove(this);
}

}  // namespace engine
