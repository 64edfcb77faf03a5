/*
 * Follows the cloud library's account and passes the matching player profile on to the game. An
 * account change makes it read the current profile, remember and persist the player id, and then
 * tell the registered receivers about analytics and language. Access events only lower the
 * authenticated flag or report the overlay's visibility. That flag is static, shared by all
 * handlers, and gates the access button calls. Start makes the subscriptions and OnDestroy must
 * undo them, since both hold a pointer to this object.
 */
#include "tavik-common/plenvo/plenvo_profile_handler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/io/application.h"
#include "engine/io/player_prefs.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/plenvo/plenvo_config.h"
#include "tavik-common/plenvo/plenvo_event_listener.h"

namespace TavikCommon::PlenvoGames {

using Plenvo::Games::PlenvoGamesSdk;
using Plenvo::Games::Player::Access::PlayerAccessEvent;
using Plenvo::Games::Player::Access::PlayerAccessEventType;
using TavikCommon::Cloud::Core::CloudService;

namespace {

// The hook is added inside the static's initialiser, so it is registered once, on first use,
// however often the flag is read. An engine reset then puts the value back to false without
// running the initialiser again.
bool& Authenticated() {
    static bool authenticated = [] {
        engine::Engine::AddResetHook([] { Authenticated() = false; });
        return false;
    }();
    return authenticated;
}

// Lets Exists answer true without a live handler; it is set through SetExists and dropped by an
// engine reset in the same way as the flag above.
bool& StandIn() {
    static bool present = [] {
        engine::Engine::AddResetHook([] { StandIn() = false; });
        return false;
    }();
    return present;
}

// Compares identity with the current instance, so a second handler being destroyed can tell that
// it is not the live one.
bool IsLive(const PlenvoProfileHandler* handler) {
    const engine::Ref<PlenvoProfileHandler> live = PlenvoProfileHandler::Instance();
    return live && live.Get() == handler;
}

}  // namespace

bool PlenvoProfileHandler::IsAuthenticated() {
    return Authenticated();
}

void PlenvoProfileHandler::SetAuthenticated(bool authenticated) {
    Authenticated() = authenticated;
}

bool PlenvoProfileHandler::Exists() {
    return IsValid() || StandIn();
}

void PlenvoProfileHandler::SetExists(bool exists) {
    StandIn() = exists;
}

// The value is the profile's preferred language, not a country. It is empty until a profile has
// been read, and a lost access does not clear it, as that lowers only the flag.
std::optional<std::string> PlenvoProfileHandler::CurrentProfileCountryCode() const {
    if (!_currentProfile) return std::nullopt;
    return _currentProfile->PreferredLanguage();
}

void PlenvoProfileHandler::AddProfileChangeReceiver(IPlenvoProfileChangeReceiver* receiver) {
    if (receiver == nullptr) return;
    if (std::find(_profileChangeReceivers.begin(), _profileChangeReceivers.end(), receiver) !=
        _profileChangeReceivers.end())
        return;
    _profileChangeReceivers.push_back(receiver);
}

void PlenvoProfileHandler::RemoveProfileChangeReceiver(IPlenvoProfileChangeReceiver* receiver) {
    std::erase(_profileChangeReceivers, receiver);
}

bool PlenvoProfileHandler::WasLoggedOut(const PlayerAccessEvent* accessEvent) {
    return accessEvent != nullptr && accessEvent->EventType() == PlayerAccessEventType::AccessLost;
}

void PlenvoProfileHandler::Awake() {
    Service<PlenvoProfileHandler>::Awake();
    // The receivers, the current profile and the cloud subscription live in this object, so it has
    // to survive scene loads.
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void PlenvoProfileHandler::Start() {
    PlenvoEventListener::Instance().AddEventReceiver(this);
    if (engine::Ref<CloudService> cloud = CloudService::Instance()) {
        // The announcement is taken, extended and handed back, so handlers already in it are kept.
        // The token is needed to take out exactly this one later.
        Cloud::Core::AccountChanged announcement = cloud->OnAccountChanged();
        _accountChangedToken =
            announcement.Add([this](const std::string& previous, const std::string& current) {
                InternalAccountChanged(previous, current);
            });
        cloud->SetOnAccountChanged(std::move(announcement));
    }
}

void PlenvoProfileHandler::OnDestroy() {
    PlenvoEventListener::Instance().RemoveEventReceiver(this);
    // A token of 0 means there is no subscription to remove, as when Start found no cloud service.
    if (engine::Ref<CloudService> cloud = CloudService::Instance(); cloud && _accountChangedToken != 0) {
        Cloud::Core::AccountChanged announcement = cloud->OnAccountChanged();
        announcement.Remove(_accountChangedToken);
        cloud->SetOnAccountChanged(std::move(announcement));
    }
    _accountChangedToken = 0;
    // The flag belongs to the live handler: an older copy going away leaves the live one's standing.
    if (IsLive(this)) Authenticated() = false;
    Service<PlenvoProfileHandler>::OnDestroy();
}

void PlenvoProfileHandler::OnPlenvoUIVisible() {
    _plenvoUIVisible = true;
    OnPlenvoUIVisibleState.Invoke(true);
}

void PlenvoProfileHandler::OnPlenvoUIHidden() {
    _plenvoUIVisible = false;
    OnPlenvoUIVisibleState.Invoke(false);
}

void PlenvoProfileHandler::OnPlayerAccessChanged(const PlayerAccessEvent& accessEvent) {
    // Only a loss matters here; a gained access or a switched player takes effect through
    // InternalAccountChanged, once the cloud library announces the account.
    if (WasLoggedOut(&accessEvent)) Authenticated() = false;
}

void PlenvoProfileHandler::InternalAccountChanged(const std::string& previousAccountId,
                                                  const std::string& currAccountId) {
    // An empty previous id means there was no earlier account, so there is no change to report.
    // Receivers are told before the new profile is read: during ProfileChanged this handler still
    // holds the old profile and player id.
    if (!previousAccountId.empty())
        FanOut([&](IPlenvoProfileChangeReceiver& receiver) {
            receiver.ProfileChanged(currAccountId, previousAccountId);
        });
    ProceedAfterAuthentication();
}

// Picks the id that keys the player's data: the legacy one only when the configuration asks for
// it, outside the editor, and when the profile has one. A missing cloud service or a configuration
// of another type gives the plain player id.
std::string PlenvoProfileHandler::PlayerIdOf(
    const Plenvo::Games::Player::Profiles::CurrentProfile& profile) const {
    engine::Ref<CloudService> cloud = CloudService::Instance();
    const Cloud::Core::CloudConfig* config = cloud ? cloud->GetCloudConfig() : nullptr;
    const auto* plenvoConfig =
        config != nullptr
            ? dynamic_cast<const Cloud::PlenvoGames::PlenvoConfig*>(config->platformConfig.Get())
            : nullptr;
    if (plenvoConfig == nullptr || !plenvoConfig->useObsoleteGamerProfileId ||
        engine::Application::IsEditor())
        return profile.PlayerID();
    const Plenvo::Games::PlenvoResult<std::string> legacy = profile.GetLegacyGamerProfileID();
    // An empty id would put every player's keys under one prefix: keep the player id instead.
    if (legacy.Error() || legacy.Data().empty()) {
        D::Error("Plenvo", "PlenvoProfileHandler: the profile has no legacy gamer id; using its player id.");
        return profile.PlayerID();
    }
    return legacy.Data();
}

void PlenvoProfileHandler::ProceedAfterAuthentication() {
    Plenvo::Games::IPlenvoGamesSdk* sdk = PlenvoGamesSdk::Instance();
    Plenvo::Games::Player::Profiles::IProfilesApi* profiles = sdk != nullptr ? sdk->ProfilesApi() : nullptr;
    // Lowered before anything can fail, so each early return below leaves the handler
    // unauthenticated.
    Authenticated() = false;
    if (profiles == nullptr) {
        D::Error("Plenvo",
                 "PlenvoProfileHandler: the SDK layer has no profiles API; the profile is not read.");
        return;
    }
    const auto result = profiles->GetCurrentProfile();
    // An error keeps the profile and player id read earlier, whereas a result without data
    // replaces the profile with null at the next step.
    if (result.Error()) return;
    _currentProfile = result.Data();
    if (!_currentProfile) return;

    Authenticated() = true;
    const std::string playerId = PlayerIdOf(*_currentProfile);
    // With no earlier id only the start is reported; from "A" to "B" both stop and start are; "A"
    // read again gives neither. Both must be worked out before _currentPlayerId is overwritten.
    const bool reportStart = !_currentPlayerId || *_currentPlayerId != playerId;
    const bool reportStop = _currentPlayerId && *_currentPlayerId != playerId;
    _currentPlayerId = playerId;
    // Preferences are written and saved only when the stored id differs, so repeated logins of one
    // player cause no save.
    if (engine::PlayerPrefs::GetString(PLENVO_PLAYER_ID_KEY) != playerId) {
        engine::PlayerPrefs::SetString(PLENVO_PLAYER_ID_KEY, playerId);
        engine::PlayerPrefs::Save();
    }
    InternalOnAuthenticated(reportStart, reportStop);
}

void PlenvoProfileHandler::InternalOnAuthenticated(bool reportStart, bool reportStop) {
    // Needs _currentPlayerId to be set. The copy keeps one id for the whole report, even if a
    // receiver sets off another profile read that changes the member.
    const std::string playerId = *_currentPlayerId;
    OnAuthenticated.Invoke(playerId);
    // Stop goes out before start, so the old player's analytics end before the new player's begin.
    // The language report further down is sent every time, also for an unchanged player.
    if (reportStop) FanOut([](IPlenvoProfileChangeReceiver& receiver) { receiver.StopAnalytics(); });
    if (reportStart)
        FanOut([&playerId](IPlenvoProfileChangeReceiver& receiver) { receiver.StartAnalytics(playerId); });
    const std::string language = _currentProfile ? _currentProfile->PreferredLanguage() : std::string();
    FanOut([&language](IPlenvoProfileChangeReceiver& receiver) { receiver.ProfileLocaleChanged(language); });
}

template <class Call>
void PlenvoProfileHandler::FanOut(const Call& call) {
    // As the event listener does: everyone listed when the report began and still listed at their turn
    // is told once, whoever leaves or joins meanwhile.
    const std::vector<IPlenvoProfileChangeReceiver*> snapshot = _profileChangeReceivers;
    for (IPlenvoProfileChangeReceiver* receiver : snapshot) {
        if (receiver == nullptr) continue;
        // Only pointer values are compared here, so a receiver that took itself off the list and
        // was destroyed during the report is never dereferenced.
        if (std::find(_profileChangeReceivers.begin(), _profileChangeReceivers.end(), receiver) ==
            _profileChangeReceivers.end())
            continue;
        call(*receiver);
    }
}

void PlenvoProfileHandler::ShowPlenvoAccessButton(float delayInSeconds) {
    // Authentication is tested at the time of the call, not again after the delay.
    if (!IsAuthenticated()) return;
    StartCoroutine(AccessButtonRoutine(delayInSeconds, true));
}

void PlenvoProfileHandler::HidePlenvoAccessButton(float delayInSeconds) {
    if (!IsAuthenticated()) return;
    StartCoroutine(AccessButtonRoutine(delayInSeconds, false));
}

// Each call runs its own routine and cancels no other: a show after 2 seconds and a hide after 1,
// requested together, leave the show as the last request. A delay of zero or less skips the wait.
engine::Routine PlenvoProfileHandler::AccessButtonRoutine(float delayInSeconds, bool show) {
    if (delayInSeconds > 0.0f) co_yield engine::WaitForSecondsRealtime(delayInSeconds);
    // Looked up after the wait, because the SDK layer may have gone or been replaced in the
    // meantime.
    Plenvo::Games::IPlenvoGamesSdk* sdk = PlenvoGamesSdk::Instance();
    auto* access = sdk != nullptr ? sdk->AccessApi() : nullptr;
    if (access == nullptr) co_return;
    if (show)
        access->ShowPlenvoAccessButton();
    else
        access->HidePlenvoAccessButton();
}

void PlenvoProfileHandler::SetPlenvoLocale(const std::string& languageCode) {
    // Needs a profile that has been read and a non-empty code; otherwise the request is dropped
    // silently.
    if (!_currentProfile || languageCode.empty()) return;
    Plenvo::Games::IPlenvoGamesSdk* sdk = PlenvoGamesSdk::Instance();
    auto* profiles = sdk != nullptr ? sdk->ProfilesApi() : nullptr;
    if (profiles == nullptr) return;
    // The answer is the language the service now holds; nothing here needs it.
    profiles->SetPreferredLanguage(languageCode).ContinueWith([](const auto&) {});
}

// Unlike SetPlenvoLocale this needs no current profile, only the profiles API. The empty
// continuation ignores the answer, so a failure goes unreported here.
void PlenvoProfileHandler::ResetPreferredLanguage() {
    Plenvo::Games::IPlenvoGamesSdk* sdk = PlenvoGamesSdk::Instance();
    auto* profiles = sdk != nullptr ? sdk->ProfilesApi() : nullptr;
    if (profiles == nullptr) return;
    profiles->ResetPreferredLanguage().ContinueWith([](const auto&) {});
}

}  // namespace TavikCommon::PlenvoGames
