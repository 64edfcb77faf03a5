/*
 * Holds the figures of one finished level and posts them as a single analytics event. The
 * constructor stores the values as given and PostEvent turns them into text without changing the
 * object, so posting twice sends the same content twice.
 */
#include "game/editions/level_complete_event.h"

#include <charconv>
#include <utility>

#include "game/editions/game_analytics.h"

namespace {

// The shortest text that reads back as the same float ("2.5", "1", "0.1"), as the chunk event sends.
std::string FloatText(float value) {
    // The longest results, such as -1.1754944e-38, have about 15 characters, so 32 is ample;
    // to_chars writes no terminating zero.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

LevelCompleteEvent::LevelCompleteEvent(std::string levelName, float rawTimeMins, int roundedTime,
                                       int numTimesCompletedBefore, bool areHeadPhonesOn, float audioVolume)
    : _levelName(std::move(levelName)),
      _rawTimeMins(rawTimeMins),
      _roundedTime(roundedTime),
      _numTimesCompletedBefore(numTimesCompletedBefore),
      _areHeadPhonesOn(areHeadPhonesOn),
      _audioVolume(audioVolume) {}

void LevelCompleteEvent::PostEvent() const {
    // Each key must stay directly before its value, since the receiver gets one flat list.
    GameAnalytics::LogEventWithVars(
        EVENT_NAME,
        {LEVEL_NAME, _levelName, RAW_TIME_MINS, FloatText(_rawTimeMins), ROUNDED_TIME,
         std::to_string(_roundedTime), NUM_TIMES_COMPLETED_BEFORE, std::to_string(_numTimesCompletedBefore),
         ARE_HEADPHONES_ON, _areHeadPhonesOn ? "True" : "False", AUDIO_VOLUME, FloatText(_audioVolume)});
}
