/*
 * Holds no state; posting hands the facade just the event name.
 */
#include "game/editions/analytics/events/reset_player_progress_event.h"

#include "game/editions/analytics/game_analytics.h"

void ResetPlayerProgressEvent::PostEvent() const {
    GameAnalytics::LogEvent(EVENT_NAME);
}
