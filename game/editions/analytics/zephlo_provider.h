#pragma once
// ZephloProvider: starts the attribution SDK for a player and makes the attribution events object; the
// analytics events themselves do not reach it. Where the subscription edition's profile handler exists,
// on every platform, the player's attribution permission is asked first: a player who refuses starts
// nothing, and any earlier player's attribution events stay held.

#include "game/editions/analytics/analytics_provider.h"

class ZephloProvider final : public AnalyticsProvider {
  public:
    void StartSession(std::string_view userId) override;
    void LogEvent(std::string_view) override {}
    void LogEventWithVars(std::string_view, const std::vector<std::string>&) override {}
    /// Holds every attribution event until a StartSession for a player who allows attribution has set
    /// the new customer user id (a profile switch stops, then starts).
    void Stop() override;

    /// False only when a profile handler exists and the service does not allow attribution for the
    /// current player (or cannot be asked).
    static bool AttributionAllowed();
};
