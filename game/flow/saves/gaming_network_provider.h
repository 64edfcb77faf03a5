/*
 * Gives the network front one interface to sign in through, whatever provider stands behind it. A
 * derived provider fills _cloudStorage and sets initialized in its Init, so cloudStorage() gives
 * null before that; the provider keeps ownership of the storage.
 */
#pragma once
// GamingNetworkProvider: a gaming network's sign-in and the cloud storage it brings.

#include <memory>
#include <string>

#include "game/flow/saves/callback_list.h"
#include "game/flow/saves/cloud_storage.h"

class GamingNetworkProvider {
  public:
    virtual ~GamingNetworkProvider() = default;

    virtual void Init(const std::string& gameObjectName) = 0;
    virtual void Authenticate() = 0;
    virtual bool IsAuthenticated() = 0;
    virtual bool CanSaveToCloud() = 0;
    virtual void SignOut() = 0;

    bool isInitialized() const { return initialized; }
    CloudStorage* cloudStorage() const { return _cloudStorage.get(); }

    bool initialized = false;
    CallbackList<bool> OnAuthenticated;

  protected:
    std::unique_ptr<CloudStorage> _cloudStorage;
};
