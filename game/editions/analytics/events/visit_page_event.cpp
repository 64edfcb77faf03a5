/*
 * Records which outside page was opened and from which level, as three text pairs.
 */
#include "game/editions/analytics/events/visit_page_event.h"

#include <utility>

#include "game/editions/analytics/game_analytics.h"

VisitPageEvent::VisitPageEvent(std::string levelName, std::string pageName, std::string pageUrl)
    : _levelName(std::move(levelName)), _pageName(std::move(pageName)), _pageUrl(std::move(pageUrl)) {}

void VisitPageEvent::PostEvent() const {
    // The address is passed on exactly as the constructor received it.
    GameAnalytics::LogEventWithVars(EVENT_NAME,
                                    {LEVEL_NAME, _levelName, PAGE_NAME, _pageName, PAGE_URL, _pageUrl});
}
