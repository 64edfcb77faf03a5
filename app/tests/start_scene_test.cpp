// The host's --start-scene: the run boots as the game does, then goes to the named scene through the
// loading scene instead of the first scene boot would choose.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"
#include "app/tests/host_run.h"
#include "engine/core/game_object.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/front-end/photo/social_network_service.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

TEST(StartSceneOption, TakesOneNameAndExcludesScene) {
    app::HostOptions options;
    std::string error;
    ASSERT_TRUE(app::ParseHostOptions({"--start-scene", "OneScene"}, options, error)) << error;
    EXPECT_EQ(options.startScene, "OneScene");
    EXPECT_TRUE(options.scene.empty());

    const std::vector<std::vector<std::string_view>> bad{{"--start-scene"},
                                                         {"--start-scene", ""},
                                                         {"--start-scene", "A", "--scene", "B"},
                                                         {"--scene", "B", "--start-scene", "A"}};
    for (const auto& args : bad) {
        app::HostOptions rejected;
        error.clear();
        EXPECT_FALSE(app::ParseHostOptions(args, rejected, error)) << ::testing::PrintToString(args);
        EXPECT_FALSE(error.empty());
    }
}

struct HostRun {
    int exitCode = -1;
    std::vector<std::string> lines;
    bool bootServices = false;  ///< what boot alone adds was on "GlobalComponents" at the end
};

HostRun RunFrom(const std::string& startScene, int frames) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = (std::filesystem::path(world.dataFolder()) / "data").string();
    options.serviceData = options.data + "-service";
    options.startScene = startScene;
    options.frames = frames;
    HostRun run;
    hosttest::HostRun host = hosttest::RunHostForReport(options, [&](int frame, bool) {
        if (frame != frames - 1) return;
        engine::GameObject* global = engine::GameObject::Find("GlobalComponents");
        run.bootServices = global != nullptr && global->GetComponent<GameAnalytics>() != nullptr &&
                           global->GetComponent<SocialNetworkService>() != nullptr &&
                           global->GetComponent<PlayerProgressService>() != nullptr;
    });
    run.exitCode = host.exitCode;
    run.lines = std::move(host.lines);
    return run;
}

/// The scene parts of the report's road lines ("road: frame N scene X" gives "X"), in order.
std::vector<std::string> Scenes(const std::vector<std::string>& lines) {
    std::vector<std::string> scenes;
    for (const std::string& line : lines)
        if (const std::size_t at = line.find(" scene ");
            line.starts_with("road: frame ") && at != std::string::npos)
            scenes.push_back(line.substr(at + 7));
    return scenes;
}

TEST(StartSceneOption, BootsThenGoesToTheNamedSceneThroughTheLoadingScene) {
    // The front end is what boot would choose for a fresh player past the splash; it is never visited.
    const HostRun run = RunFrom("OneScene", 300);
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<std::string> scenes = Scenes(run.lines);
    ASSERT_EQ(scenes.size(), 4u) << ::testing::PrintToString(run.lines);
    EXPECT_EQ(scenes[0], "scenes/Boot.json");
    EXPECT_EQ(scenes[1], "scenes/PlenvoLogin.json");
    EXPECT_EQ(scenes[2], "scenes/Loading.json");
    EXPECT_TRUE(scenes[3].starts_with("scenes/Road/OneScene.json")) << scenes[3];
    // The services are boot's own, not the stand-ins a run past boot gets.
    EXPECT_TRUE(run.bootServices);
}

TEST(StartSceneOption, AnUnknownSceneEndsTheRunBeforeBoot) {
    const HostRun run = RunFrom("NoSuchScene", 10);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Scenes(run.lines).empty());
}

}  // namespace
