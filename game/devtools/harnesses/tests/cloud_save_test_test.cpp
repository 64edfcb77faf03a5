// The cloud-save page on the simulated cloud back end: uploads, the listing's buttons and what they ask
// of the cloud storage, the test response, and nothing at all without a gaming network.

#include "game/devtools/harnesses/cloud_save_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/reflect/type_registry.h"
#include "game/boot/game_types.h"
#include "game/flow/saves/tests/cloud_saves_fixture.h"

namespace {

using saves::CloudSaves;
using saves::Strings;

constexpr const char* kFile = "PLAYER_PROGRESS.json";

struct Page {
    CloudSaveTest* test = nullptr;
    engine::GameObject* content = nullptr;
    SaveGameButton* prefab = nullptr;

    Page(testkit::TestWorld& world, CloudStoragePluginCallbacks* hub) {
        test = world.Spawn<CloudSaveTest>("CloudSaveTest");
        content = world.Create("Content");
        prefab = world.Spawn<SaveGameButton>("ButtonTemplate");
        prefab->text = prefab->gameObject()->AddComponent<engine::Text>();
        test->scrollViewContent = content;
        test->saveGameButtonPrefab = prefab;
        test->_pluginCallback = hub;
    }

    /// The private answer of the older interface, reached by name as that interface reached it.
    void Fetched(const std::string& json) const { Call("FetchedSavedGames", {engine::Value(json)}); }
    void LoadFetchTestJson() const { Call("LoadFetchTestJson", {}); }

    std::vector<SaveGameButton*> Buttons() const {
        std::vector<SaveGameButton*> buttons;
        for (engine::Transform* child : content->transform()->children())
            buttons.push_back(child->gameObject()->GetComponent<SaveGameButton>());
        return buttons;
    }

  private:
    void Call(std::string_view name, std::vector<engine::Value> args) const {
        const engine::TypeInfo* type = engine::TypeRegistry::FindFor<CloudSaveTest>();
        ASSERT_NE(type, nullptr);
        const engine::MethodInfo* method =
            type->FindMethod(name, engine::BindingFlags::Instance | engine::BindingFlags::NonPublic);
        ASSERT_NE(method, nullptr) << name;
        EXPECT_TRUE(method->Invoke(test, args)) << name;
    }
};

const std::string kListing = R"({"savedGames":[{"name":"PLAYER_PROGRESS.json","lastModified":"1700000000"},)"
                             R"({"name":"mandala_history.json","lastModified":"1700000100"}]})";

TEST(CloudSaveTest, TheListingBecomesOneLabelledButtonPerFileAndAnEmptyAnswerKeepsIt) {
    CloudSaves w;
    Page page(w.world, w.hub);
    w.world.Create("Stale", page.content);
    page.Fetched(kListing);
    w.world.Step();
    const std::vector<SaveGameButton*> buttons = page.Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->text->text, "PLAYER_PROGRESS.json\n1700000000");
    EXPECT_EQ(buttons[1]->savedGame.name, "mandala_history.json");
    EXPECT_EQ(buttons[1]->text->text, "mandala_history.json\n1700000100");

    page.Fetched("");
    w.world.Step();
    EXPECT_EQ(page.Buttons().size(), 2u);

    // Without a listing held, a refresh only clears.
    page.test->_savedGameContainer.reset();
    page.test->RefreshScrollView();
    w.world.Step();
    EXPECT_TRUE(page.Buttons().empty());

    // "Fetch.json" of the data folder is read as an answer.
    const std::string fetch =
        engine::Path::Combine(engine::Application::GetPersistentDataPath(), "Fetch.json");
    ASSERT_TRUE(engine::File::WriteAllText(fetch, kListing));
    page.LoadFetchTestJson();
    w.world.Step();
    EXPECT_EQ(page.Buttons().size(), 2u);
}

TEST(CloudSaveTest, TheControlsUploadLoadDeleteAndAnswerThroughTheCloudStorage) {
    CloudSaves w;
    Page page(w.world, w.hub);
    w.progress->completedLevels = {"L1"};
    // The progress service keeps its record in the cloud library's slot; the file is an older install's.
    w.progress->SavePlayerProgress(false);
    const std::string file = PlayerProgressService::GetFileLocation();
    ASSERT_TRUE(engine::File::CreateDirectory(engine::Path::GetDirectoryName(file)));
    ASSERT_TRUE(engine::File::WriteAllText(file, w.progress->ToJson()));

    page.test->UploadPlayerProgress();
    w.Answer();
    EXPECT_EQ(w.heard, (Strings{"saved PLAYER_PROGRESS.json "}));
    EXPECT_NE(w.CloudCopy().find("\"L1\""), std::string::npos) << w.CloudCopy();

    page.Fetched(kListing);
    w.world.Step();
    w.heard.clear();
    page.test->FetchSavedGames();
    w.Answer();
    page.Buttons()[0]->LoadSavedGame();
    w.Answer();
    EXPECT_EQ(w.heard, (Strings{"fetched Fetch save game successful", "loaded PLAYER_PROGRESS.json "}));

    page.Buttons()[0]->Delete();
    w.Answer();
    EXPECT_EQ(w.CloudCopy(), "<none>");

    // The test response: the local file as a conflicting load, through the hub.
    w.heard.clear();
    page.test->TestResponse();
    EXPECT_EQ(w.heard, (Strings{"loaded PLAYER_PROGRESS.json "}));
    EXPECT_TRUE(w.storage().cloudSaveGames.at(kFile)->conflict);
}

TEST(CloudSaveTest, AnUploadWithoutAProgressFileGivesUpAfterItsAttemptsWithOneLine) {
    for (const bool withProgress : {true, false}) {
        SCOPED_TRACE(withProgress);
        // With a progress service its saves go to the cloud library's slot, so the file never comes.
        CloudSaves w(withProgress);
        w.world.log().ExpectError("no progress file");
        Page page(w.world, w.hub);
        page.test->UploadPlayerProgress();
        w.Answer();
        EXPECT_TRUE(w.heard.empty());
        EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, "no progress file"), 1);
        EXPECT_FALSE(engine::File::FileExists(PlayerProgressService::GetFileLocation()));
    }
}

TEST(CloudSaveTest, WithoutAGamingNetworkEveryControlDoesNothing) {
    testkit::TestWorld world;
    RegisterGameTypes();
    auto* hub = world.Create("GlobalComponents")->AddComponent<CloudStoragePluginCallbacks>();
    int reports = 0;
    hub->onLoadSavedGamesSuccess.Add([&](const CloudSavedGame&) { ++reports; });
    Page page(world, hub);
    page.test->UploadPlayerProgress();
    page.test->FetchSavedGames();
    page.test->TestResponse();
    page.Fetched(kListing);
    page.prefab->savedGame.name = kFile;
    page.prefab->LoadSavedGame();
    page.prefab->Delete();
    world.Step(5);
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(page.Buttons().empty());
}

}  // namespace
