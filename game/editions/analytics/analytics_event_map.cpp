/*
 * Resolves a trigger to its chunk name by a linear scan of the entries.
 */
#include "game/editions/analytics/analytics_event_map.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/logic/base_trigger.h"

std::string AnalyticsEventMap::GetEventNameForTriggerInScene(const GameLogic::BaseTrigger& trigger,
                                                             const engine::Scene& scene) const {
    // The trigger must be attached to an object, since the pointer is used unchecked. Comparing is
    // case-sensitive, so renaming the object breaks the match.
    const std::string& triggerName = trigger.gameObject()->name;
    for (const AnalyticsEventEntry& entry : analyticsEvents)
        if (entry.triggerId == trigger.Id() && entry.triggerName == triggerName && entry.scene == scene.path)
            return entry.eventName;
    return {};
}
