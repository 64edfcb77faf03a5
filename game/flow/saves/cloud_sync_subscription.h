#pragma once
// CloudSyncSubscription: a cloud sync's hold on the five hub reports it follows (a load that succeeded
// or failed, a save that succeeded or failed, conflicts). They are subscribed together and removed
// together; removing is safe after the hub is gone and more than once.

#include <cstdint>

#include "engine/core/object.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"

class CloudSyncSubscription {
  public:
    CloudSyncSubscription() = default;
    CloudSyncSubscription(const CloudSyncSubscription&) = delete;
    CloudSyncSubscription& operator=(const CloudSyncSubscription&) = delete;
    ~CloudSyncSubscription() { Remove(); }

    /// The sync's LoadCloudSavedGame, LoadCloudSavedGameFailed, SavedGameOnCloudSuccess,
    /// SavedGameOnCloudFailed and ConflictsSavedGames, told of the hub's matching reports until Remove.
    template <class Sync>
    void Subscribe(CloudStoragePluginCallbacks& hub, Sync& sync) {
        Remove();
        _hub = &hub;
        _tokens[0] =
            hub.onLoadSavedGamesSuccess.Add([&sync](const CloudSavedGame& g) { sync.LoadCloudSavedGame(g); });
        _tokens[1] = hub.onLoadSavedGamesFailed.Add(
            [&sync](const CloudSavedGame& g) { sync.LoadCloudSavedGameFailed(g); });
        _tokens[2] =
            hub.onSavedGameSuccess.Add([&sync](const CloudSavedGame& g) { sync.SavedGameOnCloudSuccess(g); });
        _tokens[3] =
            hub.onSavedGameFailed.Add([&sync](const CloudSavedGame& g) { sync.SavedGameOnCloudFailed(g); });
        _tokens[4] =
            hub.onConflictsSavedGames.Add([&sync](const CloudSavedGame& g) { sync.ConflictsSavedGames(g); });
    }

    void Remove() {
        CloudStoragePluginCallbacks* hub = _hub.Get();
        _hub = nullptr;
        if (hub == nullptr) return;
        hub->onLoadSavedGamesSuccess.Remove(_tokens[0]);
        hub->onLoadSavedGamesFailed.Remove(_tokens[1]);
        hub->onSavedGameSuccess.Remove(_tokens[2]);
        hub->onSavedGameFailed.Remove(_tokens[3]);
        hub->onConflictsSavedGames.Remove(_tokens[4]);
    }

  private:
    engine::Ref<CloudStoragePluginCallbacks> _hub;
    std::int64_t _tokens[5] = {};
};
