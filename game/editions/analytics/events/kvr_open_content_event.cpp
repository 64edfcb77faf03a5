/*
 * Posts a keyless event: only its name reaches the facade.
 */
#include "game/editions/analytics/events/kvr_open_content_event.h"

#include "game/editions/analytics/game_analytics.h"

void KVROpenContentEvent::PostEvent() const {
    GameAnalytics::LogEvent(EVENT_NAME);
}
