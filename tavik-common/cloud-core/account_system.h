#pragma once
// AccountSystem: the base of the platform account systems. A subclass signs the player in and hands the
// outcome to InternalAuthenticateFinished, which stores the account on the device, moves the library onto
// the new account's folder when the account changed, answers the caller and announces the account.

#include <string>

#include "tavik-common/cloud-core/container_interfaces.h"
#include "tavik-common/cloud-core/i_account.h"
#include "tavik-common/cloud-core/result_code.h"

namespace TavikCommon::Cloud::Core {
class CloudService;
}

namespace TavikCommon::Cloud::Account {

class AccountSystem : public Core::ISystem, public IAccount {
  public:
    explicit AccountSystem(Core::CloudService& cloudService) : _cloudService(&cloudService) {}

    bool IsAuthenticated() const override { return false; }
    std::string AccountId() const override { return _accountId; }
    Core::AccountChanged OnAccountChanged() const override { return _onAccountChanged; }
    void SetOnAccountChanged(Core::AccountChanged callback) override {
        _onAccountChanged = std::move(callback);
    }
    void Reset() override {}
    /// Signs in again, without a callback, when signed in (the service calls it on resuming from a pause).
    virtual void RecheckAccountId() {
        if (IsAuthenticated()) Authenticate(nullptr);
    }

    /// Stores the account id under "CURRENT_ACCOUNT_KEY" (and "DEFAULT_ACCOUNT_KEY" on the device's first
    /// sign-in). SuccessWithConflict, with the previous id, when another account was current; else Success.
    Core::ResultCode UpdateAccountId(const std::string& account, std::string& previousAccount);

  protected:
    /// Ends a sign-in. Any code for which IsSuccess is false is a failed sign-in: the callback hears it with
    /// the record unchanged and nothing else happens. Otherwise the account is stored and, when it changed,
    /// the library moves to its folder; the callback comes first, the announcement (previous, new) after.
    /// A subclass may call it without a callback when its platform reports a new player.
    virtual void InternalAuthenticateFinished(Core::AuthenticationResponseDelegate callback,
                                              Core::ResultCode resultCode,
                                              Core::AuthenticationResponseData responseData);

    Core::CloudService* _cloudService;
    /// Empty until the first successful sign-in; kept after a failed one.
    std::string _accountId;
    Core::AccountChanged _onAccountChanged;
};

}  // namespace TavikCommon::Cloud::Account
