#pragma once
// RecordingAnalytics: the facade's provider for tests. It hands every event to a real engine-analytics
// provider, made ready at once for the player "tester", and keeps what reached the analytics service as
// one line per event, "name" or "name key value key value ...", in order: names and keys as the name
// fixer sent them ("levelComplete levelName L1 ..."). The attribution member is left out: it sends no
// analytics events.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/editions/analytics/analytics_provider.h"
#include "game/editions/analytics/tavik_analytics_provider.h"
#include "game/editions/analytics/tavik_service_initialiser.h"
#include "platform/analytics/analytics_service.h"

namespace testkit {

class RecordingAnalytics final : public AnalyticsProvider {
  public:
    std::vector<std::string> events;

    RecordingAnalytics() {
        platform::analytics::AnalyticsService::ScriptInitialisation(0);
        _provider->StartSession("tester");
        // The initialiser's start step runs here rather than in the next frame, so that the events of
        // the first frame arrive; the services answer at once.
        if (TavikServiceInitialiser::IsValid()) TavikServiceInitialiser::Instance()->Start();
        _seen = platform::analytics::AnalyticsService::events().size();
    }

    void StartSession(std::string_view) override {}
    void LogEvent(std::string_view name) override {
        _provider->LogEvent(name);
        Collect();
    }
    void LogEventWithVars(std::string_view name, const std::vector<std::string>& vars) override {
        _provider->LogEventWithVars(name, vars);
        Collect();
    }
    void Stop() override {}

    /// The recorded lines of one event name that carry values.
    std::vector<std::string> Of(std::string_view name) const {
        std::vector<std::string> out;
        for (const std::string& line : events)
            if (line.rfind(std::string(name) + " ", 0) == 0) out.push_back(line);
        return out;
    }

  private:
    void Collect() {
        const auto& recorded = platform::analytics::AnalyticsService::events();
        for (; _seen < recorded.size(); ++_seen) {
            std::string line = recorded[_seen].name();
            for (const auto& [key, value] : recorded[_seen].parameters()) line += " " + key + " " + value;
            events.push_back(std::move(line));
        }
    }

    std::shared_ptr<TavikAnalyticsProvider> _provider = std::make_shared<TavikAnalyticsProvider>();
    std::size_t _seen = 0;
};

}  // namespace testkit
