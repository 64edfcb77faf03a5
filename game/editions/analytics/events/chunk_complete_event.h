#pragma once
// ChunkCompleteEvent: the analytics event a level's chunk-end trigger sends once, with the time the
// player spent in the chunk.

#include <string>

class ChunkCompleteEvent {
  public:
    static constexpr const char* EVENT_NAME = "chunkComplete";
    static constexpr const char* LEVEL_NAME = "LevelName";
    static constexpr const char* CHUNK_NAME = "ChunkName";
    static constexpr const char* RAW_TIME_MINS = "RawTimeMins";
    static constexpr const char* ROUNDED_TIME = "RoundedTime";
    static constexpr const char* NUM_TIMES_COMPLETED_BEFORE = "NumTimesCompletedBefore";
    static constexpr const char* ARE_HEADPHONES_ON = "HeadPhonesOn";
    static constexpr const char* AUDIO_VOLUME = "AudioVolume";

    ChunkCompleteEvent(std::string levelName, std::string chunkName, float rawTimeMins, int roundedTime,
                       int numTimesCompletedBefore, bool areHeadPhonesOn, float audioVolume);

    /// Sends the seven keys, each value as text ("ChunkName" is the level name, "_" and the chunk
    /// name); nothing without a provider.
    void PostEvent() const;

  private:
    std::string _levelName;
    std::string _chunkName;
    float _rawTimeMins;
    int _roundedTime;
    int _numTimesCompletedBefore;
    bool _areHeadPhonesOn;
    float _audioVolume;
};
