#pragma once
// AccountSystem: the base of the platform account systems. A subclass signs the player in; the sign-in's
// bookkeeping (the device's account keys, the switch of folders, the announcement) is added with the
// account system's own work.

#include <string>

#include "tavik-common/cloud-core/container_interfaces.h"
#include "tavik-common/cloud-core/i_account.h"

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

  protected:
    Core::CloudService* _cloudService;
    /// Empty until the first successful sign-in; kept after a failed one.
    std::string _accountId;
    Core::AccountChanged _onAccountChanged;
};

}  // namespace TavikCommon::Cloud::Account
