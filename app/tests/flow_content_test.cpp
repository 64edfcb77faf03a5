// The level road's content rules over the shipped scenes: the loading scene carries no game flow
// service, since its first frame would take the title-card request and reset the loading statics
// before the level scene it loads had started.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/io/path.h"
#include "game/flow/boot/loading_scene.h"

namespace {

std::string ScenesFolder() {
    const char* content = std::getenv("VARROW_CONTENT");
    return engine::Path::Combine(content != nullptr ? content : VARROW_SOURCE_CONTENT, "scenes");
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

}  // namespace
