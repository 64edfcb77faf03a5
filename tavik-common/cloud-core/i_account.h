#pragma once
// IAccount: who the player is, as the cloud-save library sees it.

#include <string>

#include "tavik-common/cloud-core/cloud_callbacks.h"

namespace TavikCommon::Cloud::Account {

class IAccount {
  public:
    virtual ~IAccount() = default;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string AccountId() const = 0;
    virtual void Authenticate(Core::AuthenticationResponseDelegate callback) = 0;
    /// The announcement callback: reading gives the stored one, writing replaces it.
    virtual Core::AccountChanged OnAccountChanged() const = 0;
    virtual void SetOnAccountChanged(Core::AccountChanged callback) = 0;
};

}  // namespace TavikCommon::Cloud::Account
