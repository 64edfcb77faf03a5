/*
 * Simulates playback by comparing the unscaled clock with the start time, without any per-frame
 * update, and appends each Play and Stop to one log shared by all sources.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

std::vector<AudioSourceCall>& Calls() {
    static std::vector<AudioSourceCall> calls = [] {
        // Runs once, on first use of the log, so a single hook is added however many sources there
        // are.
        Engine::AddResetHook([] { Calls().clear(); });
        return std::vector<AudioSourceCall>{};
    }();
    return calls;
}

}  // namespace

void AudioSource::Record(AudioSourceCallKind kind) {
    const AudioClip* c = clip.Get();
    // Name and volume are copied, so later changes to the source leave old entries as they were.
    Calls().push_back({Ref<AudioSource>(this), kind, c != nullptr ? c->name : std::string(), volume});
}

void AudioSource::Play() {
    Record(AudioSourceCallKind::Play);
    if (clip.Get() == nullptr) {
        Log::Warning("AudioSource on '" + gameObject()->name + "': Play without a clip; nothing plays", this);
        _playing = false;
        return;
    }
    _playing = true;
    _startedAt = Time::unscaledTimeAsDouble();
}

void AudioSource::Stop() {
    Record(AudioSourceCallKind::Stop);
    _playing = false;
}

bool AudioSource::isPlaying() const {
    if (!_playing) return false;
    const AudioClip* c = clip.Get();
    if (c == nullptr) return false;
    // With length 2 and a start at 10, this holds at 11.9 and fails at 12.0.
    return loop || Time::unscaledTimeAsDouble() - _startedAt < static_cast<double>(c->length);
}

float AudioSource::time() const {
    return isPlaying() ? static_cast<float>(Time::unscaledTimeAsDouble() - _startedAt) : 0.0f;
}

const std::vector<AudioSourceCall>& AudioSource::CallLog() {
    return Calls();
}
void AudioSource::ClearCallLog() {
    Calls().clear();
}

}  // namespace engine
