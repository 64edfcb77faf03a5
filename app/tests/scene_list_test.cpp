// The sample's development front end "SceneList": one labelled button per scene of the build, each
// loading its scene through the loading scene when clicked.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/tests/host_run.h"
#include "engine/core/game_object.h"
#include "engine/io/path.h"
#include "engine/ui/text.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

// Runs the host on the SceneList scene with a scripted tap and compares what it showed and where
// it went. The button labels are read from the live objects while the host runs; the scene names
// are parsed afterwards from the report's lines. Both tests share the one runner and differ in the
// script they feed it.
struct ListRun {
    std::vector<std::string> scenes;   ///< "scene loaded: X (...)" as "X", then the road's scene paths
    std::vector<std::string> buttons;  ///< the list's button labels at frame 10
};

// The run must last beyond frame 10, or the button list stays empty.
ListRun RunSceneList(const std::string& input, int frames) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = (std::filesystem::path(world.dataFolder()) / "data").string();
    options.serviceData = options.data + "-service";
    options.scene = "SceneList";
    options.input = input;
    options.frames = frames;
    ListRun run;
    const hosttest::HostRun host = hosttest::RunHostForReport(options, [&](int frame, bool) {
        // Labels are sampled on one frame only, so each button is recorded once; it comes before
        // the tap at frame 30 in the second test.
        if (frame != 10) return;
        engine::GameObject* list = engine::GameObject::Find("Buttons");
        if (list == nullptr) return;
        for (engine::Transform* child : list->transform()->children())
            if (auto* text = child->gameObject()->GetComponentInChildren<engine::Text>())
                run.buttons.push_back(text->text);
    });
    EXPECT_EQ(host.exitCode, 0);
    for (const std::string& line : host.lines) {
        // The prefix is 14 characters long, so "scene loaded: SceneList (...)" has its " (" at 23
        // and yields 9 characters. Without a " (" the count is huge and substr stops at the end of
        // the line.
        if (line.starts_with("scene loaded: ")) run.scenes.push_back(line.substr(14, line.find(" (") - 14));
        if (line.starts_with("road: frame ") && line.find(" scene ") != std::string::npos) {
            // Skips the 7 characters of " scene " and reads up to the next space or line end:
            // "road: frame 42 scene scenes/Sample.json" starts reading at 21.
            const std::size_t at = line.find(" scene ") + 7;
            run.scenes.push_back(line.substr(at, line.find_first_of(" \n", at) - at));
        }
    }
    return run;
}

TEST(SceneList, ListsEveryBuildSceneAndItsClickLoadsTheSampleThroughTheLoadingScene) {
    const ListRun run = RunSceneList(engine::Path::Combine(ContentFolder(), "input/SceneList.json"), 200);
    EXPECT_EQ(run.buttons, (std::vector<std::string>{"Boot", "PlenvoLogin", "Loading", "FrontEnd", "Sample",
                                                     "OneScene", "ThreeScenesA", "ThreeScenesB",
                                                     "ThreeScenesC", "DevScene", "SceneList", "ChinaLogin",
                                                     "ChinaStar", "ArcadeIntro", "KVR", "KVRChapter"}));
    // The bare "SceneList" comes from the load report; the three paths come from the road lines.
    EXPECT_EQ(run.scenes, (std::vector<std::string>{"SceneList", "scenes/SceneList.json",
                                                    "scenes/Loading.json", "scenes/Sample.json"}));
}

TEST(SceneList, TheDevelopmentSceneIsReachedFromTheList) {
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's script.
    const std::filesystem::path script = std::filesystem::temp_directory_path() /
                                         ("varrow-devscene-click-" + std::to_string(::getpid()) + ".json");
    // The tenth button, "DevScene".
    std::ofstream(script) << R"({"events": [{"frame": 30, "tap": {"x": 540, "y": 870}}]})";
    // The temporary stream above is destroyed at the end of its statement, so the script is fully
    // written before the host opens it.
    const ListRun run = RunSceneList(script.string(), 200);
    std::filesystem::remove(script);
    EXPECT_EQ(run.scenes, (std::vector<std::string>{"SceneList", "scenes/SceneList.json",
                                                    "scenes/Loading.json", "scenes/DevScene.json"}));
}

}  // namespace
