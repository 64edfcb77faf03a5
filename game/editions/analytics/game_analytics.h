#pragma once
// GameAnalytics: the one facade every analytics event goes through, a component of the persistent
// "GlobalComponents" object. Its set-up makes the shared provider (the engine-analytics provider and
// the attribution provider behind one fan-out) and starts it with the empty id, which both ignore; real
// sending starts with StartSession(playerId) on analyticsProvider(). Without a provider every call does
// nothing; nothing is queued.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/reflect/enum_names.h"
#include "game/editions/analytics/analytics_provider.h"

class SceneList;

class GameAnalytics : public engine::Behaviour {
  public:
    void Awake() override;

    static void LogEvent(std::string_view eventName);
    /// `vars` holds key, value, key, value ...
    static void LogEventWithVars(std::string_view eventName, const std::vector<std::string>& vars);
    static void Stop();
    /// Starts sending for a signed-in player: the provider's session under the player's id; nothing
    /// without a provider.
    static void StartSession(std::string_view playerId);

    /// The subscription telemetry of a new game: new game start, then the first-time experience start.
    static void LogPlenvoFirstTimeUserExperienceStart();
    /// The first-time experience's one step and its completion, then the attribution tutorial event
    /// (sent whenever the attribution object exists, telemetry or not).
    static void LogTutorialCompleted();
    /// A completed level as a progress checkpoint (numbered from 1 in the main levels; one past them for
    /// any other list); the first main level also completes the tutorial, the last the game.
    static void LogLevelCompletedForPlenvo(const SceneList* sceneList);

    /// A float value as the events send it: the general number format of the culture ("2.5", "1", "0.1").
    static std::string FloatText(float value);
    /// An enumeration value as the events send it: its name, or its number when the table lacks it.
    template <class E>
    static std::string EnumText(E value) {
        for (const engine::EnumName& entry : engine::EnumNames<E>::values)
            if (entry.value == static_cast<std::int32_t>(value)) return std::string(entry.name);
        return std::to_string(static_cast<std::int32_t>(value));
    }

    /// The current provider, or null.
    static AnalyticsProvider* analyticsProvider();
    /// Replaces the provider; null removes it. Cleared by an engine reset.
    static void SetAnalyticsProvider(std::shared_ptr<AnalyticsProvider> provider);
};
