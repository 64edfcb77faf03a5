#include "game/editions/register_editions_types.h"

#include "engine/assets/scriptable_object.h"
#include "game/editions/analytics_event_entry.h"
#include "game/editions/analytics_event_map.h"
#include "game/editions/gamer_profile_button.h"
#include "game/editions/level_flow_event.h"
#include "game/foundation/services/registration.h"

void RegisterEditionsTypes() {
    RegisterRecord<AnalyticsEventEntry>("AnalyticsEventEntry", [](auto& t) {
        t.Field("triggerId", &AnalyticsEventEntry::triggerId)
            .Field("triggerName", &AnalyticsEventEntry::triggerName)
            .Field("scene", &AnalyticsEventEntry::scene)
            .Field("eventName", &AnalyticsEventEntry::eventName);
    });
    RegisterComponent<AnalyticsEventMap, engine::ScriptableObject>("AnalyticsEventMap", [](auto& t) {
        t.Field("analyticsEvents", &AnalyticsEventMap::analyticsEvents);
    });
    RegisterComponent<GamerProfileButton>("GamerProfileButton");
    RegisterEnum<LevelFlowEvent::EventType>("LevelFlowEvent.EventType");
}
