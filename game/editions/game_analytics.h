#pragma once
// GameAnalytics: the one facade every analytics event goes through. Without a provider every call
// does nothing. Only the forwarding is declared so far; the analytics layer fills in the providers
// and the component's set-up on the persistent object.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "game/editions/analytics_provider.h"

class SceneList;

class GameAnalytics : public engine::Behaviour {
  public:
    /// The subscription service's telemetry for a completed level. Recorded (the list's name, in order)
    /// until the subscription edition sends it.
    static void LogLevelCompletedForPlenvo(const SceneList* sceneList);
    /// What LogLevelCompletedForPlenvo recorded; cleared by an engine reset.
    static const std::vector<std::string>& LevelsCompletedForPlenvo();

    static void LogEvent(std::string_view eventName);
    /// `vars` holds key, value, key, value ...
    static void LogEventWithVars(std::string_view eventName, const std::vector<std::string>& vars);
    /// A float value as the events send it: the shortest text that reads back as the same float ("2.5",
    /// "1", "0.1").
    static std::string FloatText(float value);
    static void Stop();

    /// The current provider, or null.
    static AnalyticsProvider* analyticsProvider();
    /// Replaces the provider; null removes it. Cleared by an engine reset.
    static void SetAnalyticsProvider(std::shared_ptr<AnalyticsProvider> provider);
};
