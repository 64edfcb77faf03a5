/*
 * Sends game progress events to the subscription service's telemetry. Each Log method builds one
 * event and passes it to Submit, which hands it to the telemetry interface. CanSubmitTelemetry is
 * the common gate; when it says no, the event is dropped without a log line or a later retry.
 */
#include "game/editions/subscription/plenvo_telemetry.h"

#include "plenvo-sdk/api/in_game_events.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

namespace Telemetry = Plenvo::Games::Performance::Telemetry;

namespace {

void Submit(const Telemetry::InGameEvent& event) {
    // This check also covers the use of Instance() below, which is not tested for null there.
    if (!PlenvoTelemetry::CanSubmitTelemetry()) return;
    // The interface itself may still be absent, and the event is then dropped.
    if (Telemetry::ITelemetryApi* api = Plenvo::Games::PlenvoGamesSdk::Instance()->TelemetryApi())
        api->LogEvent(event);
}

}  // namespace

// The profile flags are tested first, so the SDK is not asked for until a handler exists and a
// profile is signed in. A null SDK counts as unsupported.
bool PlenvoTelemetry::CanSubmitTelemetry() {
    if (!TavikCommon::PlenvoGames::PlenvoProfileHandler::Exists() ||
        !TavikCommon::PlenvoGames::PlenvoProfileHandler::IsAuthenticated())
        return false;
    Plenvo::Games::IPlenvoGamesSdk* sdk = Plenvo::Games::PlenvoGamesSdk::Instance();
    return sdk != nullptr && sdk->IsTelemetryFeatureSupported();
}

void PlenvoTelemetry::LogNewGameStart() {
    // Checking here as well as in Submit avoids building an event that would be thrown away; the
    // other Log methods do the same.
    if (CanSubmitTelemetry()) Submit(Telemetry::NewGameStart());
}

void PlenvoTelemetry::LogFirstTimeUserExperienceStart() {
    if (CanSubmitTelemetry()) Submit(Telemetry::FirstTimeUserExperienceStart());
}

void PlenvoTelemetry::LogFirstTimeUserExperienceStepComplete(double stepNumber, const std::string& stepName,
                                                             const std::string& stepDesc) {
    if (CanSubmitTelemetry())
        Submit(Telemetry::FirstTimeUserExperienceStepComplete(stepNumber, stepName, stepDesc));
}

void PlenvoTelemetry::LogFirstTimeUserExperienceComplete() {
    if (CanSubmitTelemetry()) Submit(Telemetry::FirstTimeUserExperienceComplete());
}

// The arguments go into the event unchanged and in this order. Three of them are strings, so
// swapping two would still compile.
void PlenvoTelemetry::LogProgressCheckpointComplete(double checkpointNumber,
                                                    const std::string& checkpointName,
                                                    const std::string& checkpointType,
                                                    const std::string& checkpointDesc) {
    if (CanSubmitTelemetry())
        Submit(Telemetry::ProgressCheckpointComplete(checkpointNumber, checkpointName, checkpointType,
                                                     checkpointDesc));
}

void PlenvoTelemetry::LogGameCompleted() {
    if (CanSubmitTelemetry()) Submit(Telemetry::GameComplete());
}
