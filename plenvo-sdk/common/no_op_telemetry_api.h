#pragma once
// NoOpTelemetryApi: telemetry off Android: events are dropped and player attribution stays off.

#include "plenvo-sdk/api/i_telemetry_api.h"

namespace Plenvo::Games::Performance::Telemetry {

class NoOpTelemetryApi : public ITelemetryApi {
  public:
    void LogEvent(const InGameEvent&) override {}
    bool ShouldEnablePlayerAttribution() override { return false; }
};

}  // namespace Plenvo::Games::Performance::Telemetry
