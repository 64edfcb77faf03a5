#pragma once
// CloudStorage: the back end the cloud-save adapters send requests to, with the dictionary of the file
// records it keeps (name to record). The base answers nothing: its requests do nothing and its queries
// are false. Records are shared, so a listener that holds one keeps it valid even after its entry goes.

#include <map>
#include <memory>
#include <string>

#include "game/flow/saves/cloud_saved_game.h"

class CloudStorage {
  public:
    using SavedGames = std::map<std::string, std::shared_ptr<CloudSavedGame>, std::less<>>;

    SavedGames cloudSaveGames;

    virtual ~CloudStorage() = default;

    virtual bool IsEnabled() { return false; }
    virtual bool IsFetching() { return false; }
    virtual void SetFetching(bool isFetching) { (void)isFetching; }
    virtual void SaveToCloud(const std::string& savedGameName, const std::string& localSavePath) {
        (void)savedGameName, (void)localSavePath;
    }
    virtual void LoadFromCloud(const std::string& savedGameName) { (void)savedGameName; }
    virtual void FetchSavedGames() {}
    virtual void DeleteSavedGame(const std::string& savedGameName) { (void)savedGameName; }
    virtual void ResolveConflicts(const std::string& savedGameName, const std::string& localSavePath) {
        (void)savedGameName, (void)localSavePath;
    }

    bool IsSavedGameBusy(const std::string& name) const;
    void SetSavedGameBusy(const std::string& name, bool busy);
    /// Adds a record of that name when there is none; returns the entry.
    std::shared_ptr<CloudSavedGame> AddSavedGameToDictionary(const std::string& name);
    /// The entry; none when the dictionary has no such name.
    std::shared_ptr<CloudSavedGame> GetSavedGame(const std::string& name) const;
    void RemoveFileInProgress(const std::string& name);
    /// Reads a hub response into the entry of its name (added when absent): content, conflict, date and
    /// error are copied and busy cleared; the entry's upload path stays. None, with an error line, when
    /// the text is not a response.
    std::shared_ptr<CloudSavedGame> UpdateSavedGameFromJson(const std::string& json);
    /// Every record's busy flag cleared: what was in flight will not report.
    void ClearAllBusy();
    /// No fetch and nothing busy: for a reset of the library or a profile switch, after which what was in
    /// flight never reports.
    void EndRequestsInFlight() {
        SetFetching(false);
        ClearAllBusy();
    }
};
