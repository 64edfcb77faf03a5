#pragma once
// CloudSaveTest and SaveGameButton: a hand-driven page of the older cloud-storage interface. Its controls
// upload the player's progress, fetch the cloud's listing and answer a test response into the hub; the
// listing fills a scroll view with one button per cloud file, whose own controls load or delete it.
// Every step that needs the cloud storage does nothing while the live gaming network has none.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/flow/saves/cloud_saved_game.h"
#include "game/flow/saves/cloud_saved_game_container.h"
#include "game/flow/saves/cloud_storage_plugin_callbacks.h"

void RegisterHarnessesTypes();

class SaveGameButton : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;
    CloudSavedGame savedGame;

    void LoadSavedGame();
    void Delete();
};

class CloudSaveTest : public engine::Behaviour {
  public:
    /// Saves asked for while the progress file is still missing, before the upload gives up: a progress
    /// service that keeps its record in the cloud library's slot never writes the file.
    static constexpr int kMaxSaveAttempts = 3;

    engine::Ref<engine::GameObject> scrollViewContent;
    std::unique_ptr<CloudSavedGameContainer> _savedGameContainer;
    engine::Ref<SaveGameButton> saveGameButtonPrefab;
    engine::Ref<CloudStoragePluginCallbacks> _pluginCallback;

    void UploadPlayerProgress();
    void FetchSavedGames();
    void RefreshScrollView();
    void TestMerge() {}
    void TestResponse();

  private:
    friend void RegisterHarnessesTypes();

    /// The listing as the older interface answered a fetch; an empty or unreadable text keeps the list.
    void FetchedSavedGames(const std::string& json);
    /// "Fetch.json" of the persistent data folder as a fetch's answer, when the file is there.
    void LoadFetchTestJson();
};
