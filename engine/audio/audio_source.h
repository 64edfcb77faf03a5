#pragma once
// AudioSource: the engine's own sound player for sounds that do not go through the audio middleware
// (a character's crying). It plays no sound: it is playing from Play until its clip's length of
// unscaled time has passed (so also at time scale 0), until Stop, or for good while it loops. Every
// Play and Stop goes to an ordered log with the clip and the volume at that moment; Engine::Reset
// empties it.

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {

class AudioSource;

enum class AudioSourceCallKind { Play, Stop };

struct AudioSourceCall {
    Ref<AudioSource> source;
    AudioSourceCallKind kind = AudioSourceCallKind::Play;
    std::string clipName;  ///< empty without a clip
    float volume = 1.0f;
};

class AudioSource : public Behaviour {
  public:
    Ref<AudioClip> clip;
    /// 0..1, as the game sets it; kept as given.
    float volume = 1.0f;
    bool loop = false;

    /// Starts the clip from its beginning (again, when playing). Without a clip: a warning line, and
    /// nothing plays.
    void Play();
    void Stop();
    bool isPlaying() const;
    /// Seconds of unscaled time since the last Play; 0 when not playing.
    float time() const;

    /// Tests: the clip ends now, as if its length had passed. Not logged.
    void EndPlayback() { _playing = false; }

    static const std::vector<AudioSourceCall>& CallLog();
    static void ClearCallLog();

  private:
    void Record(AudioSourceCallKind kind);

    bool _playing = false;
    double _startedAt = 0.0;
};

}  // namespace engine
