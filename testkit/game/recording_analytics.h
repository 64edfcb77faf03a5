#pragma once
// RecordingAnalytics: an analytics provider for tests that keeps every event it is given as one line,
// "name" or "name key value key value ...", in order.

#include <string>
#include <string_view>
#include <vector>

#include "game/editions/analytics/analytics_provider.h"

namespace testkit {

class RecordingAnalytics final : public AnalyticsProvider {
  public:
    std::vector<std::string> events;

    void StartSession(std::string_view) override {}
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    void LogEventWithVars(std::string_view name, const std::vector<std::string>& vars) override {
        std::string line(name);
        for (const std::string& var : vars) line += " " + var;
        events.push_back(line);
    }
    void Stop() override {}

    /// The recorded lines of one event name that carry values.
    std::vector<std::string> Of(std::string_view name) const {
        std::vector<std::string> out;
        for (const std::string& line : events)
            if (line.rfind(std::string(name) + " ", 0) == 0) out.push_back(line);
        return out;
    }
};

}  // namespace testkit
