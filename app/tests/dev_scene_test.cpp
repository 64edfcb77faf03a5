// The sample's development scene, reached by booting with --start-scene: its developer overlay opened,
// a debug switch flipped and a tuning slider dragged from its input script; its developer panel swiped
// open with two fingers from the left edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/tests/host_run.h"
#include "engine/io/path.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

/// The report's lines after the frame prefix ("frame  318  debug switch ..." gives "debug switch ...")
/// and the road's scene lines, of one booted run to the development scene with the script.
std::vector<std::string> RunDevScene(const std::string& input, int frames) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = (std::filesystem::path(world.dataFolder()) / "data").string();
    options.serviceData = options.data + "-service";
    options.startScene = "DevScene";
    options.input = engine::Path::Combine(options.content, input);
    options.frames = frames;
    const hosttest::HostRun run = hosttest::RunHostForReport(options);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> lines;
    for (const std::string& line : run.lines) {
        if (line.starts_with("road: frame ")) lines.push_back(line.substr(line.find(" scene ") + 1));
        if (line.starts_with("frame ") && line.find("  dev ") != std::string::npos)
            lines.push_back(line.substr(12));
        if (line.starts_with("frame ") && (line.find("  debug switch ") != std::string::npos ||
                                           line.find("  setting ") != std::string::npos))
            lines.push_back(line.substr(12));
    }
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(DevScene, TheOverlayOpensShowsItsStatisticsAndChangesASwitchAndASetting) {
    const std::vector<std::string> lines = RunDevScene("input/DevOverlay.json", 480);
    const std::vector<std::string> expected{
        "scene scenes/Boot.json",
        "scene scenes/PlenvoLogin.json",
        "scene scenes/Loading.json",
        "scene scenes/DevScene.json",
        "dev overlay: open",
        "dev overlay stats: Version: 1.0.0",
        "dev overlay stats: BuildTime: ",
        "dev overlay stats: Language: English",
        "dev overlay stats: Scene: DevScene",
        "dev overlay stats: CamTarget: DefaultCameraTarget",
        // Boot made the progress service: the line is read from it.
        "dev overlay stats: Checkpoint: 1",
    };
    ASSERT_GE(lines.size(), expected.size() + 3) << ::testing::PrintToString(lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())),
              expected)
        << ::testing::PrintToString(lines);
    // The three time lines come from the boot's play-time tracker.
    EXPECT_TRUE(lines[expected.size()].starts_with("dev overlay stats: Current Chunk Time (mins): 0.0"));
    EXPECT_TRUE(lines[expected.size() + 1].starts_with("dev overlay stats: Current Level Time (mins): 0.0"));
    EXPECT_TRUE(lines[expected.size() + 2].starts_with("dev overlay stats: Total Game Time (mins): "));
    // The developer page's toggle, then the tuning page's slider dragged from 35 to 42 (a drag is one line).
    const std::vector<std::string> tail(lines.begin() + static_cast<long>(expected.size()) + 3, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"debug switch Show Screen Zones: on",
                                              "setting Drag Max Speed: 35.0 -> 42.0"}));
}

TEST(DevScene, ATwoFingerSwipeFromTheLeftEdgeOpensTheDeveloperPanelWithItsTabs) {
    // Both fingers start at the left edge and are lifted right of the middle: the panel stays open.
    const std::vector<std::string> lines = RunDevScene("input/DevPanel.json", 340);
    EXPECT_TRUE(Has(lines, "scene scenes/DevScene.json")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines,
                    "dev panel: open, tabs SystemInformation, Options, Console, Profiler, Scenes, "
                    "Cheats, Languages"))
        << ::testing::PrintToString(lines);
    EXPECT_FALSE(Has(lines, "dev panel: closed"));
    EXPECT_FALSE(Has(lines, "dev overlay: open"));
}

}  // namespace
