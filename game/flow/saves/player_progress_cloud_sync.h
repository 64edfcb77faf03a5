#pragma once
// PlayerProgressCloudSync: keeps the player's progress in step with the cloud copy of
// "PLAYER_PROGRESS.json". It owns that file's record in the cloud storage, loads the cloud copy when the
// loading scene asks, and merges it into the progress by union: a level completed or unlocked on any
// device stays so everywhere. After a merge, or when a save asked for it, the device copy is uploaded.
//
// The wish to upload is kept until an upload reports success, so an upload the cloud refused goes again
// at the next merge even when no cloud copy was loaded.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/reflect/json_tree.h"
#include "game/flow/saves/cloud_sync_subscription.h"

class CloudSavedGame;
class CloudStoragePluginCallbacks;

class PlayerProgressCloudSync {
  public:
    static constexpr const char* kFileName = "PLAYER_PROGRESS.json";

    /// Subscribes to the hub and takes the file's record when the gaming network has a cloud storage;
    /// otherwise there is no record and the operations that need one do nothing.
    PlayerProgressCloudSync();
    ~PlayerProgressCloudSync();
    PlayerProgressCloudSync(const PlayerProgressCloudSync&) = delete;
    PlayerProgressCloudSync& operator=(const PlayerProgressCloudSync&) = delete;

    void RemoveCallbacks();

    // Hub handlers.
    void LoadCloudSavedGame(const CloudSavedGame& savedGame) { (void)savedGame; }
    void LoadCloudSavedGameFailed(const CloudSavedGame& savedGame) { (void)savedGame; }
    void SavedGameOnCloudSuccess(const CloudSavedGame& savedGame) { (void)savedGame; }
    /// The upload is wanted again at the next merge.
    void SavedGameOnCloudFailed(const CloudSavedGame& savedGame);
    void ConflictsSavedGames(const CloudSavedGame& savedGame);

    bool HasPlayerProgressContent() const;
    bool IsBusy() const;
    void LoadFromCloud();
    /// An upload is wanted at the next merge (only with a gaming network).
    void SetReadyToSave();
    bool WantsToSaveToCloud() const { return _wantToSaveToCloud; }
    void SavePlayerProgressToCloud();
    /// The loading scene's merge before the front end: union of the cloud copy into the progress, then
    /// the upload of the device copy.
    void SaveAndMerge();
    /// The local progress text with the cloud's completed and unlocked levels added; "" when the two
    /// hold the same levels or the cloud text is not usable (one error line).
    static std::string MergeLocalWithJson(std::string_view localJson, std::string_view cloudJson);
    void ResolveMultipleConflictsInCloud(const CloudSavedGame& savedGame);
    static bool JsonArrayContainsString(const engine::JsonNode& array, std::string_view value);
    bool isPlayerProgressFile(std::string_view fileName) const;
    /// Empties the record and ends the requests in flight.
    void Reset();
    /// The profile switch's form of Reset.
    void Clear();

    /// The record of the file; none without a gaming network.
    const std::shared_ptr<CloudSavedGame>& record() const { return _playerProgressFromCloud; }

  private:
    bool _wantToSaveToCloud = false;
    std::shared_ptr<CloudSavedGame> _playerProgressFromCloud;
    CloudSyncSubscription _subscription;
};
