/*
 * Registers the types of the analytics, attribution and subscription code under text names. Types
 * whose data is listed here pass a lambda that binds field names to members; the others are
 * registered by name alone.
 */
#include "game/editions/register_editions_types.h"

#include "engine/assets/scriptable_object.h"
#include "game/editions/analytics/analytics_event_entry.h"
#include "game/editions/analytics/analytics_event_map.h"
#include "game/editions/analytics/events/level_flow_event.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/editions/analytics/tavik_service_initialiser.h"
#include "game/editions/attribution/zephlo_config.h"
#include "game/editions/attribution/zephlo_in_app_events.h"
#include "game/editions/subscription/plenvo_launcher.h"
#include "game/editions/subscription/qn_plenvo_profile_change_listener.h"
#include "game/foundation/services/registration.h"

void RegisterEditionsTypes() {
    RegisterRecord<AnalyticsEventEntry>("AnalyticsEventEntry", [](auto& t) {
        // The text names are separate from the C++ members: renaming a member leaves the
        // registered field name as it was until the text is changed too.
        t.Field("triggerId", &AnalyticsEventEntry::triggerId)
            .Field("triggerName", &AnalyticsEventEntry::triggerName)
            .Field("scene", &AnalyticsEventEntry::scene)
            .Field("eventName", &AnalyticsEventEntry::eventName);
    });
    // The second template argument names ScriptableObject as the base, as for ZephloConfig below;
    // the other components leave it at the default.
    RegisterComponent<AnalyticsEventMap, engine::ScriptableObject>("AnalyticsEventMap", [](auto& t) {
        t.Field("analyticsEvents", &AnalyticsEventMap::analyticsEvents);
    });
    // The dot in the name reflects that the enumeration is nested in LevelFlowEvent.
    RegisterEnum<LevelFlowEvent::EventType>("LevelFlowEvent.EventType");
    RegisterComponent<GameAnalytics>("GameAnalytics");
    RegisterComponent<TavikServiceInitialiser>("TavikServiceInitialiser");
    RegisterComponent<ZephloInAppEvents>("ZephloInAppEvents");
    RegisterComponent<ZephloConfig, engine::ScriptableObject>("ZephloConfig", [](auto& t) {
        t.Field("developerKey", &ZephloConfig::developerKey).Field("appId", &ZephloConfig::appId);
    });
    // The launcher's splash field is not listed here; PlenvoLauncher::RegisterType binds it.
    RegisterComponent<PlenvoLauncher>("PlenvoLauncher");
    RegisterComponent<QNPlenvoProfileChangeListener>("QNPlenvoProfileChangeListener");
}
