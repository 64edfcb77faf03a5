/*
 * Keeps the dictionary of cloud file records and folds hub responses into it. Records are held by
 * shared pointer and changed in place, so a listener holding one sees each later response. Lookups
 * tolerate unknown names: a query finds nothing and a flag change is skipped.
 */
#include "game/flow/saves/cloud_storage.h"

#include "engine/reflect/json_record.h"
#include "tavik-common/core/Console/d.h"

bool CloudStorage::IsSavedGameBusy(const std::string& name) const {
    const auto found = cloudSaveGames.find(name);
    return found != cloudSaveGames.end() && found->second->isBusy;
}

void CloudStorage::SetSavedGameBusy(const std::string& name, bool busy) {
    if (const auto found = cloudSaveGames.find(name); found != cloudSaveGames.end())
        found->second->isBusy = busy;
}

std::shared_ptr<CloudSavedGame> CloudStorage::AddSavedGameToDictionary(const std::string& name) {
    // Indexing inserts a null pointer for a new name, which the next line must fill: the busy
    // checks and ClearAllBusy dereference entries without a test.
    auto& entry = cloudSaveGames[name];
    if (!entry) entry = std::make_shared<CloudSavedGame>(name);
    return entry;
}

std::shared_ptr<CloudSavedGame> CloudStorage::GetSavedGame(const std::string& name) const {
    const auto found = cloudSaveGames.find(name);
    return found != cloudSaveGames.end() ? found->second : nullptr;
}

void CloudStorage::RemoveFileInProgress(const std::string& name) {
    if (const auto found = cloudSaveGames.find(name); found != cloudSaveGames.end())
        cloudSaveGames.erase(found);
}

std::shared_ptr<CloudSavedGame> CloudStorage::UpdateSavedGameFromJson(const std::string& json) {
    // Parsed into a scratch record first, so a refused text leaves the dictionary untouched.
    CloudSavedGame read;
    if (!engine::FromJson(read, json)) {
        D::Error("CloudSave", "A cloud-save response could not be read; it is ignored.");
        return nullptr;
    }
    std::shared_ptr<CloudSavedGame> entry = AddSavedGameToDictionary(read.name);
    entry->content = std::move(read.content);
    entry->conflict = read.conflict;
    entry->lastModified = std::move(read.lastModified);
    entry->lastErrorMessage = std::move(read.lastErrorMessage);
    // The text's own isBusy is ignored: a response means the request is over.
    entry->isBusy = false;
    return entry;
}

void CloudStorage::ClearAllBusy() {
    for (auto& [name, record] : cloudSaveGames) record->isBusy = false;
}
