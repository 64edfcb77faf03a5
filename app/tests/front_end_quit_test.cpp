// The front end's quit prompt on the host: the back key from an input script asks the Android device
// for its exit prompt, the device stand-in answers it (--answer-prompts), and a confirm ends the run
// with the game's quit line and exit code 0. Off Android, or on a cancel, the road goes on.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"
#include "app/tests/host_run.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;
using hosttest::HostRun;

HostRun RunToTheFrontEnd(std::vector<std::string_view> args) {
    testkit::TestWorld world;
    const std::string content = ContentFolder();
    const std::string input = content + "/input/FrontEndQuit.json";
    const std::string data = (std::filesystem::path(world.dataFolder()) / "data").string();
    for (std::string_view arg :
         {std::string_view("--content"), std::string_view(content), std::string_view("--start-scene"),
          std::string_view("FrontEnd"), std::string_view("--input"), std::string_view(input),
          std::string_view("--data"), std::string_view(data), std::string_view("--frames"),
          std::string_view("600")})
        args.push_back(arg);
    return hosttest::RunHostWithArgs(args);
}

bool Has(const std::string& report, std::string_view text) {
    return report.find(text) != std::string::npos;
}

// In the signed-in player's language: the simulated service's player has the profile language "es-419".
constexpr std::string_view kPrompt =
    "DeviceUtils.showAlert(\"¿Salir del juego?\", \"Tu progreso quedó guardado.\", \"Salir\", "
    "\"Seguir jugando\", \"LevelSelectQuit\", \"QuitApplication\", true)";
constexpr std::string_view kQuitLine = "road: the game quit in scenes/FrontEnd.json (exit code 0)\n";
// The sample front end moves on to its first level when nothing stops it.
constexpr std::string_view kOnToALevel = "scene scenes/Sample.json (level L1";

}  // namespace

TEST(FrontEndQuit, OnAndroidTheBackKeyAndAConfirmEndTheRunInTheFrontEnd) {
    const HostRun run = RunToTheFrontEnd({"--platform", "android", "--answer-prompts", "confirm"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Has(run.report, kPrompt)) << run.report;
    EXPECT_TRUE(Has(run.report, "prompt: \"¿Salir del juego?\" answered Salir\n")) << run.report;
    EXPECT_TRUE(Has(run.report, kQuitLine)) << run.report;
    EXPECT_FALSE(Has(run.report, kOnToALevel)) << "the run ends in the front end\n" << run.report;
    // The quit line comes after the front end came in, and the run stops long before its 600 frames.
    EXPECT_LT(run.report.find("scene scenes/FrontEnd.json"), run.report.find(kQuitLine));
    EXPECT_FALSE(Has(run.report, "frames: 600,")) << run.report;
}

TEST(FrontEndQuit, ACancelOrADesktopRunLeavesTheRoadGoingOn) {
    const struct {
        const char* name;
        std::vector<std::string_view> args;
        bool prompted;
    } cases[] = {
        {"android, cancel", {"--platform", "android", "--answer-prompts", "cancel"}, true},
        {"desktop, confirm", {"--answer-prompts", "confirm"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun run = RunToTheFrontEnd(c.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(Has(run.report, kPrompt), c.prompted) << run.report;
        EXPECT_EQ(Has(run.report, "prompt: \"¿Salir del juego?\" answered Seguir jugando\n"), c.prompted)
            << run.report;
        EXPECT_FALSE(Has(run.report, "road: the game quit")) << run.report;
        EXPECT_TRUE(Has(run.report, kOnToALevel)) << run.report;
    }
}

TEST(FrontEndQuit, AnswerPromptsTakesConfirmOrCancel) {
    for (std::string_view bad : {"yes", "", "Confirm"}) {
        app::HostOptions options;
        std::string error;
        EXPECT_FALSE(app::ParseHostOptions({"--answer-prompts", bad}, options, error)) << bad;
        EXPECT_EQ(error, "--answer-prompts needs confirm or cancel");
    }
    app::HostOptions options;
    std::string error;
    EXPECT_FALSE(app::ParseHostOptions({"--answer-prompts"}, options, error));
}
