/*
 * Forwards sign-in and cloud-save requests to the provider and its storage, and links the hub's
 * fetch reports back to that storage. Awake has to run first: it finds the hub, makes the provider
 * and starts it. Sign-in calls then require an initialized provider, while storage calls only
 * require a storage and otherwise do nothing. OnDestroy undoes the hub links.
 */
#include "game/flow/saves/social_gaming_network.h"

#include "engine/core/game_object.h"
#include "engine/reflect/json_record.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"
#include "game/flow/saves/plenvo_games_provider.h"

void SocialGamingNetwork::Awake() {
    Service<SocialGamingNetwork>::Awake();
    _pluginCallbacks = gameObject()->GetComponent<CloudStoragePluginCallbacks>();
    // A missing hub is logged but does not stop the set-up; the provider is then made with a null
    // hub and no fetch handlers are added.
    if (!_pluginCallbacks)
        D::Error("CloudSave",
                 "The gaming network has no cloud-save callbacks beside it; cloud saves report to nobody.");
    // Kept before Init, so that what the cloud library does inside the attach finds the network whole.
    _gamingNetworkProvider = std::make_unique<PlenvoGamesProvider>(_pluginCallbacks.Get());
    _gamingNetworkProvider->Init(gameObject()->name);
    if (CloudStoragePluginCallbacks* hub = _pluginCallbacks.Get()) {
        // The handlers capture this object, so their tokens are kept for OnDestroy to remove them
        // before it goes away.
        _fetchSuccessToken = hub->onFetchSavedGamesSuccess.Add(
            [this](const std::string& response) { CloudSync_FetchSuccess(response); });
        _fetchFailedToken = hub->onFetchSavedGamesFailed.Add(
            [this](const std::string& response) { CloudSync_FetchFailed(response); });
    }
}

void SocialGamingNetwork::OnDestroy() {
    if (CloudStoragePluginCallbacks* hub = _pluginCallbacks.Get()) {
        hub->onFetchSavedGamesSuccess.Remove(_fetchSuccessToken);
        hub->onFetchSavedGamesFailed.Remove(_fetchFailedToken);
    }
    Service<SocialGamingNetwork>::OnDestroy();
}

void SocialGamingNetwork::CloudSync_FetchSuccess(const std::string&) {
    // Success and failure both lower the flag, so a failed fetch does not leave the storage marked
    // as fetching. The response text is not used here.
    if (CloudStorage* storage = cloudStorage()) storage->SetFetching(false);
}

void SocialGamingNetwork::CloudSync_FetchFailed(const std::string&) {
    if (CloudStorage* storage = cloudStorage()) storage->SetFetching(false);
}

void SocialGamingNetwork::Authenticate() {
    if (Ready()) _gamingNetworkProvider->Authenticate();
}

void SocialGamingNetwork::SignOut() {
    if (Ready()) _gamingNetworkProvider->SignOut();
}

bool SocialGamingNetwork::IsAuthenticated() {
    // Ready() comes first and guards the pointer, so the answer is false before the provider is
    // initialized.
    return Ready() && _gamingNetworkProvider->IsAuthenticated();
}

bool SocialGamingNetwork::CanSaveToCloud() {
    return Ready() && _gamingNetworkProvider->CanSaveToCloud();
}

std::int64_t SocialGamingNetwork::RegisterAuthenticationCallback(CallbackList<bool>::Callback callback) {
    // Needs only a provider, not a finished Init, so a callback can be added while Init is still
    // running. Without a provider nothing is kept and the token is 0.
    return _gamingNetworkProvider ? _gamingNetworkProvider->OnAuthenticated.Add(std::move(callback)) : 0;
}

void SocialGamingNetwork::UnRegisterAuthenticationCallback(std::int64_t token) {
    if (_gamingNetworkProvider) _gamingNetworkProvider->OnAuthenticated.Remove(token);
}

void SocialGamingNetwork::FetchSavedGame() {
    // Like the requests below, this does not check sign-in; callers that care ask CanSaveToCloud()
    // themselves.
    if (CloudStorage* storage = cloudStorage()) storage->FetchSavedGames();
}

void SocialGamingNetwork::LoadFromCloud(const std::string& savedGameName) {
    if (CloudStorage* storage = cloudStorage()) storage->LoadFromCloud(savedGameName);
}

void SocialGamingNetwork::SaveToCloud(const std::string& savedGameName, const std::string& localSavePath) {
    if (CloudStorage* storage = cloudStorage()) storage->SaveToCloud(savedGameName, localSavePath);
}

void SocialGamingNetwork::DeleteSavedGame(const std::string& savedGameName) {
    if (CloudStorage* storage = cloudStorage()) storage->DeleteSavedGame(savedGameName);
}

void SocialGamingNetwork::ResolveConflicts(const std::string& savedGameName,
                                           const std::string& localSavePath) {
    if (CloudStorage* storage = cloudStorage()) storage->ResolveConflicts(savedGameName, localSavePath);
}

std::unique_ptr<CloudSavedGameContainer> SocialGamingNetwork::ParseFetchedSavedGames(
    const std::string& json) {
    if (json.empty()) return nullptr;
    auto container = std::make_unique<CloudSavedGameContainer>();
    // A listing that fails partway is dropped with its container, so the caller gets either a
    // fully read listing or null.
    if (!engine::FromJson(*container, json)) return nullptr;
    return container;
}
