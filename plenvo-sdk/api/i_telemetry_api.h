#pragma once
// Telemetry: the game's in-game events, and whether player attribution may be enabled for this player.

#include "plenvo-sdk/api/in_game_event.h"

namespace Plenvo::Games::Performance::Telemetry {

class ITelemetryApi {
  public:
    virtual ~ITelemetryApi() = default;

    virtual void LogEvent(const InGameEvent& inGameEvent) = 0;
    virtual bool ShouldEnablePlayerAttribution() = 0;
};

}  // namespace Plenvo::Games::Performance::Telemetry
