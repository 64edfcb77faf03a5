#pragma once
// OfflineAccountSystem: the account system of a build without sign-in: every sign-in fails, so the library
// keeps working on the folder it chose at start-up.

#include "tavik-common/cloud-core/account_system.h"

namespace TavikCommon::Cloud::Account {

class OfflineAccountSystem : public AccountSystem {
  public:
    using AccountSystem::AccountSystem;
    bool IsAuthenticated() const override { return false; }
    void Authenticate(Core::AuthenticationResponseDelegate callback) override {
        InternalAuthenticateFinished(std::move(callback), Core::ResultCode::Failure,
                                     Core::AuthenticationResponseData(std::string()));
    }
    void Reset() override {}
};

}  // namespace TavikCommon::Cloud::Account
