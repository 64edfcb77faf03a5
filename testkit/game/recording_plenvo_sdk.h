#pragma once
// RecordingPlenvoSdk: a service layer for tests whose telemetry API records each event as one line,
// "<type name> <json>", answers the attribution question as scripted, and whose telemetry support is
// scripted too. Install() makes it the process's layer and marks the profile handler present with an
// authenticated player; the destructor takes it all away again.

#include <memory>
#include <string>
#include <vector>

#include "plenvo-sdk/api/i_plenvo_games_sdk.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

namespace testkit {

class RecordingTelemetryApi final : public Plenvo::Games::Performance::Telemetry::ITelemetryApi {
  public:
    std::vector<std::string> events;
    bool allowAttribution = false;

    void LogEvent(const Plenvo::Games::Performance::Telemetry::InGameEvent& event) override {
        events.push_back(event.name + " " + event.ToJson());
    }
    bool ShouldEnablePlayerAttribution() override { return allowAttribution; }
};

class RecordingPlenvoSdk final : public Plenvo::Games::IPlenvoGamesSdk {
  public:
    RecordingTelemetryApi telemetry;
    bool telemetrySupported = true;

    Plenvo::Games::Player::Access::IAccessApi* AccessApi() override { return nullptr; }
    Plenvo::Games::Player::Profiles::IProfilesApi* ProfilesApi() override { return nullptr; }
    Plenvo::Games::Storage::Blobs::IBlobStoreApi* BlobStoreApi() override { return nullptr; }
    Plenvo::Games::Performance::Telemetry::ITelemetryApi* TelemetryApi() override { return &telemetry; }
    bool IsTelemetryFeatureSupported() override { return telemetrySupported; }
};

/// Installs a recording layer for the scope of one test.
struct InstalledPlenvoSdk {
    std::shared_ptr<RecordingPlenvoSdk> sdk = std::make_shared<RecordingPlenvoSdk>();

    explicit InstalledPlenvoSdk(bool authenticated = true, bool allowAttribution = false) {
        sdk->telemetry.allowAttribution = allowAttribution;
        Plenvo::Games::PlenvoGamesSdk::SetInstance(sdk);
        TavikCommon::PlenvoGames::PlenvoProfileHandler::SetExists(true);
        TavikCommon::PlenvoGames::PlenvoProfileHandler::SetAuthenticated(authenticated);
    }
    ~InstalledPlenvoSdk() {
        Plenvo::Games::PlenvoGamesSdk::ResetForTests();
        TavikCommon::PlenvoGames::PlenvoProfileHandler::SetExists(false);
        TavikCommon::PlenvoGames::PlenvoProfileHandler::SetAuthenticated(false);
    }
    InstalledPlenvoSdk(const InstalledPlenvoSdk&) = delete;
    InstalledPlenvoSdk& operator=(const InstalledPlenvoSdk&) = delete;

    const std::vector<std::string>& events() const { return sdk->telemetry.events; }
};

}  // namespace testkit
