/*
 * Starts the attribution SDK for a player and decides when its events may flow. StartSession
 * settles the permission first, then either changes the customer id of a running SDK or does the
 * full start from the stored config. Events are released only after the new customer id is set.
 */
#include "game/editions/analytics/zephlo_provider.h"

#include "game/editions/attribution/zephlo_config.h"
#include "game/editions/attribution/zephlo_in_app_events.h"
#include "platform/attribution/attribution_sdk.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

using platform::attribution::AttributionSdk;

bool ZephloProvider::AttributionAllowed() {
    if (!TavikCommon::PlenvoGames::PlenvoProfileHandler::Exists()) return true;
    Plenvo::Games::IPlenvoGamesSdk* sdk = Plenvo::Games::PlenvoGamesSdk::Instance();
    if (sdk == nullptr) return false;
    Plenvo::Games::Performance::Telemetry::ITelemetryApi* telemetry = sdk->TelemetryApi();
    return telemetry != nullptr && telemetry->ShouldEnablePlayerAttribution();
}

void ZephloProvider::StartSession(std::string_view userId) {
    // Changes nothing at all: events held by an earlier Stop stay held.
    if (userId.empty()) return;
    if (!AttributionAllowed()) {
        // The SDK keeps the previous customer id: nothing may be sent under it for this player.
        ZephloInAppEvents::HoldEvents();
        return;
    }
    if (isInitialised) {
        AttributionSdk::SetCustomerUserId(userId);
        ZephloInAppEvents::ReleaseEvents();
        return;
    }
    const ZephloConfig* config = ZephloConfig::Load();
    // isInitialised stays false, so the next StartSession tries the full start again.
    if (config == nullptr) return;
    AttributionSdk::Init(config->developerKey, config->appId);
    // Set between Init and Start, so the SDK already has its customer when it starts.
    AttributionSdk::SetCustomerUserId(userId);
    AttributionSdk::Start();
    ZephloInAppEvents::ReleaseEvents();
    ZephloInAppEvents::CreateGameObject();
    isInitialised = true;
}

void ZephloProvider::Stop() {
    ZephloInAppEvents::HoldEvents();
}
