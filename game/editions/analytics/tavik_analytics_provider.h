#pragma once
// TavikAnalyticsProvider: records the game's events with the engine vendor's analytics service, once
// the services have initialised for a known player. Names and keys pass through the name fixer; values
// are sent unchanged. Events before readiness are dropped.

#include <memory>
#include <string>

#include "game/editions/analytics/analytics_provider.h"

class TavikAnalyticsProvider final : public AnalyticsProvider,
                                     public std::enable_shared_from_this<TavikAnalyticsProvider> {
  public:
    /// An empty id does nothing. The first non-empty id makes the initialiser object and starts data
    /// collection when it is ready; later ones change the external user id and start collection again.
    /// The provider must be owned by a shared_ptr for the ready callback to reach it.
    void StartSession(std::string_view appId) override;
    void LogEvent(std::string_view name) override;
    void LogEventWithVars(std::string_view name, const std::vector<std::string>& vars) override;
    /// Does nothing: the next StartSession changes the external user id at once.
    void Stop() override {}

    static std::string FixEventName(std::string_view eventName);
    bool serviceReady() const { return _tavikServiceReady; }

  private:
    bool _tavikServiceReady = false;
};
