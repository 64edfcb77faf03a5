#pragma once
// CloudStoragePluginCallbacks: the hub through which the cloud storage reports. Each report carries a
// response text (a record's field serialisation); the hub updates the storage's record of that file
// from it and then tells the subscribers of the matching list. Lives on "GlobalComponents", attached
// before the gaming network.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "game/flow/saves/callback_list.h"
#include "game/flow/saves/cloud_saved_game.h"
#include "game/foundation/util/date_time_util.h"

class CloudStorage;

class CloudStoragePluginCallbacks : public engine::Behaviour {
  public:
    using TextList = CallbackList<const std::string&>;
    using SavedGameList = CallbackList<const CloudSavedGame&>;

    TextList onFetchSavedGamesSuccess;
    TextList onFetchSavedGamesFailed;
    SavedGameList onLoadSavedGamesSuccess;
    SavedGameList onLoadSavedGamesFailed;
    SavedGameList onSavedGameSuccess;
    SavedGameList onSavedGameFailed;
    SavedGameList onConflictsSavedGames;
    SavedGameList onDeletedSavedGameSuccess;
    SavedGameList onDeletedSavedGameFailed;
    SavedGameList onResolvedConflictSavedGamesSuccess;
    SavedGameList onResolvedConflictSavedGamesFailed;

    /// Empties the two fetch lists (the others are left).
    void OnDestroy() override;

    void CloudSave_LoadSuccess(const std::string& response);
    void CloudSave_LoadFailed(const std::string& response);
    void CloudSave_SavedSuccess(const std::string& response);
    void CloudSave_SavedFailed(const std::string& response);
    void CloudSave_ConflictSavedGames(const std::string& response);
    void CloudSave_ResolvedConflictsSuccess(const std::string& response);
    void CloudSave_ResolvedConflictsFailed(const std::string& response);
    void CloudSave_DeletedSavedGameSuccess(const std::string& response);
    void CloudSave_DeletedSavedGameFailed(const std::string& response);
    void CloudSave_FetchSavedGamesSuccess(const std::string& message);
    void CloudSave_FetchSavedGamesFailed(const std::string& response);

    /// A record with these values, pretty-printed in field order; the date as decimal seconds since
    /// 1970-01-01 00:00:00 UTC.
    static std::string BuildPluginResponseJson(const std::string& name, DateTime lastModified,
                                               bool hasConflicts, const std::string& content,
                                               const std::string& errorMessage,
                                               const std::string& localSavePath);

    /// The live network's cloud storage, looked up at each report so that none outlives its network.
    static CloudStorage* cloudStorage();

  private:
    void Report(const std::string& response, const SavedGameList& list);
};
