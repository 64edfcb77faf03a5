/*
 * Sends one chunk's average frame rate through the GameAnalytics facade.
 */
#include "game/editions/analytics/events/chunk_performance_event.h"

#include <utility>

#include "game/editions/analytics/game_analytics.h"

ChunkPerformanceEvent::ChunkPerformanceEvent(std::string levelName, std::string chunkName, float averageFps)
    : _levelName(std::move(levelName)), _chunkName(std::move(chunkName)), _averageFps(averageFps) {}

void ChunkPerformanceEvent::PostEvent() const {
    // For level "Level1" and chunk "Door" the value is "Level1_Door", so equal chunk names in
    // different levels stay apart.
    GameAnalytics::LogEventWithVars(
        EVENT_NAME, {LEVEL_NAME, _levelName, CHUNK_NAME, _levelName + "_" + _chunkName, AVG_FPS_NAME,
                     GameAnalytics::FloatText(_averageFps)});
}
