/*
 * Forwards the event name alone to the facade, with no keys.
 */
#include "game/editions/analytics/events/kvr_click_on_petition_link_event.h"

#include "game/editions/analytics/game_analytics.h"

void KVRClickOnPetitionLinkEvent::PostEvent() const {
    GameAnalytics::LogEvent(EVENT_NAME);
}
