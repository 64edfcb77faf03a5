/*
 * Forwards analytics events to one replaceable provider held in a function-local static, and drops
 * them while that is null. Completed level names go elsewhere: they collect in a second static
 * list that is not passed to the provider. Each static registers its own reset hook on first use,
 * so an engine reset empties whichever of the two has been touched.
 */
#include "game/editions/game_analytics.h"

#include <charconv>

#include "engine/core/engine.h"
#include "game/flow/map/scene_list.h"

namespace {

std::shared_ptr<AnalyticsProvider>& Provider() {
    static std::shared_ptr<AnalyticsProvider> provider = [] {
        // The hook calls Provider() again, so it must not run while this initializer does:
        // re-entering a static's initialization is undefined behaviour.
        engine::Engine::AddResetHook([] { Provider().reset(); });
        return std::shared_ptr<AnalyticsProvider>();
    }();
    return provider;
}

std::vector<std::string>& CompletedForPlenvo() {
    static std::vector<std::string> levels = [] {
        engine::Engine::AddResetHook([] { CompletedForPlenvo().clear(); });
        return std::vector<std::string>();
    }();
    return levels;
}

}  // namespace

void GameAnalytics::LogLevelCompletedForPlenvo(const SceneList* sceneList) {
    if (sceneList != nullptr) CompletedForPlenvo().push_back(sceneList->name);
}

const std::vector<std::string>& GameAnalytics::LevelsCompletedForPlenvo() {
    return CompletedForPlenvo();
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

AnalyticsProvider* GameAnalytics::analyticsProvider() {
    return Provider().get();
}

void GameAnalytics::SetAnalyticsProvider(std::shared_ptr<AnalyticsProvider> provider) {
    // The old provider is released without a Stop() from here, and pointers handed out by
    // analyticsProvider() do not keep it alive.
    Provider() = std::move(provider);
}

std::string GameAnalytics::FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
