#pragma once
// SocialGamingNetwork: the front of the cloud-save adapters, on "GlobalComponents" after the callback
// hub. Its set-up makes the subscription service's provider, whose storage then takes every request;
// the fetching flag is cleared here when a fetch reports through the hub.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "game/flow/saves/callback_list.h"
#include "game/flow/saves/cloud_saved_game_container.h"
#include "game/flow/saves/gaming_network_provider.h"
#include "tavik-common/core/General/service.h"

class CloudStoragePluginCallbacks;

class SocialGamingNetwork : public Service<SocialGamingNetwork> {
  public:
    /// The live network or none, without a log line.
    static SocialGamingNetwork* LiveNetwork() { return LiveInstance().Get(); }

    void Awake() override;
    void OnDestroy() override;

    void CloudSync_FetchSuccess(const std::string& response);
    void CloudSync_FetchFailed(const std::string& response);

    void Authenticate();
    void SignOut();
    bool IsAuthenticated();
    bool CanSaveToCloud();
    /// Adds to the provider's sign-in notice; the token is for UnRegisterAuthenticationCallback.
    std::int64_t RegisterAuthenticationCallback(CallbackList<bool>::Callback callback);
    void UnRegisterAuthenticationCallback(std::int64_t token);

    void FetchSavedGame();
    void LoadFromCloud(const std::string& savedGameName);
    void SaveToCloud(const std::string& savedGameName, const std::string& localSavePath);
    void DeleteSavedGame(const std::string& savedGameName);
    void ResolveConflicts(const std::string& savedGameName, const std::string& localSavePath);

    /// None for an empty text (or one that is not a listing, with an error line).
    static std::unique_ptr<CloudSavedGameContainer> ParseFetchedSavedGames(const std::string& json);

    GamingNetworkProvider* gamingNetworkProvider() const { return _gamingNetworkProvider.get(); }
    CloudStorage* cloudStorage() const {
        return _gamingNetworkProvider ? _gamingNetworkProvider->cloudStorage() : nullptr;
    }
    CloudStoragePluginCallbacks* pluginCallbacks() const { return _pluginCallbacks.Get(); }

  private:
    bool Ready() const { return _gamingNetworkProvider && _gamingNetworkProvider->isInitialized(); }

    std::unique_ptr<GamingNetworkProvider> _gamingNetworkProvider;
    engine::Ref<CloudStoragePluginCallbacks> _pluginCallbacks;
    std::int64_t _fetchSuccessToken = 0;
    std::int64_t _fetchFailedToken = 0;
};
