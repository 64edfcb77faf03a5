/*
 * Builds a heading line followed by one tab-indented line per field.
 */
#include "game/editions/analytics/analytics_event_entry.h"

std::string AnalyticsEventEntry::ToStringVerbose() const {
    return "AnalyticsEventEntry\n\teventName: " + eventName + "\n\ttriggerId: " + triggerId +
           "\n\ttriggerName: " + triggerName + "\n\tscene: " + scene;
}
