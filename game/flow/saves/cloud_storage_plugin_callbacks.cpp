/*
 * Turns the storage's response texts into record updates and subscriber calls. Reports about a
 * file share one path: the live network's storage reads the text into its record, then the list
 * matching the report is invoked with that record. Fetch reports carry a plain message and go
 * straight to their lists without touching a record. The response texts are built here too, so
 * writer and reader share the field layout of CloudSavedGame.
 */
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"

#include <charconv>

#include "engine/reflect/json_record.h"
#include "game/flow/saves/cloud_storage.h"
#include "game/flow/saves/social_gaming_network.h"

void CloudStoragePluginCallbacks::OnDestroy() {
    onFetchSavedGamesSuccess.Clear();
    onFetchSavedGamesFailed.Clear();
}

CloudStorage* CloudStoragePluginCallbacks::cloudStorage() {
    SocialGamingNetwork* network = SocialGamingNetwork::LiveNetwork();
    return network != nullptr ? network->cloudStorage() : nullptr;
}

void CloudStoragePluginCallbacks::Report(const std::string& response, const SavedGameList& list) {
    CloudStorage* storage = cloudStorage();
    // Without a live storage there is no record to pass on, so subscribers are not called either.
    if (storage == nullptr) return;
    // The update comes first: it clears the busy flag, so a subscriber may start the next request
    // from inside its callback. The local shared pointer keeps the record valid even if a
    // subscriber removes the entry.
    const std::shared_ptr<CloudSavedGame> record = storage->UpdateSavedGameFromJson(response);
    if (record && list.HasSubscribers()) list.Invoke(*record);
}

void CloudStoragePluginCallbacks::CloudSave_LoadSuccess(const std::string& response) {
    Report(response, onLoadSavedGamesSuccess);
}
void CloudStoragePluginCallbacks::CloudSave_LoadFailed(const std::string& response) {
    Report(response, onLoadSavedGamesFailed);
}
void CloudStoragePluginCallbacks::CloudSave_SavedSuccess(const std::string& response) {
    Report(response, onSavedGameSuccess);
}
void CloudStoragePluginCallbacks::CloudSave_SavedFailed(const std::string& response) {
    Report(response, onSavedGameFailed);
}
void CloudStoragePluginCallbacks::CloudSave_ConflictSavedGames(const std::string& response) {
    Report(response, onConflictsSavedGames);
}
void CloudStoragePluginCallbacks::CloudSave_ResolvedConflictsSuccess(const std::string& response) {
    Report(response, onResolvedConflictSavedGamesSuccess);
}
void CloudStoragePluginCallbacks::CloudSave_ResolvedConflictsFailed(const std::string& response) {
    Report(response, onResolvedConflictSavedGamesFailed);
}
void CloudStoragePluginCallbacks::CloudSave_DeletedSavedGameSuccess(const std::string& response) {
    Report(response, onDeletedSavedGameSuccess);
}
void CloudStoragePluginCallbacks::CloudSave_DeletedSavedGameFailed(const std::string& response) {
    Report(response, onDeletedSavedGameFailed);
}

void CloudStoragePluginCallbacks::CloudSave_FetchSavedGamesSuccess(const std::string& message) {
    // The storage's fetching flag is not changed here; lowering it is left to a subscriber or the
    // storage.
    if (onFetchSavedGamesSuccess.HasSubscribers()) onFetchSavedGamesSuccess.Invoke(message);
}
void CloudStoragePluginCallbacks::CloudSave_FetchSavedGamesFailed(const std::string& response) {
    if (onFetchSavedGamesFailed.HasSubscribers()) onFetchSavedGamesFailed.Invoke(response);
}

std::string CloudStoragePluginCallbacks::BuildPluginResponseJson(const std::string& name,
                                                                 DateTime lastModified, bool hasConflicts,
                                                                 const std::string& content,
                                                                 const std::string& errorMessage,
                                                                 const std::string& localSavePath) {
    // A fresh record, so isBusy is written as false.
    CloudSavedGame record(name);
    // Fixed notation: the shortest text would turn a whole number of seconds into an exponent.
    char digits[64];
    const double seconds = DateTimeUtil::ConvertFromDateTimeToTimestamp(lastModified);
    // For 1700000000 seconds the shortest form would be "1.7e+09"; fixed notation writes
    // "1700000000". The 64 characters leave ample room for a date's digits and fraction.
    const auto written = std::to_chars(digits, digits + sizeof digits, seconds, std::chars_format::fixed);
    // If the conversion fails the range is empty, and the date is written as an empty string.
    record.lastModified.assign(digits, written.ec == std::errc() ? written.ptr : digits);
    record.conflict = hasConflicts;
    record.content = content;
    record.lastErrorMessage = errorMessage;
    record.localSavePath = localSavePath;
    engine::JsonWriteOptions options;
    options.pretty = true;
    return engine::ToJson(record, options);
}
