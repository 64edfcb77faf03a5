/*
 * Fans session and event calls out to two analytics members. StartSession makes the members on
 * first use, starts them in list order and sets isInitialised; until then the log calls and Stop
 * do nothing. Stop keeps both the list and the flag, so a later StartSession reuses the same
 * members.
 */
#include "game/editions/analytics/varrow_analytics_provider.h"

#include "game/editions/analytics/tavik_analytics_provider.h"
#include "game/editions/analytics/zephlo_provider.h"

template <class T>
void VarrowAnalyticsProvider::CreateProviderInstance() {
    // The member's type is its identity: a second StartSession keeps the existing instance, and
    // with it that member's own record of having started.
    for (const auto& provider : _analyticsProviders)
        if (dynamic_cast<T*>(provider.get()) != nullptr) return;
    _analyticsProviders.push_back(std::make_shared<T>());
}

void VarrowAnalyticsProvider::AddProviders() {
    CreateProviderInstance<TavikAnalyticsProvider>();
    CreateProviderInstance<ZephloProvider>();
}

void VarrowAnalyticsProvider::StartSession(std::string_view appId) {
    AddProviders();
    for (const auto& provider : _analyticsProviders) provider->StartSession(appId);
    isInitialised = true;
}

void VarrowAnalyticsProvider::LogEvent(std::string_view name) {
    if (!isInitialised) return;
    for (const auto& provider : _analyticsProviders) provider->LogEvent(name);
}

void VarrowAnalyticsProvider::LogEventWithVars(std::string_view name, const std::vector<std::string>& vars) {
    if (!isInitialised) return;
    for (const auto& provider : _analyticsProviders) provider->LogEventWithVars(name, vars);
}

void VarrowAnalyticsProvider::Stop() {
    if (!isInitialised) return;
    for (const auto& provider : _analyticsProviders) provider->Stop();
}
