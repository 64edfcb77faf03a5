#pragma once
// PlenvoAccountSystem: the cloud-save library's account system for the subscription edition. The account is
// the player with access to the service: authenticating asks the SDK layer for player access, reads the
// current profile and reports its player id to the library, which compares it with the stored account and
// moves to the new account's folders on a change. Afterwards it keeps listening: a lost access is asked for
// again and a switched player is re-read at once, each reported without a requester, so that a new player
// reaches the game as an account change. Main thread only; awaits resume on the main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "plenvo-sdk/api/player_access_records.h"
#include "plenvo-sdk/api/profile_records.h"
#include "tavik-common/cloud-core/account_system.h"
#include "tavik-common/plenvo/i_plenvo_event_receiver.h"

namespace TavikCommon::Cloud::PlenvoGames {

class PlenvoConfig;

class PlenvoAccountSystem : public Account::AccountSystem,
                            public Core::IInitialiseSystem,
                            public TavikCommon::PlenvoGames::IPlenvoEventReceiver {
  public:
    static constexpr const char* PLENVO_TEST_ACCOUNT_INDEX = "PLENVO_TEST_ACCOUNT_INDEX";
    static constexpr const char* kAuthenticationFailed = "Authentication failed";

    explicit PlenvoAccountSystem(Core::CloudService& cloudService);
    /// Takes itself off the event listener, which outlives it.
    ~PlenvoAccountSystem() override;

    bool IsAuthenticated() const override { return _authenticated; }
    /// Dropped, its callback never called, while another authentication runs.
    void Authenticate(Core::AuthenticationResponseDelegate callback) override;
    /// Nothing: the service tells of every change of player itself.
    void RecheckAccountId() override {}

    void OnPlenvoUIVisible() override {}
    void OnPlenvoUIHidden() override {}
    void OnPlayerAccessChanged(const Plenvo::Games::Player::Access::PlayerAccessEvent& accessEvent) override;

    void Initialise() override;
    /// Ends a running authentication (its callback hears Failure on the next frame, outside the reset) and
    /// ignores the answers still to come for the requests sent so far.
    void Reset() override;

    static bool WasLoggedOut(const Plenvo::Games::Player::Access::PlayerAccessEvent* accessEvent);
    /// Developer builds pick no test profile: nothing.
    void SetEditorPlenvoProfileFromConfig() {}

    bool CallingAuthenticate() const { return _callingAuthenticate; }
    const std::string& CachedPlayerId() const { return _cachedPlayerID; }

  private:
    /// Asks for player access; the answer resumes on the main thread.
    void RequestPlayerAccessRoutine();
    void ProcessLogin();
    void CheckAuthentication(const std::shared_ptr<Plenvo::Games::Player::Profiles::CurrentProfile>& profile,
                             Core::AuthenticationResponseDelegate callback, bool duringAuthentication);
    /// Finishes the running authentication with Failure and the reason.
    void FailAuthentication(const std::string& reason);

    bool _authenticated = false;
    Core::AuthenticationResponseDelegate _authenticationResponseCallback;
    PlenvoConfig* _config = nullptr;
    bool _callingAuthenticate = false;
    std::string _cachedPlayerID;
    /// Raised by Reset: an access answer of an older generation is ignored.
    std::uint64_t _generation = 0;
    /// Awaits hold it weakly: an answer that comes after this system is gone does nothing.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace TavikCommon::Cloud::PlenvoGames
