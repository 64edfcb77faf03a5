// The sample game's road as ./run.sh plays it: two starts of the game over one data folder. The first
// boots, signs in, plays the sample level with its script, returns to the front end through the loading
// scene, plays the one-scene level, starts the three-scene level and leaves the app in its second scene;
// the second boots, finds the first two levels completed, resumes the three-scene level at its second
// scene and completes it. Every level opens with its title card and its last scene closes with its end
// card, each continued by a tap of the start's script on the card's button. A run started at the front
// end (no boot) plays the main levels from there as well, and ends once every one is complete.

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
#include "engine/io/path.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

/// One start of the game from the boot scene (or the given scene) over the data folder, in a world of its
/// own as a process of its own would have; the report's "road:" lines, its "analytics:" lines as
/// "analytics: <call>", its "card:" lines and its "frames:" line as they are. With `calls`, the analytics
/// calls whole, timings included, go there too; with `attribution`, the closing attribution line.
std::vector<std::string> RunRoad(const std::string& data, const std::string& input,
                                 const std::string& inputScene, const std::string& quitIn, int frames,
                                 const std::string& scene = "", std::vector<std::string>* calls = nullptr,
                                 std::string* attribution = nullptr) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.content = ContentFolder();
    options.scene = scene;
    options.data = data;
    options.serviceData = data + "-service";
    if (!input.empty()) {
        options.input = engine::Path::Combine(options.content, input);
        options.inputScene = inputScene;
    }
    options.quitInScene = quitIn;
    options.frames = frames;
    const hosttest::HostRun run = hosttest::RunHostForReport(options);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> lines;
    for (const std::string& line : run.lines) {
        if (line.starts_with("road: ")) lines.push_back(line.substr(6));
        if (line.starts_with("card: ") || line.starts_with("frames: ")) lines.push_back(line);
        if (attribution != nullptr && line.starts_with("attribution: ")) *attribution = line;
        // "analytics: frame N <call>": the call, without the level-complete event's timings.
        if (line.starts_with("analytics: frame ")) {
            std::string call = line.substr(line.find(' ', 17) + 1);
            if (calls != nullptr) calls->push_back(call);
            call = call.substr(0, call.find(" rawTimeMins="));
            lines.push_back("analytics: " + call);
        }
    }
    return lines;
}

/// The analytics calls of the road's lines, in order.
std::vector<std::string> Analytics(const std::vector<std::string>& road) {
    std::vector<std::string> calls;
    for (const std::string& line : road)
        if (line.starts_with("analytics: ")) calls.push_back(line.substr(11));
    return calls;
}

/// The card events of the road's lines, each with the scene it came in ("title card starts in
/// scenes/X"), and the frames from each event to the next.
struct CardEvents {
    std::vector<std::string> events;
    std::vector<int> gaps;
};
CardEvents Cards(const std::vector<std::string>& road) {
    CardEvents cards;
    std::string scene;
    int last = -1;
    for (const std::string& line : road) {
        if (const std::size_t at = line.find(" scene ");
            line.starts_with("frame ") && at != std::string::npos)
            scene = line.substr(at + 7, line.find(' ', at + 7) - at - 7);
        if (!line.starts_with("card: frame ")) continue;
        const std::size_t textAt = line.find(' ', 12);
        const int frame = std::stoi(line.substr(12, textAt - 12));
        cards.events.push_back(line.substr(textAt + 1) + " in " + scene);
        if (last >= 0) cards.gaps.push_back(frame - last);
        last = frame;
    }
    return cards;
}

/// The scene parts of the road's scene lines ("frame N scene X..." gives "X..."), in order.
std::vector<std::string> Scenes(const std::vector<std::string>& road) {
    std::vector<std::string> scenes;
    for (const std::string& line : road)
        if (const std::size_t at = line.find(" scene ");
            line.starts_with("frame ") && at != std::string::npos)
            scenes.push_back(line.substr(at + 7));
    return scenes;
}

TEST(SampleRoad, TwoStartsOverOneDataFolderPlayThenResumeTheThreeSceneLevel) {
    const hosttest::ScratchDataFolder data("road");

    std::string attribution;
    const std::vector<std::string> first = RunRoad(data.string(), "input/SampleRoad.json", "Sample",
                                                   "ThreeScenesB", 4000, "", nullptr, &attribution);
    EXPECT_EQ(Scenes(first), (std::vector<std::string>{
                                 "scenes/Boot.json",
                                 "scenes/PlenvoLogin.json",
                                 "scenes/Loading.json",
                                 "scenes/Sample.json (level L1, scene 0, checkpoint 1)",
                                 "scenes/Loading.json",
                                 "scenes/FrontEnd.json",
                                 "scenes/Loading.json",
                                 "scenes/Road/OneScene.json (level L2, scene 0, checkpoint 1)",
                                 "scenes/Loading.json",
                                 "scenes/FrontEnd.json",
                                 "scenes/Loading.json",
                                 "scenes/Road/ThreeScenesA.json (level L3, scene 0, checkpoint 1)",
                                 "scenes/Loading.json",
                                 "scenes/Road/ThreeScenesB.json (level L3, scene 1, checkpoint 2)",
                             }))
        << ::testing::PrintToString(first);
    // Attribution starts only on Android; the desktop's report says so once, at the end.
    EXPECT_EQ(attribution, "attribution: not started on the desktop");
    // The sample level opens with its title card and closes with its end card, each continued by the
    // script's tap on its button: the title's continue is taken once the button fades in, the level's
    // input returns a little over 2 s later; the end card takes a continue once its button is shown, and
    // the scene ends a little over 1.75 s after it. The title's continue plays the post-title logic: the
    // story's button, then its page, shown in full a second later and continued by the script's tap.
    // Between the story and the end card the walkers leave through the exit, the mandala it shows is
    // drawn, and the back of its preview ends the level.
    // The one-scene level and the three-scene level have the same cards without a story; the three-scene
    // level is left before its last scene, so the run has no end card of it.
    const CardEvents cards = Cards(first);
    EXPECT_EQ(cards.events, (std::vector<std::string>{
                                "title card starts in scenes/Sample.json",
                                "title card continue accepted in scenes/Sample.json",
                                "story page shown: StorySample in scenes/Sample.json",
                                "title card ends in scenes/Sample.json",
                                "story page continue accepted in scenes/Sample.json",
                                "end card starts in scenes/Sample.json",
                                "end card continue accepted in scenes/Sample.json",
                                "end card ends in scenes/Sample.json",
                                "title card starts in scenes/Road/OneScene.json",
                                "title card continue accepted in scenes/Road/OneScene.json",
                                "title card ends in scenes/Road/OneScene.json",
                                "end card starts in scenes/Road/OneScene.json",
                                "end card continue accepted in scenes/Road/OneScene.json",
                                "end card ends in scenes/Road/OneScene.json",
                                "title card starts in scenes/Road/ThreeScenesA.json",
                                "title card continue accepted in scenes/Road/ThreeScenesA.json",
                                "title card ends in scenes/Road/ThreeScenesA.json",
                            }))
        << ::testing::PrintToString(first);
    // At 60 frames a second, within a frame: the clock's float sums drift with the level's start frame.
    // A road level plays its 90 frames once its title card has gone, then its end card starts.
    const std::vector<int> gaps{112, 92, 32, 6, 1270, 185, 107, 215, 112, 125, 89, 187, 108, 215, 112, 125};
    ASSERT_EQ(cards.gaps.size(), gaps.size());
    for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(cards.gaps[i], gaps[i], 1) << "gap " << i;
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[first.size() - 4], "focus lost and quit in scenes/Road/ThreeScenesB.json");
    EXPECT_EQ(first[first.size() - 3], "progress file CloudSave/Default/SaveSlot1_1.sav") << "slot 0";
    EXPECT_EQ(first[first.size() - 2], "levels completed: L1 L2");
    EXPECT_EQ(first.back(), "level L3 in progress at scene 1, checkpoint 2");
    // After the launcher's splash and sign-in, the profile handler reads the player (the desktop's no-op
    // profile, "0") and its listener starts the analytics session for it; the sample level's exit
    // trigger, which its analytics map names, reports its chunk as it fires, the mandala's preview opens
    // photo mode's screenshot view from the level-complete screen, and each level completed reports
    // itself.
    EXPECT_EQ(Analytics(first),
              (std::vector<std::string>{
                  "setExternalUserId 0", "initialize", "initialized", "startDataCollection",
                  "recordEvent chunkComplete levelName=L1 chunkName=L1_Exit",
                  "recordEvent screenShotModeEnabled levelName=L1 chunkName=L1_Chunk2 sceneName=Sample "
                  "cameraTargetName=DefaultCameraTarget imageSource=MandalaView",
                  "recordEvent levelComplete levelName=L1", "recordEvent levelComplete levelName=L2"}));

    const std::vector<std::string> second =
        RunRoad(data.string(), "input/SampleRoadResume.json", "ThreeScenesB", "", 1200);
    EXPECT_EQ(Scenes(second), (std::vector<std::string>{
                                  "scenes/Boot.json",
                                  "scenes/PlenvoLogin.json",
                                  "scenes/Loading.json",
                                  "scenes/FrontEnd.json",
                                  "scenes/Loading.json",
                                  "scenes/Road/ThreeScenesB.json (level L3, scene 1, checkpoint 2)",
                                  "scenes/Loading.json",
                                  "scenes/Road/ThreeScenesC.json (level L3, scene 2, checkpoint 3)",
                                  "scenes/Loading.json",
                                  "scenes/FrontEnd.json",
                              }))
        << ::testing::PrintToString(second);
    // The resumed level opens with its title card in the scene it resumes at; its next scene plays
    // without one, and its last closes with the end card.
    const CardEvents resumed = Cards(second);
    EXPECT_EQ(resumed.events, (std::vector<std::string>{
                                  "title card starts in scenes/Road/ThreeScenesB.json",
                                  "title card continue accepted in scenes/Road/ThreeScenesB.json",
                                  "title card ends in scenes/Road/ThreeScenesB.json",
                                  "end card starts in scenes/Road/ThreeScenesC.json",
                                  "end card continue accepted in scenes/Road/ThreeScenesC.json",
                                  "end card ends in scenes/Road/ThreeScenesC.json",
                              }))
        << ::testing::PrintToString(second);
    const std::vector<int> resumedGaps{112, 125, 180, 187, 108};
    ASSERT_EQ(resumed.gaps.size(), resumedGaps.size());
    for (std::size_t i = 0; i < resumedGaps.size(); ++i)
        EXPECT_NEAR(resumed.gaps[i], resumedGaps[i], 1) << "resumed gap " << i;
    EXPECT_EQ(second.back(), "levels completed: L1 L2 L3");
    const std::vector<std::string> calls = Analytics(second);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "recordEvent levelComplete levelName=L3");
}

TEST(SampleRoad, ARunStartedAtTheFrontEndPlaysEveryMainLevelThenEnds) {
    const hosttest::ScratchDataFolder data("front-end-road");

    // The front end keeps its level map though the run starts past boot: its stand-in starts each level
    // in turn, each comes back to it, and with all three complete the run ends well before its frames.
    std::vector<std::string> calls;
    const std::vector<std::string> road =
        RunRoad(data.string(), "input/SampleRoad.json", "Sample", "", 8000, "FrontEnd", &calls);
    EXPECT_EQ(Scenes(road), (std::vector<std::string>{
                                "scenes/FrontEnd.json",
                                "scenes/Loading.json",
                                "scenes/Sample.json (level L1, scene 0, checkpoint 1)",
                                "scenes/Loading.json",
                                "scenes/FrontEnd.json",
                                "scenes/Loading.json",
                                "scenes/Road/OneScene.json (level L2, scene 0, checkpoint 1)",
                                "scenes/Loading.json",
                                "scenes/FrontEnd.json",
                                "scenes/Loading.json",
                                "scenes/Road/ThreeScenesA.json (level L3, scene 0, checkpoint 1)",
                                "scenes/Loading.json",
                                "scenes/Road/ThreeScenesB.json (level L3, scene 1, checkpoint 2)",
                                "scenes/Loading.json",
                                "scenes/Road/ThreeScenesC.json (level L3, scene 2, checkpoint 3)",
                                "scenes/Loading.json",
                                "scenes/FrontEnd.json",
                            }))
        << ::testing::PrintToString(road);
    const CardEvents cards = Cards(road);
    ASSERT_FALSE(cards.events.empty()) << ::testing::PrintToString(road);
    EXPECT_EQ(cards.events.back(), "end card ends in scenes/Road/ThreeScenesC.json");
    ASSERT_GE(road.size(), 2u);
    EXPECT_EQ(road.back(), "levels completed: L1 L2 L3");
    int framesRun = 0;
    for (const std::string& line : road)
        if (line.starts_with("frames: ")) framesRun = std::stoi(line.substr(8));
    EXPECT_GT(framesRun, 0);
    EXPECT_LT(framesRun, 8000);
    // Past boot the stand-ins start the analytics session for the device's player, as the launcher's
    // sign-in does (its no-op profile, "0"), so each level completed reports itself as on the boot road.
    EXPECT_EQ(Analytics(road),
              (std::vector<std::string>{
                  "setExternalUserId 0", "initialize", "initialized", "startDataCollection",
                  "recordEvent chunkComplete levelName=L1 chunkName=L1_Exit",
                  "recordEvent screenShotModeEnabled levelName=L1 chunkName=L1_Chunk2 sceneName=Sample "
                  "cameraTargetName=DefaultCameraTarget imageSource=MandalaView",
                  "recordEvent levelComplete levelName=L1", "recordEvent levelComplete levelName=L2",
                  "recordEvent levelComplete levelName=L3"}))
        << ::testing::PrintToString(road);
    // Each completion with every key, the timings as numbers: none was completed before, and the
    // desktop has no headphones and full volume.
    int completions = 0;
    for (const std::string& call : calls) {
        if (!call.starts_with("recordEvent levelComplete ")) continue;
        ++completions;
        float raw = -1.0f;
        int rounded = -1;
        char level[8] = {};
        EXPECT_EQ(
            std::sscanf(call.c_str(), "recordEvent levelComplete levelName=%7s rawTimeMins=%f roundedTime=%d",
                        level, &raw, &rounded),
            3)
            << call;
        EXPECT_GT(raw, 0.0f) << call;
        EXPECT_NEAR(static_cast<float>(rounded), raw, 0.5f) << call;
        EXPECT_TRUE(call.ends_with(" numTimesCompletedBefore=0 headPhonesOn=False audioVolume=1")) << call;
    }
    EXPECT_EQ(completions, 3);
}

}  // namespace
