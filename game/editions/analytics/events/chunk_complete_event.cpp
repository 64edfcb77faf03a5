/*
 * Keeps the figures of one completed chunk in their own types and turns them into text only when
 * the event is posted.
 */
#include "game/editions/analytics/events/chunk_complete_event.h"

#include <utility>

#include "game/editions/analytics/game_analytics.h"

// The rounded time is stored as given, not derived from the raw minutes, so the caller must keep
// the two in step.
ChunkCompleteEvent::ChunkCompleteEvent(std::string levelName, std::string chunkName, float rawTimeMins,
                                       int roundedTime, int numTimesCompletedBefore, bool areHeadPhonesOn,
                                       float audioVolume)
    : _levelName(std::move(levelName)),
      _chunkName(std::move(chunkName)),
      _rawTimeMins(rawTimeMins),
      _roundedTime(roundedTime),
      _numTimesCompletedBefore(numTimesCompletedBefore),
      _areHeadPhonesOn(areHeadPhonesOn),
      _audioVolume(audioVolume) {}

void ChunkCompleteEvent::PostEvent() const {
    // Level "Forest" and chunk "Cave" are sent as "Forest_Cave", which keeps equal chunk names in
    // different levels apart.
    GameAnalytics::LogEventWithVars(
        EVENT_NAME,
        {LEVEL_NAME, _levelName, CHUNK_NAME, _levelName + "_" + _chunkName, RAW_TIME_MINS,
         GameAnalytics::FloatText(_rawTimeMins), ROUNDED_TIME, std::to_string(_roundedTime),
         NUM_TIMES_COMPLETED_BEFORE, std::to_string(_numTimesCompletedBefore), ARE_HEADPHONES_ON,
         _areHeadPhonesOn ? "True" : "False", AUDIO_VOLUME, GameAnalytics::FloatText(_audioVolume)});
}
