#pragma once
// AnalyticsProvider: the base of every analytics provider the facade forwards to.

#include <string>
#include <string_view>
#include <vector>

class AnalyticsProvider {
  public:
    virtual ~AnalyticsProvider() = default;

    bool isInitialised = false;

    virtual void StartSession(std::string_view appId) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    /// `vars` holds key, value, key, value ...
    virtual void LogEventWithVars(std::string_view name, const std::vector<std::string>& vars) = 0;
    virtual void Stop() = 0;
};
