// The front end's menus on the host: the menu button cross-fades the cross-sell screen in over the level
// select, a link posts its visit and opens its address, the close button fades the screen out, and the
// stand-in level select moves on to the first level only once no screen is open, where the title card's
// continue button continues the card. The game answers portrait on every screen, so it shows no quit
// button and its quit screen never opens.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

HostRun RunFrontEnd(const testkit::TestWorld& world, const std::string& input,
                    std::vector<std::string_view> args) {
    const std::string content = ContentFolder();
    const std::string data = (std::filesystem::path(world.dataFolder()) / "data").string();
    for (std::string_view arg :
         {std::string_view("--content"), std::string_view(content), std::string_view("--start-scene"),
          std::string_view("FrontEnd"), std::string_view("--input"), std::string_view(input),
          std::string_view("--data"), std::string_view(data)})
        args.push_back(arg);
    return hosttest::RunHostWithArgs(args);
}

/// Each text appears in the report after the one before it.
void ExpectInOrder(const std::string& report, const std::vector<std::string_view>& texts) {
    std::size_t from = 0;
    for (std::string_view text : texts) {
        const std::size_t at = report.find(text, from);
        EXPECT_NE(at, std::string::npos) << "missing after the text before it: " << text << "\n" << report;
        if (at == std::string::npos) return;
        from = at + text.size();
    }
}

constexpr std::string_view kVisit =
    "recordEvent visitPage levelName=FrontEnd pageName=GameSite pageUrl=https://example.com/sample-game\n";
constexpr std::string_view kOpened = "opened address: https://example.com/sample-game\n";
constexpr std::string_view kOnToALevel = "scene scenes/Sample.json (level L1";

}  // namespace

TEST(FrontEndMenus, TheCrossSellScreenOpensALinkAndClosesBeforeTheFrontEndMovesOnToTheTitleCard) {
    testkit::TestWorld world;
    const HostRun run = RunFrontEnd(world, ContentFolder() + "/input/FrontEnd.json", {"--frames", "700"});
    EXPECT_EQ(run.exitCode, 0);
    ExpectInOrder(run.report, {"scene scenes/FrontEnd.json", "screen closed: Level Select\n",
                               "screen: CrossSell\n", kVisit, kOpened, "screen closed: CrossSell\n",
                               "screen: Level Select\n", kOnToALevel, "title card continue accepted"});
    // One link, one visit, one address: the other buttons were not reached.
    EXPECT_EQ(run.report.find(kOpened), run.report.rfind(kOpened)) << run.report;
    EXPECT_EQ(run.report.find("visitPage"), run.report.rfind("visitPage")) << run.report;
}

TEST(FrontEndMenus, APortraitScreenHasNoQuitButtonSoTheQuitScreenNeverOpens) {
    // The game answers portrait on every screen: taps where the quit button and then the quit screen's
    // quit button would sit reach neither, and the front end goes on to its first level.
    testkit::TestWorld world;
    const std::string input = (std::filesystem::path(world.dataFolder()) / "quit.json").string();
    std::ofstream(input) << R"({"events": [
  {"frame": 10, "tap": {"x": 140, "y": 1820}},
  {"frame": 90, "tap": {"x": 360, "y": 880}}]})";
    const HostRun run = RunFrontEnd(world, input, {"--frames", "400"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.report.find("screen: Quit\n"), std::string::npos) << run.report;
    EXPECT_EQ(run.report.find("road: the game quit"), std::string::npos) << run.report;
    EXPECT_NE(run.report.find(kOnToALevel), std::string::npos) << run.report;
}
