#pragma once
// PlenvoProfileHandler: the subscription service's player, kept across scene loads. After each successful
// sign-in of the cloud-save library it reads the current profile, stores the player id (the per-player
// preference keys are prefixed with it), and tells its profile-change receivers about a switch of player,
// analytics start and stop and the profile's language. It relays the visibility of the service's own
// interface and shows or hides the service's access button. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/threading/copy_on_write_list.h"
#include "plenvo-sdk/api/player_access_records.h"
#include "plenvo-sdk/api/profile_records.h"
#include "tavik-common/core/General/service.h"
#include "tavik-common/plenvo/i_plenvo_event_receiver.h"
#include "tavik-common/plenvo/i_plenvo_profile_change_receiver.h"

namespace TavikCommon::PlenvoGames {

class PlenvoProfileHandler : public Service<PlenvoProfileHandler>, public IPlenvoEventReceiver {
  public:
    static constexpr const char* PLENVO_PLAYER_ID_KEY = "PlenvoGamerID";

    /// The live handler or none, without a log line (most editions have none).
    static engine::Ref<PlenvoProfileHandler> Instance() { return LiveInstance(); }

    /// Whether the live handler's last profile read found a player with access (false without a handler).
    /// The progress service saves on focus loss only then; the subscription cloud provider reports it as
    /// its own sign-in and cloud-save permission.
    static bool IsAuthenticated();
    /// Whether a handler lives (or a host or test stands in for one with SetExists).
    static bool Exists();
    /// Stand-ins for hosts and tests that run the game without a handler's profile read; a live handler
    /// writes the flag itself. Both are cleared by the engine's reset.
    static void SetAuthenticated(bool authenticated);
    static void SetExists(bool exists);

    /// Told with true when the service's own interface shows, false when it hides.
    engine::CopyOnWriteList<std::function<void(bool)>> OnPlenvoUIVisibleState;
    /// The last visibility relayed: a listener added while the interface is open takes it from here, as
    /// it missed the showing.
    bool PlenvoUIVisible() const { return _plenvoUIVisible; }
    /// Told with the player id after each profile read that found a player.
    engine::CopyOnWriteList<std::function<void(const std::string&)>> OnAuthenticated;

    /// The id of the last player read; it survives a loss of access, so it is no proof of a signed-in
    /// player.
    const std::optional<std::string>& CurrentPlayerId() const { return _currentPlayerId; }
    /// The current profile's preferred language code; none without a profile.
    std::optional<std::string> CurrentProfileCountryCode() const;

    void AddProfileChangeReceiver(IPlenvoProfileChangeReceiver* receiver);
    void RemoveProfileChangeReceiver(IPlenvoProfileChangeReceiver* receiver);
    const std::vector<IPlenvoProfileChangeReceiver*>& ProfileChangeReceivers() const {
        return _profileChangeReceivers;
    }

    /// Both act only for an authenticated player; a delay above 0 is waited in real time.
    void ShowPlenvoAccessButton(float delayInSeconds);
    void HidePlenvoAccessButton(float delayInSeconds);

    /// Asks the service to set (or reset) the profile's preferred language; the answer is not used.
    void SetPlenvoLocale(const std::string& languageCode);
    void ResetPreferredLanguage();

    static bool WasLoggedOut(const Plenvo::Games::Player::Access::PlayerAccessEvent* accessEvent);

    /// The cloud library's account announcement, after each successful sign-in.
    void InternalAccountChanged(const std::string& previousAccountId, const std::string& currAccountId);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnPlenvoUIVisible() override;
    void OnPlenvoUIHidden() override;
    void OnPlayerAccessChanged(const Plenvo::Games::Player::Access::PlayerAccessEvent& accessEvent) override;

  private:
    void ProceedAfterAuthentication();
    void InternalOnAuthenticated(bool reportStart, bool reportStop);
    std::string PlayerIdOf(const Plenvo::Games::Player::Profiles::CurrentProfile& profile) const;
    template <class Call>
    void FanOut(const Call& call);
    engine::Routine AccessButtonRoutine(float delayInSeconds, bool show);

    std::vector<IPlenvoProfileChangeReceiver*> _profileChangeReceivers;
    std::optional<std::string> _currentPlayerId;
    std::shared_ptr<Plenvo::Games::Player::Profiles::CurrentProfile> _currentProfile;
    /// The token of InternalAccountChanged in the cloud service's announcement; 0 when not added.
    std::int64_t _accountChangedToken = 0;
    bool _plenvoUIVisible = false;
};

}  // namespace TavikCommon::PlenvoGames
