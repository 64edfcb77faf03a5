#pragma once
// VarrowAnalyticsProvider: the facade's one provider, fanning every call out to its members in order:
// the engine-analytics provider first, the attribution provider second.

#include <memory>
#include <vector>

#include "game/editions/analytics/analytics_provider.h"

class VarrowAnalyticsProvider final : public AnalyticsProvider {
  public:
    /// Adds the members (once each), starts each with the id, and turns ready, also for an empty id.
    void StartSession(std::string_view appId) override;
    void LogEvent(std::string_view name) override;
    void LogEventWithVars(std::string_view name, const std::vector<std::string>& vars) override;
    void Stop() override;

    const std::vector<std::shared_ptr<AnalyticsProvider>>& providers() const { return _analyticsProviders; }

  private:
    void AddProviders();
    template <class T>
    void CreateProviderInstance();

    std::vector<std::shared_ptr<AnalyticsProvider>> _analyticsProviders;
};
