// The video player stand-in: prepare after the scripted frames, time on unscaled frame time while
// playing, one end-reached event at the length, failed prepares reported, every call kept in order.

#include "platform/video/video_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/file_system.h"
#include "testkit/test_world.h"

namespace {

using platform::video::VideoPlayer;
using platform::video::VideoScript;

// A 0.25 second frame world with one player whose placeholder lasts 1 second, so a full playing
// takes four advancing steps. The world is declared first because the player and the file path are
// initialised from it. Both handlers capture this, so a scene has to stay where it was built.
struct VideoScene {
    testkit::TestWorld world{0.25f};
    VideoPlayer* player = world.Spawn<VideoPlayer>("Intro");
    std::string file = (world.dataFolder() / "intro.mp4").string();
    int ends = 0;
    int errors = 0;

    VideoScene() {
        engine::File::WriteAllText(file, R"({"length": 1.0})");
        player->url = file;
        player->loopPointReached.Add([this](VideoPlayer&) { ++ends; });
        player->errorReceived.Add([this](VideoPlayer&) { ++errors; });
    }
};

TEST(VideoPlayerTest, PreparesAfterTheScriptedFramesPlaysOnUnscaledTimeAndEndsOnce) {
    VideoScene s;
    // No scripted length is given, so the player has to read the 1.0 from the file.
    VideoPlayer::SetScript(VideoScript{.prepareFrames = 2, .failPrepare = false, .length = std::nullopt});
    s.player->Prepare();
    s.world.Step();
    EXPECT_FALSE(s.player->isPrepared());
    s.world.Step();
    ASSERT_TRUE(s.player->isPrepared());
    EXPECT_DOUBLE_EQ(s.player->length(), 1.0);  // read from the placeholder

    engine::Time::SetTimeScale(0.0f);  // a paused game does not hold the video
    s.player->Play();
    // Two steps of 0.25 give 0.5 even at time scale 0; the paused steps that follow add nothing.
    s.world.Step(2);
    EXPECT_DOUBLE_EQ(s.player->time(), 0.5);
    s.player->Pause();
    s.world.Step(3);
    EXPECT_DOUBLE_EQ(s.player->time(), 0.5);
    s.player->Play();
    // Playing resumes from 0.5: this step reaches 0.75, and the next reaches 1.0 and raises the
    // end.
    s.world.Step();
    EXPECT_EQ(s.ends, 0);
    s.world.Step();
    EXPECT_EQ(s.ends, 1);
    EXPECT_FALSE(s.player->isPlaying());
    EXPECT_DOUBLE_EQ(s.player->time(), 1.0);
    s.world.Step(4);
    EXPECT_EQ(s.ends, 1);

    const std::vector<std::string> expected{"prepare " + s.file, "prepared " + s.file + " 1",
                                            "play " + s.file,    "pause " + s.file,
                                            "play " + s.file,    "end " + s.file};
    EXPECT_EQ(VideoPlayer::Calls(), expected);
}

TEST(VideoPlayerTest, PlayBeforePrepareStartsOncePreparedAndAScriptedLengthWins) {
    VideoScene s;
    VideoPlayer::SetScript(VideoScript{.prepareFrames = 1, .failPrepare = false, .length = 0.5});
    // Play starts the preparation itself. The step that completes it leaves the time at 0, so the
    // scripted 0.5 seconds need two more steps.
    s.player->Play();
    s.world.Step();
    EXPECT_TRUE(s.player->isPlaying());
    EXPECT_DOUBLE_EQ(s.player->length(), 0.5);
    s.world.Step(2);
    EXPECT_EQ(s.ends, 1);
}

TEST(VideoPlayerTest, AHandlerMayLeaveTheEventWhileItIsRaised) {
    VideoScene s;
    // Zero prepare frames finish the preparation inside Play, and a single 0.25 step then reaches
    // the end.
    VideoPlayer::SetScript(VideoScript{.prepareFrames = 0, .failPrepare = false, .length = 0.25});
    int calls = 0;
    // Declared before the lambda, which captures it by reference and reads it only when the event
    // is raised, after Add has returned its value.
    engine::CopyOnWriteList<VideoPlayer::EventHandler>::Handle handle = 0;
    handle = s.player->loopPointReached.Add([&](VideoPlayer& p) {
        ++calls;
        p.loopPointReached.Remove(handle);
    });
    s.player->Play();
    s.world.Step();
    s.player->Play();  // from the start again: a second end
    s.world.Step();
    // The handler that removed itself saw the first end only, while the scene's own handler, still
    // in the list, counted both.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.ends, 2);
}

TEST(VideoPlayerTest, AFailedPrepareIsAnErrorLineAndTheErrorEventAndNeverPlays) {
    struct Case {
        const char* name;
        const char* fileText;  ///< nullptr: no file
        bool scriptFails;
    };
    // The first four cases fail in reading the file. The last has a valid file, so only the script
    // can make it fail.
    const Case cases[] = {{"missing file", nullptr, false},
                          {"not a placeholder", "not json", false},
                          {"no length", R"({"size": 3})", false},
                          {"negative length", R"({"length": -1})", false},
                          {"scripted failure", R"({"length": 1})", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoScene s;
        // The scene's constructor wrote a valid placeholder, which has to go before the case sets
        // up its own file or none.
        engine::File::Delete(s.file);
        if (c.fileText) engine::File::WriteAllText(s.file, c.fileText);
        VideoPlayer::SetScript(
            VideoScript{.prepareFrames = 1, .failPrepare = c.scriptFails, .length = std::nullopt});
        // The text stops before the reason, which differs from case to case.
        s.world.log().ExpectError("VideoPlayer: cannot prepare '" + s.file + "'");
        s.player->Play();
        // The first step fails the preparation; the other two show that it is neither retried nor
        // reported again.
        s.world.Step(3);
        EXPECT_FALSE(s.player->isPrepared());
        EXPECT_FALSE(s.player->isPlaying());
        EXPECT_EQ(s.errors, 1);
        EXPECT_EQ(s.ends, 0);
        EXPECT_EQ(VideoPlayer::Calls().back(), "prepare failed " + s.file);
    }
}

}  // namespace
