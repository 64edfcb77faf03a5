// The level road's content rules over the shipped scenes: the loading scene carries no game flow
// service, since its first frame would take the title-card request and reset the loading statics
// before the level scene it loads had started. The sample's level map holds an additional level beside
// its main ones, found by its scene but no main level.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/tests/host_run.h"
#include "engine/assets/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/io/path.h"
#include "engine/scene/scene_file.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

std::string ScenesFolder() {
    return engine::Path::Combine(ContentFolder(), "scenes");
}

bool HoldsComponent(const std::string& text, const std::string& type) {
    return std::regex_search(text, std::regex("\"type\"\\s*:\\s*\"" + type + "\""));
}

TEST(FlowContent, TheLoadingSceneHoldsNoGameFlowService) {
    ASSERT_FALSE(HoldsComponent(R"({"type": "Camera"})", "GameFlowService"));
    ASSERT_TRUE(HoldsComponent(R"({"type" :"GameFlowService"})", "GameFlowService"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ScenesFolder())) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || engine::SceneManager::NameFromPath(path) != LoadingScene::SceneName)
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_FALSE(HoldsComponent(text.str(), "GameFlowService")) << path;
    }
}

TEST(FlowContent, TheSampleMapsAdditionalLevelIsFoundByItsSceneAndIsNoMainLevel) {
    testkit::TestWorld world;
    app::RegisterHostTypes();
    engine::Resources::SetRoot(engine::Path::Combine(ContentFolder(), "resources"));
    const auto* map = engine::Resources::Load<LevelMap>("Levels/SampleLevelMap");
    ASSERT_NE(map, nullptr);
    // The additional levels: Extra, then the special chapter's KVR.
    ASSERT_EQ(map->AdditionalSceneLists().size(), 2u);
    const SceneList* extra = map->AdditionalSceneLists().front().Get();
    ASSERT_NE(extra, nullptr);
    ASSERT_EQ(extra->scenes, (std::vector<std::string>{"scenes/Road/Extra.json"}));
    EXPECT_EQ(map->GetSceneListForPath("scenes/Road/Extra.json"), extra);
    EXPECT_FALSE(map->IsPartOfMainGame(extra));
    EXPECT_EQ(map->GetSceneNumberFromName(extra->name), -1);
    EXPECT_EQ(map->GetSceneListFromName(extra->name), extra);
    // The main levels lead from one to the next and end at the last; the additional level follows none.
    ASSERT_EQ(map->sceneLists.size(), 3u);
    EXPECT_EQ(map->GetNextSceneList(map->sceneLists[1].Get()), map->sceneLists[2].Get());
    EXPECT_EQ(map->GetNextSceneList(map->sceneLists[2].Get()), nullptr);
    EXPECT_EQ(map->GetNextSceneList(extra), nullptr);
    // Its scene is in the build list, so the level can be loaded.
    engine::SceneFiles::Install(ContentFolder());
    bool inBuild = false;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        inBuild = inBuild || engine::SceneManager::GetScenePathByBuildIndex(i) == extra->scenes.front();
    EXPECT_TRUE(inBuild);
}

}  // namespace
