#pragma once
// LevelCompleteEvent: the analytics event sent when the last scene of a level ends, with the time the
// player spent in the level.

#include <string>

class LevelCompleteEvent {
  public:
    static constexpr const char* EVENT_NAME = "levelComplete";
    static constexpr const char* LEVEL_NAME = "LevelName";
    static constexpr const char* RAW_TIME_MINS = "RawTimeMins";
    static constexpr const char* ROUNDED_TIME = "RoundedTime";
    static constexpr const char* NUM_TIMES_COMPLETED_BEFORE = "NumTimesCompletedBefore";
    static constexpr const char* ARE_HEADPHONES_ON = "HeadPhonesOn";
    static constexpr const char* AUDIO_VOLUME = "AudioVolume";

    LevelCompleteEvent(std::string levelName, float rawTimeMins, int roundedTime, int numTimesCompletedBefore,
                       bool areHeadPhonesOn, float audioVolume);

    /// Sends the six keys, each value as text; nothing without a provider.
    void PostEvent() const;

  private:
    std::string _levelName;
    float _rawTimeMins;
    int _roundedTime;
    int _numTimesCompletedBefore;
    bool _areHeadPhonesOn;
    float _audioVolume;
};
