#pragma once
// MandalaCloudSync: the twin of the progress cloud sync for the saved mandalas ("mandala_history.json"),
// merging by newest drawing. Nothing in this game makes one and the cloud storage acts only for the
// progress file, so it has no effect here; it is kept complete for a storage that carries the file.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/object.h"
#include "game/flow/saves/cloud_sync_subscription.h"
#include "game/front-end/mandala/mandala_controller.h"

class CloudSavedGame;
class CloudStoragePluginCallbacks;

class MandalaCloudSync {
  public:
    using SavedMandalas = MandalaController::SavedMandalas;

    MandalaCloudSync();
    ~MandalaCloudSync();
    MandalaCloudSync(const MandalaCloudSync&) = delete;
    MandalaCloudSync& operator=(const MandalaCloudSync&) = delete;

    void RemoveCallbacks();
    void LoadCloudSavedGame(const CloudSavedGame& savedGame) { (void)savedGame; }
    void LoadCloudSavedGameFailed(const CloudSavedGame& savedGame) { (void)savedGame; }
    void SavedGameOnCloudSuccess(const CloudSavedGame& savedGame) { (void)savedGame; }
    /// The upload is wanted again at the next merge.
    void SavedGameOnCloudFailed(const CloudSavedGame& savedGame);
    void ConflictsSavedGames(const CloudSavedGame& savedGame);

    bool HasMandalaContent() const;
    bool IsBusy() const;
    void LoadFromCloud();
    void SetReadyToSave();
    bool WantsToSaveToCloud() const { return _wantToSaveToCloud; }
    void SaveAndMerge();
    /// Each cloud entry replaces the local one of its name when it was drawn later, or is added.
    static void ResolveConflicts(SavedMandalas& localMandalas, const SavedMandalas* cloudMandalas);
    void ResolveMultipleConflictsInCloud(const CloudSavedGame& savedGame);
    bool isMandalaCloudFile(std::string_view fileName) const;
    void Reset();

    const std::shared_ptr<CloudSavedGame>& record() const { return _mandalaFromCloud; }

  private:
    /// The text's mandalas merged into the saved ones; an unreadable text merges nothing (one error line).
    static void MergeText(std::string_view text);

    bool _wantToSaveToCloud = false;
    std::shared_ptr<CloudSavedGame> _mandalaFromCloud;
    CloudSyncSubscription _subscription;
};
