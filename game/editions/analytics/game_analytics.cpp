/*
 * Holds the one shared analytics provider and passes events and session calls on to it, so the
 * event classes need not know who receives them. Awake installs a provider and
 * SetAnalyticsProvider replaces it; while there is none, those calls are dropped. The Plenvo
 * methods bypass the provider and call the telemetry directly, so they do not depend on it.
 */
#include "game/editions/analytics/game_analytics.h"

#include "engine/core/engine.h"
#include "engine/math/number_culture.h"
#include "game/editions/analytics/varrow_analytics_provider.h"
#include "game/editions/attribution/zephlo_in_app_events.h"
#include "game/editions/subscription/plenvo_telemetry.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"

namespace {

std::shared_ptr<AnalyticsProvider>& Provider() {
    // The initialiser runs once, on first use, and registers the hook that empties the slot at an
    // engine reset. The hook calls Provider() itself, so it must not run before this
    // initialisation has finished.
    static std::shared_ptr<AnalyticsProvider> provider = [] {
        engine::Engine::AddResetHook([] { Provider().reset(); });
        return std::shared_ptr<AnalyticsProvider>();
    }();
    return provider;
}

}  // namespace

void GameAnalytics::Awake() {
    auto provider = std::make_shared<VarrowAnalyticsProvider>();
    // This replaces a provider set earlier, so one that is meant to stay must be set after Awake.
    Provider() = provider;
    provider->StartSession("");
}

void GameAnalytics::LogEvent(std::string_view eventName) {
    if (AnalyticsProvider* provider = analyticsProvider()) provider->LogEvent(eventName);
}

void GameAnalytics::LogEventWithVars(std::string_view eventName, const std::vector<std::string>& vars) {
    if (AnalyticsProvider* provider = analyticsProvider()) provider->LogEventWithVars(eventName, vars);
}

void GameAnalytics::Stop() {
    if (AnalyticsProvider* provider = analyticsProvider()) provider->Stop();
}

void GameAnalytics::StartSession(std::string_view playerId) {
    if (AnalyticsProvider* provider = analyticsProvider()) provider->StartSession(playerId);
}

void GameAnalytics::LogPlenvoFirstTimeUserExperienceStart() {
    PlenvoTelemetry::LogNewGameStart();
    PlenvoTelemetry::LogFirstTimeUserExperienceStart();
}

void GameAnalytics::LogTutorialCompleted() {
    PlenvoTelemetry::LogFirstTimeUserExperienceStepComplete(1, "PreludeCompleted", "");
    PlenvoTelemetry::LogFirstTimeUserExperienceComplete();
    if (ZephloInAppEvents::IsValid()) ZephloInAppEvents::Instance()->SendTutorialCompleteEvent();
}

// With five main levels, index 0 gives checkpoint 1 and the tutorial, index 4 gives checkpoint 5
// and the completed game, and a list outside the main game gives checkpoint 6. Without a list,
// flow service or level map nothing is reported.
void GameAnalytics::LogLevelCompletedForPlenvo(const SceneList* sceneList) {
    if (sceneList == nullptr) return;
    GameFlowService* flow = GameFlowService::Instance().Get();
    if (flow == nullptr) return;
    const LevelMap* map = flow->levelMap.Get();
    if (map == nullptr) return;
    const int mainCount = static_cast<int>(map->sceneLists.size());
    int n = 0;
    if (!map->IsPartOfMainGame(sceneList)) {
        n = mainCount;
    } else {
        for (int i = 0; i < mainCount; ++i)
            if (map->sceneLists[i].Get() == sceneList) {
                n = i;
                break;
            }
        if (n == 0)
            LogTutorialCompleted();
        else if (n + 1 == mainCount)
            PlenvoTelemetry::LogGameCompleted();
    }
    PlenvoTelemetry::LogProgressCheckpointComplete(n + 1, sceneList->name + "_Completed", "LEVEL", "");
}

AnalyticsProvider* GameAnalytics::analyticsProvider() {
    return Provider().get();
}

void GameAnalytics::SetAnalyticsProvider(std::shared_ptr<AnalyticsProvider> provider) {
    Provider() = std::move(provider);
}

std::string GameAnalytics::FloatText(float value) {
    return engine::NumberCulture::General(value);
}
