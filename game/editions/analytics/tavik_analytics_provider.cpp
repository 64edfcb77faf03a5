/*
 * Records events with the analytics service once it is ready for a known player. StartSession sets
 * the user id and, until initialisation is done, leaves a callback with a persistent initialiser
 * object. That callback sets the flag both log methods test, then starts data collection.
 */
#include "game/editions/analytics/tavik_analytics_provider.h"

#include "engine/core/game_object.h"
#include "game/editions/analytics/string_extensions.h"
#include "game/editions/analytics/tavik_service_initialiser.h"
#include "platform/analytics/analytics_service.h"

using platform::analytics::AnalyticsService;

void TavikAnalyticsProvider::StartSession(std::string_view appId) {
    if (appId.empty()) return;
    AnalyticsService::SetExternalUserId(appId);
    if (isInitialised) {
        AnalyticsService::StartDataCollection();
        return;
    }
    engine::GameObject* object = engine::GameObject::Create(TavikServiceInitialiser::kObjectName);
    auto* initialiser = object->AddComponent<TavikServiceInitialiser>();
    engine::GameObject::DontDestroyOnLoad(object);
    // The callback holds the provider weakly, so a pending initialisation does not keep a replaced
    // provider alive; if the provider is gone by then, this callback does not start collection.
    std::weak_ptr<TavikAnalyticsProvider> weak = weak_from_this();
    initialiser->ReturnWhenReady([weak] {
        if (auto provider = weak.lock()) {
            provider->isInitialised = true;
            provider->_tavikServiceReady = true;
            AnalyticsService::StartDataCollection();
        }
    });
}

void TavikAnalyticsProvider::LogEvent(std::string_view name) {
    if (!_tavikServiceReady || name.empty()) return;
    AnalyticsService::RecordEvent(StringExtensions::FixEventNameForTA(name));
}

void TavikAnalyticsProvider::LogEventWithVars(std::string_view name, const std::vector<std::string>& vars) {
    // An empty list drops the event altogether; an event without keys goes through LogEvent.
    if (!_tavikServiceReady || vars.empty()) return;
    platform::analytics::CustomEvent event(StringExtensions::FixEventNameForTA(name));
    // An odd last key has no value; it is sent with an empty one rather than read past the end.
    for (std::size_t k = 0; k < vars.size(); k += 2)
        event.Add(StringExtensions::FixEventNameForTA(vars[k]),
                  k + 1 < vars.size() ? vars[k + 1] : std::string());
    AnalyticsService::RecordEvent(event);
}

std::string TavikAnalyticsProvider::FixEventName(std::string_view eventName) {
    return StringExtensions::FixEventNameForTA(eventName);
}
