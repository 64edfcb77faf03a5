// The host as the integration-test runner: the progress test plays a short level map of the sample game
// from its core scene, the performance job's uploads reach the host's loopback server and are printed,
// and the exit code says whether the test passed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"
#include "app/tests/host_run.h"
#include "engine/core/scene_manager.h"
#include "engine/scene/scene_file.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

struct HostRun {
    int code = 0;
    std::string out;
};

HostRun RunCapturing(const app::HostOptions& options, std::vector<std::string>* scenes = nullptr) {
    HostRun run;
    const hosttest::HostRun host = hosttest::RunHostForReport(options, [&](int, bool) {
        if (scenes == nullptr) return;
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        const std::string path = active != nullptr ? active->path : std::string();
        if (scenes->empty() || scenes->back() != path) scenes->push_back(path);
    });
    run.code = host.exitCode;
    for (const std::string& line : host.lines) run.out += line + "\n";
    return run;
}

app::HostOptions PlayThroughOptions(testkit::TestWorld& world) {
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.serviceData = (world.dataFolder() / "service").string();
    options.playThrough = true;
    // A small screen: every frame is drawn, and the test is about the road, not the pixels.
    options.screenWidth = 108;
    options.screenHeight = 192;
    return options;
}

/// The lines of one printed upload after its "upload NAME:" line, without their indent.
std::vector<std::string> UploadLines(const std::string& out, const std::string& name) {
    std::vector<std::string> lines;
    const std::size_t at = out.find("upload " + name + ":\n");
    if (at == std::string::npos) return lines;
    std::istringstream rest(out.substr(at));
    std::string line;
    std::getline(rest, line);
    while (std::getline(rest, line) && line.rfind("  ", 0) == 0) lines.push_back(line.substr(2));
    return lines;
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

// The one-scene level and the three-scene level: the core scene first, each level's scenes in order
// from the front end, one CSV per level with one positive average frame rate per chunk (a chunk per
// scene, as no checkpoint is committed without a player), and exit code 0 once the test has passed.
TEST(PlayThroughHost, PlaysTheLevelsFromTheCoreSceneAndPrintsEachLevelsUpload) {
    testkit::TestWorld world;
    app::HostOptions options = PlayThroughOptions(world);
    options.playThroughLevels = {"L2", "L3"};
    options.playThroughWarming = 1.5f;
    std::vector<std::string> scenes;
    const HostRun run = RunCapturing(options, &scenes);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("play-through: the test reported passed"), std::string::npos);
    EXPECT_NE(run.out.find("play-through: passed, 2 levels played and uploaded"), std::string::npos);

    std::vector<std::string> road;
    for (const std::string& scene : scenes)
        if (scene != "scenes/Loading.json") road.push_back(scene);
    EXPECT_EQ(road, (std::vector<std::string>{
                        "Assets/Scenes/IntegrationTests/EmptyScene.json", "Scenes/Core/Core",
                        "scenes/FrontEnd.json", "scenes/Road/OneScene.json", "scenes/FrontEnd.json",
                        "scenes/Road/ThreeScenesA.json", "scenes/Road/ThreeScenesB.json",
                        "scenes/Road/ThreeScenesC.json", "scenes/FrontEnd.json"}))
        << run.out;

    const struct {
        const char* file;
        std::vector<std::string> chunks;
    } cases[] = {
        {"L2.csv", {"L2_Chunk1"}},
        {"L3.csv", {"L3_Chunk1", "L3_Chunk2", "L3_Chunk3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::string> lines = UploadLines(run.out, c.file);
        ASSERT_EQ(lines.size(), 2u) << run.out;
        std::vector<std::string> header = Cells(lines[0]);
        EXPECT_EQ(header, c.chunks);
        const std::vector<std::string> rates = Cells(lines[1]);
        ASSERT_EQ(rates.size(), c.chunks.size());
        for (const std::string& rate : rates) EXPECT_GT(std::stod(rate), 0.0) << lines[1];
    }
}

// A run whose frames end before the test passes fails, after printing what arrived so far.
TEST(PlayThroughHost, ARunThatEndsBeforeTheTestPassesFails) {
    testkit::TestWorld world;
    app::HostOptions options = PlayThroughOptions(world);
    options.frames = 30;
    options.framesGiven = true;
    const HostRun run = RunCapturing(options);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("play-through: FAILED: not passed after"), std::string::npos) << run.out;
}

TEST(PlayThroughHost, TheOptionNeedsItsOwnDataFolderAndStartsFromTheCoreSceneItself) {
    const struct {
        std::vector<std::string_view> args;
        const char* error;  // empty: accepted
    } cases[] = {
        {{"--play-through", "--data", "/tmp/x"}, ""},
        {{"--play-through"}, "--play-through needs --data DIR"},
        {{"--play-through", "--data", "/tmp/x", "--scene", "FrontEnd"}, "starts from the core scene itself"},
        {{"--play-through", "--data", "/tmp/x", "--perf-run"}, "starts from the core scene itself"},
        {{"--play-through", "--data", "/tmp/x", "--start-scene", "FrontEnd"}, "starts from the core scene"},
    };
    for (const auto& c : cases) {
        app::HostOptions options;
        std::string error;
        const bool ok = app::ParseHostOptions(c.args, options, error);
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.args.size() << " " << error;
        if (ok) {
            EXPECT_TRUE(options.playThrough);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    EXPECT_NE(app::HostUsage().find("--play-through"), std::string::npos);
}

// The sample game holds the scenes the integration tests name in its build list (the run above loads
// them).
TEST(PlayThroughHost, TheCoreAndEmptyScenesAreInTheBuildList) {
    engine::SceneFiles::Install(ContentFolder());
    std::vector<std::string> build;
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
        build.push_back(engine::SceneManager::GetScenePathByBuildIndex(i));
    for (const char* path : {"Scenes/Core/Core", "Assets/Scenes/IntegrationTests/EmptyScene.json"})
        EXPECT_NE(std::find(build.begin(), build.end(), path), build.end()) << path;
}

}  // namespace
