// The sample road as the Android build plays it, against the simulated subscription service: starts of
// the game as processes of their own over one service folder, with the host's report of the sign-in, the
// library's account and the stored languages.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/tests/host_run.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

struct Start {
    std::string data;
    std::string service;
    std::string input;
    std::string quitIn;
    int frames = 0;
    int switchPlayerAt = -1;
    std::vector<std::string> allowedErrors;
};

/// One start on Android: the report's "plenvo:" and "road:" lines, with the frame numbers taken out
/// ("signed in player-1", "scene scenes/Boot.json", "levels completed: L1 L2"), and its "attribution:"
/// lines as "attribution <call>".
std::vector<std::string> RunAndroid(const Start& start) {
    testkit::TestWorld world;
    for (const std::string& error : start.allowedErrors) world.log().AllowError(error);
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = start.data;
    options.serviceData = start.service;
    options.android = true;
    if (!start.input.empty()) {
        options.input = engine::Path::Combine(options.content, start.input);
        options.inputScene = "Sample";
    }
    options.quitInScene = start.quitIn;
    options.frames = start.frames;
    options.switchPlayerAt = start.switchPlayerAt;
    const hosttest::HostRun run = hosttest::RunHostForReport(options);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> lines;
    for (std::string line : run.lines) {
        for (const char* prefix : {"plenvo: ", "road: ", "attribution: "}) {
            if (!line.starts_with(prefix)) continue;
            line = line.substr(std::string(prefix).size());
            if (line.starts_with("frame ")) line = line.substr(line.find(' ', 6) + 1);
            lines.push_back(prefix == std::string("attribution: ") ? "attribution " + line : line);
        }
    }
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

/// The lines that begin with the text, in order.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.starts_with(text)) found.push_back(line);
    return found;
}

class AndroidRoad : public ::testing::Test {
  protected:
    AndroidRoad() { std::filesystem::remove_all(_root); }
    ~AndroidRoad() override {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    std::string Folder(const std::string& name) const { return (_root / name).string(); }

  private:
    std::filesystem::path _root =
        std::filesystem::temp_directory_path() / ("varrow-android-road-" + std::to_string(::getpid()));
};

TEST_F(AndroidRoad, TheProgressGoesToTheServiceAndComesBackOnTheNextStartAndOnAnotherDevice) {
    const std::string service = Folder("service");
    const std::vector<std::string> first =
        RunAndroid({Folder("device1"), service, "input/SampleRoad.json", "ThreeScenesB", 4000, -1, {}});
    // The launcher's sign-in: the profile read after it finds the service's player, whose account the
    // library takes.
    EXPECT_EQ(Starting(first, "signed in"), (std::vector<std::string>{"signed in player-1"}));
    EXPECT_EQ(Starting(first, "account"), (std::vector<std::string>{"account player-1"}));
    EXPECT_TRUE(Has(first, "levels completed: L1 L2"));
    // The front end's profile button asks for the access button at each visit; the scene change after
    // hides it.
    // The player allows attribution: the SDK starts for the player, then the sign-in and the tutorial's
    // completion (the first level) are sent.
    EXPECT_EQ(
        Starting(first, "attribution "),
        (std::vector<std::string>{"attribution init id1460837124 key:22 callback:none",
                                  "attribution setCustomerUserId player-1", "attribution start",
                                  "attribution event af_login", "attribution event af_tutorial_completion"}));
    std::vector<std::string> button;
    for (const std::string& line : first)
        if (line.ends_with("PlenvoAccessButton") || line.starts_with("scene scenes/FrontEnd"))
            button.push_back(line);
    EXPECT_EQ(button, (std::vector<std::string>{"scene scenes/FrontEnd.json", "showPlenvoAccessButton",
                                                "hidePlenvoAccessButton", "scene scenes/FrontEnd.json",
                                                "showPlenvoAccessButton", "hidePlenvoAccessButton"}));
    // Telemetry for the signed-in player: the game's start, the first-time flow and each completed level.
    EXPECT_EQ(Starting(first, "event "), (std::vector<std::string>{
                                             "event game.inGame.NewGameStart",
                                             "event game.inGame.FTUEStart",
                                             "event game.inGame.FTUEStepComplete",
                                             "event game.inGame.FTUEComplete",
                                             "event game.inGame.ProgressCheckpointComplete",
                                             "event game.inGame.ProgressCheckpointComplete",
                                         }));
    const auto blob = engine::File::ReadAllBytes(service + "/players/player-1/SaveSlot1_1.blob");
    ASSERT_TRUE(blob.has_value());
    EXPECT_FALSE(blob->empty());

    const std::string resumed = "scene scenes/Road/ThreeScenesB.json (level L3, scene 1, checkpoint 2)";
    const std::vector<std::string> second = RunAndroid({Folder("device1"), service, "", "", 400, -1, {}});
    EXPECT_TRUE(Has(second, resumed));
    EXPECT_EQ(Starting(second, "signed in"), (std::vector<std::string>{"signed in player-1"}));

    // Another device: nothing on it but the service's copy, fetched at the launcher's synchronisation.
    const std::vector<std::string> other = RunAndroid({Folder("device2"), service, "", "", 400, -1, {}});
    EXPECT_TRUE(Has(other, resumed));
}

TEST_F(AndroidRoad, APlayerSwitchMidRunMovesTheLibraryToTheNewAccountAndKeepsEachPlayersLanguage) {
    // Each player's profile language has its own table: no missing-table line is allowed.
    const std::vector<std::string> first =
        RunAndroid({Folder("device"), Folder("service"), "", "", 700, 400, {}});
    EXPECT_EQ(Starting(first, "signed in"),
              (std::vector<std::string>{"signed in player-1", "signed in player-2"}));
    EXPECT_EQ(Starting(first, "account"), (std::vector<std::string>{"account player-1", "account player-2"}));
    // The switch reloads the first scene for the new player.
    EXPECT_EQ(Starting(first, "scene scenes/Sample.json").size(), 2u);
    // The first player's "es-419" is stored as Latin American Spanish and applied at once, the second's
    // "fr" as French; the device's English comes first, before anyone signs in.
    EXPECT_TRUE(Has(first, "player player-1 language 21 (SpanishLatam)"));
    EXPECT_TRUE(Has(first, "player player-2 language 1 (French)"));
    EXPECT_EQ(Starting(first, "texts"),
              (std::vector<std::string>{"texts English", "texts SpanishLatam", "texts French"}));

    // The next start: the service hands access to the first player again.
    const std::vector<std::string> second =
        RunAndroid({Folder("device"),
                    Folder("service"),
                    "",
                    "",
                    400,
                    -1,
                    {"no UI service in the scene", "save slot synchronisation failed"}});
    EXPECT_EQ(Starting(second, "signed in"), (std::vector<std::string>{"signed in player-1"}));
    EXPECT_EQ(Starting(second, "account"), (std::vector<std::string>{"account player-1"}));
    EXPECT_TRUE(Has(second, "player player-1 language 21 (SpanishLatam)"));
    EXPECT_EQ(Starting(second, "texts").back(), "texts SpanishLatam");
}

}  // namespace
