#include "game/editions/analytics/events/level_flow_event.h"

#include <utility>

#include "game/editions/analytics/game_analytics.h"

namespace {

std::string ValueName(LevelFlowEvent::EventType type) {
    for (const engine::EnumName& entry : engine::EnumNames<LevelFlowEvent::EventType>::values)
        if (entry.value == static_cast<std::int32_t>(type)) return std::string(entry.name);
    // A value outside the table is sent as its number, as the enumeration's own text form would.
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace

LevelFlowEvent::LevelFlowEvent(std::string levelName, std::string chunkName, EventType eventType)
    : _levelName(std::move(levelName)), _chunkName(std::move(chunkName)), _eventType(eventType) {}

void LevelFlowEvent::PostEvent() const {
    GameAnalytics::LogEventWithVars(
        EVENT_NAME, {LEVEL_NAME, _levelName, CHUNK_NAME, _chunkName, EVENT_TYPE, ValueName(_eventType)});
}
