// The editions' entry scenes of the sample game, played by the host from a named start scene: the China
// login screen over the stand-in login library on Android, and the arcade intro's video.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"
#include "app/tests/host_run.h"
#include "game/foundation/text/game_text_service.h"
#include "game/foundation/text/text_language.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

/// Runs the host from `startScene` and returns its report's lines.
std::vector<std::string> RunHostFrom(const std::string& startScene, int frames, bool android,
                                     const std::string& input,
                                     std::optional<TextLanguage> chosenLanguage = std::nullopt) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = (std::filesystem::path(world.dataFolder()) / "data").string();
    options.serviceData = options.data + "-service";
    options.startScene = startScene;
    options.frames = frames;
    options.android = android;
    if (!input.empty()) options.input = options.content + "/input/" + input;
    // The language the player chose, stored per player: on Android the simulated service's player is
    // signed in by the launcher before the start scene; elsewhere there is none and the key is the bare one.
    if (chosenLanguage)
        options.prefs.emplace_back(std::string(android ? app::kSimulatedPlayerId : "") + "_" +
                                       std::string(GameTextService::FORCE_LANGUAGE),
                                   static_cast<int>(*chosenLanguage));
    hosttest::HostRun run = hosttest::RunHostForReport(options);
    EXPECT_EQ(run.exitCode, 0);
    return std::move(run.lines);
}

struct Event {
    int frame = -1;
    std::string what;  ///< the line after "<prefix>: frame N "
};

/// The report's lines "<prefix>: frame N what", in order.
std::vector<Event> Events(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<Event> events;
    const std::string head = prefix + ": frame ";
    for (const std::string& line : lines) {
        if (!line.starts_with(head)) continue;
        std::size_t end = 0;
        const int frame = std::stoi(line.substr(head.size()), &end);
        events.push_back({frame, line.substr(head.size() + end + 1)});
    }
    return events;
}

std::optional<Event> First(const std::vector<Event>& events, const std::string& what, int from = 0) {
    for (const Event& event : events)
        if (event.frame >= from && event.what.starts_with(what)) return event;
    return std::nullopt;
}

TEST(EditionEntryScenes, TheChinaLoginGoesOnOneAndAHalfSecondsAfterTheLibrarysSuccess) {
    // 1.5 s at 60 frames a second after the answer reached the main thread. The library answers from its
    // own thread, which the host does not wait for: the answer comes in a few frames after the press.
    constexpr int kDelayFrames = 90;
    constexpr int kAnswerFrames = 30;
    struct Case {
        std::optional<TextLanguage> language;
        std::vector<std::string> scenesAfterLogin;
    };
    const Case cases[] = {
        {TextLanguage::ChineseSimplified, {"scenes/ChinaStar.json"}},
        {std::nullopt, {"scenes/Loading.json", "scenes/Sample.json (level L1, scene 0, checkpoint 1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language ? std::string(ToString(*c.language)) : "the device's language");
        const std::vector<std::string> lines =
            RunHostFrom("ChinaLogin", 560, true, "ChinaLogin.json", c.language);
        const std::vector<Event> road = Events(lines, "road");
        const std::optional<Event> login = First(road, "scene scenes/ChinaLogin.json");
        ASSERT_TRUE(login) << ::testing::PrintToString(lines);
        // Both apps are on the simulated device: both login buttons show, and the script's tap on the
        // Mirelo button sends a Mirelo login.
        const std::vector<Event> china = Events(lines, "china");
        EXPECT_TRUE(First(china, "IsPlatformInstalled(2)", login->frame));
        const std::optional<Event> press = First(china, "Login(1)", login->frame);
        ASSERT_TRUE(press) << ::testing::PrintToString(lines);
        EXPECT_FALSE(First(china, "QrCodeLogin"));
        std::vector<Event> after;
        for (const Event& event : road)
            if (event.frame > press->frame) after.push_back(event);
        ASSERT_EQ(after.size(), c.scenesAfterLogin.size()) << ::testing::PrintToString(lines);
        EXPECT_GE(after[0].frame, press->frame + kDelayFrames);
        EXPECT_LE(after[0].frame, press->frame + kDelayFrames + kAnswerFrames);
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].what, "scene " + c.scenesAfterLogin[i]);
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("error"), std::string::npos) << line;
            EXPECT_EQ(line.find("standin-"), std::string::npos) << line;  // the login's ids and tokens
        }
    }
}

TEST(EditionEntryScenes, TheArcadeIntroPlaysThePortraitVideoToItsEndThenLoadsTheFirstScene) {
    // The default 1080 x 1920 screen: 16:9 standing up. The placeholder is 3 s long.
    const std::vector<std::string> lines = RunHostFrom("ArcadeIntro", 600, false, "");
    const std::vector<Event> video = Events(lines, "video");
    const std::string file = "Lumora/16x9/16x9_Portrait.mp4";
    const std::optional<Event> play = First(video, "play " + file);
    const std::optional<Event> end = First(video, "end " + file);
    ASSERT_TRUE(play && end) << ::testing::PrintToString(lines);
    EXPECT_TRUE(First(video, "prepared " + file + " 3"));
    EXPECT_NEAR(end->frame - play->frame, 180, 1);
    // No key was pressed: nothing paused or skipped it.
    EXPECT_FALSE(First(video, "pause"));

    const std::vector<Event> road = Events(lines, "road");
    std::vector<std::string> after;
    for (const Event& event : road)
        if (event.frame >= end->frame) after.push_back(event.what);
    const std::vector<std::string> expected{"scene scenes/Loading.json",
                                            "scene scenes/Sample.json (level L1, scene 0, checkpoint 1)"};
    EXPECT_EQ(after, expected) << ::testing::PrintToString(lines);
}

}  // namespace
