#pragma once
// PlenvoGamesProvider: the subscription service's provider. Its Init attaches the cloud service to the
// persistent object (the cloud library initialises inside the attach) and makes the cloud storage over
// save slot 0. Sign-in belongs to the edition's launcher, so Authenticate and SignOut do nothing here;
// the player counts as signed in exactly when the subscription profile does.

#include "engine/core/object.h"
#include "game/flow/saves/gaming_network_provider.h"

class CloudStoragePluginCallbacks;

class PlenvoGamesProvider : public GamingNetworkProvider {
  public:
    explicit PlenvoGamesProvider(CloudStoragePluginCallbacks* callbacks) : _pluginCallbacks(callbacks) {}

    void Init(const std::string& gameObjectName) override;
    void Authenticate() override {}
    bool IsAuthenticated() override;
    bool CanSaveToCloud() override { return IsAuthenticated(); }
    void SignOut() override {}

    CloudStoragePluginCallbacks* pluginCallbacks() const { return _pluginCallbacks.Get(); }

  private:
    engine::Ref<CloudStoragePluginCallbacks> _pluginCallbacks;
};
