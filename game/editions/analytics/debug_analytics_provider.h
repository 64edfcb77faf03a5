#pragma once
// DebugAnalyticsProvider: a provider that does nothing, for trying the facade without a service.

#include "game/editions/analytics/analytics_provider.h"

class DebugAnalyticsProvider final : public AnalyticsProvider {
  public:
    void StartSession(std::string_view) override {}
    void LogEvent(std::string_view) override {}
    void LogEventWithVars(std::string_view, const std::vector<std::string>&) override {}
    void Stop() override {}
};
