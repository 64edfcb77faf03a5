/*
 * Runs sign-in as a small state machine around one pending callback. Authenticate stores the
 * callback and asks for access, the answer leads to ProcessLogin, and CheckAuthentication hands
 * the resulting account id to the base class. Access events enter the same path at ProcessLogin,
 * but without a callback unless an authentication is still running. The flag _callingAuthenticate
 * tells the two cases apart, and the generation and alive token discard answers that arrive too
 * late.
 */
#include "tavik-common/plenvo/plenvo_account_system.h"

#include <utility>

#include "engine/threading/main_thread_dispatcher.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/plenvo/plenvo_config.h"
#include "tavik-common/plenvo/plenvo_event_listener.h"

namespace TavikCommon::Cloud::PlenvoGames {

namespace {

using Core::AuthenticationResponseData;
using Core::ResultCode;
using Plenvo::Games::PlenvoGamesSdk;
using Plenvo::Games::PlenvoResult;
using Plenvo::Games::Player::Access::PlayerAccessEvent;
using Plenvo::Games::Player::Access::PlayerAccessEventType;
using Plenvo::Games::Player::Access::PlayerAccessInfo;
using Plenvo::Games::Player::Profiles::CurrentProfile;

constexpr const char* kCategory = "Plenvo";

// The platform code is OK even in records that report a failure; the outcome travels in the
// ResultCode passed beside the record, and the reason in errorMessage.
AuthenticationResponseData EmptyRecord() {
    AuthenticationResponseData record;
    record.platformResultCode = Core::CloudConstant::AuthenticationStatusCode::OK;
    return record;
}

}  // namespace

PlenvoAccountSystem::PlenvoAccountSystem(Core::CloudService& cloudService) : AccountSystem(cloudService) {}

PlenvoAccountSystem::~PlenvoAccountSystem() {
    TavikCommon::PlenvoGames::PlenvoEventListener::Instance().RemoveEventReceiver(this);
}

void PlenvoAccountSystem::Initialise() {
    // The cast gives null when the configured platform part is of another type;
    // CheckAuthentication tests for that and then reports the plain player id.
    _config = dynamic_cast<PlenvoConfig*>(_cloudService->GetComponentData<Core::BaseCloudConfig>());
    TavikCommon::PlenvoGames::PlenvoEventListener::Instance().AddEventReceiver(this);
    // With no cached id, the next profile read is reported even if it is the same player as
    // before.
    _cachedPlayerID.clear();
}

void PlenvoAccountSystem::Reset() {
    // Raised even when no authentication runs, because the request sent after a lost access
    // carries a generation too and must also be ignored.
    ++_generation;
    if (!_callingAuthenticate) return;
    _callingAuthenticate = false;
    Core::AuthenticationResponseDelegate callback = std::move(_authenticationResponseCallback);
    _authenticationResponseCallback = nullptr;
    if (!callback) return;
    // Not from inside the library's reset: the requester may sign in again at once.
    AuthenticationResponseData record = EmptyRecord();
    record.errorMessage = "The cloud library was reset during the authentication.";
    // The task owns the callback and the record and does not capture this object, so it can still
    // run after the account system is destroyed.
    engine::MainThreadDispatcher::Instance().Post(
        [callback = std::move(callback), record] { callback(ResultCode::Failure, record); });
}

bool PlenvoAccountSystem::WasLoggedOut(const PlayerAccessEvent* accessEvent) {
    return accessEvent != nullptr && accessEvent->EventType() == PlayerAccessEventType::AccessLost;
}

void PlenvoAccountSystem::Authenticate(Core::AuthenticationResponseDelegate callback) {
    if (_callingAuthenticate) return;
    _callingAuthenticate = true;
    TavikCommon::PlenvoGames::PlenvoEventListener::Instance().StartListening();
    // Must be stored before the request: without an SDK layer RequestPlayerAccessRoutine fails
    // within the same call, and FailAuthentication takes the callback from this field.
    _authenticationResponseCallback = std::move(callback);
    RequestPlayerAccessRoutine();
}

void PlenvoAccountSystem::RequestPlayerAccessRoutine() {
    Plenvo::Games::IPlenvoGamesSdk* sdk = PlenvoGamesSdk::Instance();
    if (sdk == nullptr || sdk->AccessApi() == nullptr) {
        D::Error(kCategory, "Cannot ask for player access: the service's SDK layer is not installed.");
        FailAuthentication(kAuthenticationFailed);
        return;
    }
    sdk->AccessApi()->RequestPlayerAccess().ContinueOnMainThread(
        [alive = std::weak_ptr<int>(_alive), this,
         generation = _generation](const PlenvoResult<PlayerAccessInfo>& result) {
            // The alive test has to come first. When it has expired, this is dangling, and the
            // short circuit keeps _generation from being read through it.
            if (alive.expired() || generation != _generation) return;
            if (!result.Error()) {
                ProcessLogin();
                return;
            }
            // Left running, the authentication would never answer and every later one would be dropped.
            FailAuthentication("Player access was refused: " + std::to_string(result.Error()->code()) + " " +
                               result.Error()->message());
        });
}

void PlenvoAccountSystem::FailAuthentication(const std::string& reason) {
    // A failure outside an authentication has no requester, so it ends here without a report to
    // the library; ProcessLogin has then only logged it.
    if (!_callingAuthenticate) return;
    _callingAuthenticate = false;
    Core::AuthenticationResponseDelegate callback = std::move(_authenticationResponseCallback);
    _authenticationResponseCallback = nullptr;
    AuthenticationResponseData record = EmptyRecord();
    record.errorMessage = reason;
    InternalAuthenticateFinished(std::move(callback), ResultCode::Failure, std::move(record));
}

// Reads the profile synchronously and finishes whichever login is under way. If a player switch
// arrives while an authentication waits for its access answer, the switch completes that
// authentication with the new profile. The access answer then finds _callingAuthenticate false,
// sees the id already cached and reports nothing more.
void PlenvoAccountSystem::ProcessLogin() {
    Plenvo::Games::IPlenvoGamesSdk* sdk = PlenvoGamesSdk::Instance();
    if (sdk == nullptr || sdk->ProfilesApi() == nullptr) {
        D::Error(kCategory, "Cannot read the current profile: the service's SDK layer is not installed.");
        FailAuthentication(kAuthenticationFailed);
        return;
    }
    const PlenvoResult<std::shared_ptr<CurrentProfile>> result = sdk->ProfilesApi()->GetCurrentProfile();
    if (!result.Error() && result.Data() != nullptr) {
        if (!_callingAuthenticate) {
            CheckAuthentication(result.Data(), nullptr, false);
            return;
        }
        // Cleared before the library is told: its callback or announcement may authenticate again.
        _callingAuthenticate = false;
        Core::AuthenticationResponseDelegate callback = std::move(_authenticationResponseCallback);
        _authenticationResponseCallback = nullptr;
        CheckAuthentication(result.Data(), std::move(callback), true);
        return;
    }
    // A result without an error can still hold no profile; it is logged with code 0 and the text
    // "no profile".
    const int code = result.Error() ? result.Error()->code() : 0;
    const std::string message = result.Error() ? result.Error()->message() : std::string("no profile");
    D::Error(kCategory, "Error getting current profile. This should not happen. " + std::to_string(code) +
                            " " + message + " ");
    FailAuthentication(kAuthenticationFailed);
}

void PlenvoAccountSystem::CheckAuthentication(const std::shared_ptr<CurrentProfile>& profile,
                                              Core::AuthenticationResponseDelegate callback,
                                              bool duringAuthentication) {
    _authenticated = false;
    AuthenticationResponseData record = EmptyRecord();
    if (profile != nullptr) {
        _authenticated = true;
        // With "A" cached and "A" read again, an unrequested check stops here, so the library
        // hears of no change. A requested one goes on even for the same id, since its callback
        // needs an answer.
        if (!_cachedPlayerID.empty() && _cachedPlayerID == profile->PlayerID() && !duringAuthentication)
            return;
        // The cache keeps the player id even when the legacy id is reported below, because the
        // comparison above is made against PlayerID().
        _cachedPlayerID = profile->PlayerID();
        record.accountId = _cachedPlayerID;
        if (_config != nullptr && _config->useObsoleteGamerProfileId) {
            const PlenvoResult<std::string> legacy = profile->GetLegacyGamerProfileID();
            // A legacy id that fails or is empty leaves the player id in the record, so the login
            // still succeeds.
            if (!legacy.Error() && !legacy.Data().empty()) record.accountId = legacy.Data();
        }
    } else {
        record.errorMessage = kAuthenticationFailed;
    }
    InternalAuthenticateFinished(
        std::move(callback), _authenticated ? ResultCode::Success : ResultCode::Failure, std::move(record));
}

void PlenvoAccountSystem::OnPlayerAccessChanged(const PlayerAccessEvent& accessEvent) {
    switch (accessEvent.EventType()) {
        case PlayerAccessEventType::AccessLost: {
            // Clearing the cache makes the same player count as new when access returns; otherwise
            // the check in CheckAuthentication would swallow the report. Both fields are cleared
            // before the SDK test, so the loss holds even when access cannot be asked for again.
            _cachedPlayerID.clear();
            _authenticated = false;
            Plenvo::Games::IPlenvoGamesSdk* sdk = PlenvoGamesSdk::Instance();
            if (sdk == nullptr || sdk->AccessApi() == nullptr) return;
            sdk->AccessApi()->RequestPlayerAccess().ContinueOnMainThread(
                [alive = std::weak_ptr<int>(_alive), this,
                 generation = _generation](const PlenvoResult<PlayerAccessInfo>&) {
                    // The access result is not inspected, unlike in RequestPlayerAccessRoutine:
                    // ProcessLogin finds out for itself whether a profile can be read.
                    if (alive.expired() || generation != _generation) return;
                    ProcessLogin();
                });
            return;
        }
        // A switch needs no new access request, so the profile is read directly.
        case PlayerAccessEventType::PlayerSwitched:
            ProcessLogin();
            return;
        // Nothing to do: the login is carried on by the continuation of the access request, not by
        // this event.
        case PlayerAccessEventType::AccessGained:
            return;
    }
}

}  // namespace TavikCommon::Cloud::PlenvoGames
