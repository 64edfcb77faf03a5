/*
 * Connects the page's controls to the live network's cloud storage, which is looked up again on
 * every call and not kept. Uploads pass the progress file's path to the storage. A fetched listing
 * is parsed into _savedGameContainer, from which RefreshScrollView rebuilds the buttons, and each
 * button then acts on its own copy of one entry.
 */
#include "game/devtools/harnesses/cloud_save_test.h"

#include <vector>

#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/reflect/json_record.h"
#include "engine/scene/instantiate.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/saves/cloud_storage.h"
#include "game/flow/saves/social_gaming_network.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "CloudSaveTest";

CloudStorage* LiveCloudStorage() {
    SocialGamingNetwork* network = SocialGamingNetwork::LiveNetwork();
    return network != nullptr ? network->cloudStorage() : nullptr;
}

}  // namespace

void SaveGameButton::LoadSavedGame() {
    if (CloudStorage* storage = LiveCloudStorage()) storage->LoadFromCloud(savedGame.name);
}

void SaveGameButton::Delete() {
    if (CloudStorage* storage = LiveCloudStorage()) storage->DeleteSavedGame(savedGame.name);
}

void CloudSaveTest::UploadPlayerProgress() {
    CloudStorage* storage = LiveCloudStorage();
    if (storage == nullptr) return;
    const std::string path = PlayerProgressService::GetFileLocation();
    // The loop ends as soon as the file exists. If saving never produces it, three saves are made
    // and the check below reports the error.
    for (int attempt = 0; attempt < kMaxSaveAttempts && !engine::File::FileExists(path); ++attempt) {
        // Without a valid service there is no instance to save through, so the remaining attempts
        // are skipped.
        if (!PlayerProgressService::IsValid()) break;
        PlayerProgressService::Instance()->SavePlayerProgress(true);
    }
    // The read only proves that the file can be opened; its text is dropped, since the storage is
    // given the path.
    if (!engine::File::FileExists(path) || !engine::File::ReadAllText(path)) {
        D::Error(kCategory, "no progress file at " + path + " to upload", this);
        return;
    }
    storage->SaveToCloud(PlayerProgressService::FILE_NAME, path);
}

void CloudSaveTest::FetchSavedGames() {
    if (CloudStorage* storage = LiveCloudStorage()) storage->FetchSavedGames();
}

void CloudSaveTest::FetchedSavedGames(const std::string& json) {
    if (LiveCloudStorage() == nullptr) return;
    // The new listing is parsed into a local first, so a failed parse leaves the held listing and
    // its buttons as they were.
    std::unique_ptr<CloudSavedGameContainer> container = SocialGamingNetwork::ParseFetchedSavedGames(json);
    if (!container) return;
    _savedGameContainer = std::move(container);
    RefreshScrollView();
}

void CloudSaveTest::RefreshScrollView() {
    engine::GameObject* content = scrollViewContent.Get();
    if (content == nullptr) return;
    // The children are gathered in a separate list before any of them is destroyed, so the loop
    // does not depend on the parent's own list.
    const std::vector<engine::Transform*> children = content->transform()->children();
    for (engine::Transform* child : children) engine::Object::Destroy(child->gameObject());
    if (!_savedGameContainer) return;
    const SaveGameButton* prefab = saveGameButtonPrefab.Get();
    // The old children are already marked for destruction here, so a missing prefab leaves the
    // view empty instead of showing an outdated listing.
    if (prefab == nullptr) {
        D::Error(kCategory, "no saveGameButtonPrefab: the listing is not shown", this);
        return;
    }
    for (const CloudSavedGame& savedGame : _savedGameContainer->savedGames) {
        SaveGameButton* button = engine::Instantiate(prefab, content->transform());
        if (button == nullptr) continue;
        if (engine::Text* label = button->text.Get())
            label->text = savedGame.name + "\n" + savedGame.lastModified;
        // The button keeps a copy of the entry, so its name stays usable for loading and deleting
        // after the container is replaced.
        button->savedGame = savedGame;
    }
}

void CloudSaveTest::TestResponse() {
    if (LiveCloudStorage() == nullptr) return;
    CloudStoragePluginCallbacks* hub = _pluginCallback.Get();
    if (hub == nullptr) {
        D::Error(kCategory, "no _pluginCallback to answer the test response to", this);
        return;
    }
    CloudSavedGame response(PlayerProgressService::FILE_NAME);
    // The flag makes the answer arrive as a conflicting load, without the cloud having to hold a
    // differing copy.
    response.conflict = true;
    const std::string path = PlayerProgressService::GetFileLocation();
    // A file that exists but cannot be read gives empty content; a missing file leaves the content
    // as constructed.
    if (engine::File::FileExists(path)) response.content = engine::File::ReadAllText(path).value_or("");
    hub->CloudSave_LoadSuccess(engine::ToJson(response));
}

void CloudSaveTest::LoadFetchTestJson() {
    const std::string path =
        engine::Path::Combine(engine::Application::GetPersistentDataPath(), "Fetch.json");
    if (!engine::File::FileExists(path)) return;
    if (const auto text = engine::File::ReadAllText(path)) FetchedSavedGames(*text);
}
