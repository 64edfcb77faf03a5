#pragma once
// CloudSavedGame: the device's mirror of one named cloud file: the downloaded text between a load and
// the next merge, the conflict and in-flight flags, and the device path that a save uploads. Its field
// serialisation (in this order) is the response text of the cloud-save hub.

#include <string>

#include "engine/reflect/type_builder.h"

class CloudSavedGame {
  public:
    std::string name;
    /// Seconds since 1970-01-01 00:00:00 UTC as decimal text.
    std::string lastModified;
    std::string content;
    bool conflict = false;
    bool isBusy = false;
    std::string lastErrorMessage;
    /// A record without one is never uploaded.
    std::string localSavePath;

    CloudSavedGame() = default;
    explicit CloudSavedGame(std::string savedGameName) : name(std::move(savedGameName)) {}
    CloudSavedGame(std::string savedGameName, std::string modified)
        : name(std::move(savedGameName)), lastModified(std::move(modified)) {}

    /// Content, dates and error emptied; flags cleared. The name and the upload path stay.
    void Reset();
    /// Asks the network's cloud storage to load this file.
    void Load() const;
    /// Asks the network's cloud storage to upload the device copy; nothing without an upload path.
    void Save() const;

    static void RegisterType(engine::TypeBuilder<CloudSavedGame>& builder) {
        builder.Field("name", &CloudSavedGame::name)
            .Field("lastModified", &CloudSavedGame::lastModified)
            .Field("content", &CloudSavedGame::content)
            .Field("conflict", &CloudSavedGame::conflict)
            .Field("isBusy", &CloudSavedGame::isBusy)
            .Field("lastErrorMessage", &CloudSavedGame::lastErrorMessage)
            .Field("localSavePath", &CloudSavedGame::localSavePath);
    }
};
