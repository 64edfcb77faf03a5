// The intro video: the file for the screen's shape and orientation, the fallback by height, skipping only
// after one full viewing and 20 % of the length, and completion (also when no video can be played).

#include "tavik-common/lumora-video/lumora_video.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_device.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/player_prefs.h"
#include "platform/video/video_player.h"
#include "testkit/test_world.h"

namespace {

using platform::video::VideoPlayer;
using platform::video::VideoScript;
using TavikCommon::LumoraVideo;

// The members build on each other in declaration order: world comes first because the assets
// folder and the object are taken from it, and the components are added to that object. One world
// step is 0.25 s of video time.
struct IntroScene {
    testkit::TestWorld world{0.25f};
    std::string assets = (world.dataFolder() / "streaming").string();
    engine::GameObject* object = world.Create("Intro");
    VideoPlayer* player = object->AddComponent<VideoPlayer>();
    LumoraVideo* video = object->AddComponent<LumoraVideo>();
    int completions = 0;

    explicit IntroScene(int width = 1080, int height = 1920) {
        engine::Application::SetStreamingAssetsPath(assets);
        engine::Screen::SetSize(width, height);
        video->_videoPlayer = engine::Ref<VideoPlayer>(player);
        video->OnVideoCompleted.Add([this] { ++completions; });
        // All five stems get both orientations, so StartVideo finds the exact file unless a test
        // deletes it first.
        for (std::string_view stem : LumoraVideo::assetNames)
            for (const char* orientation : {"Portrait", "Landscape"})
                AddVideo(std::string(stem), std::string(stem) + "_" + orientation);
    }
    void AddVideo(const std::string& stem, const std::string& name, double length = 1.0) {
        const std::string folder = assets + "/Lumora/" + stem;
        engine::File::CreateDirectory(folder);
        // The file is a short JSON text rather than a real video; a length of 1.0 is written as
        // {"length": 1.000000}.
        engine::File::WriteAllText(folder + "/" + name + ".mp4",
                                   "{\"length\": " + std::to_string(length) + "}");
    }
    std::string Relative(const std::string& file) const {
        // An empty path stays empty, so a video that was not chosen shows up as "" in a
        // comparison. The rest is pure text work and needs no file on disk.
        return file.empty() ? file : std::filesystem::path(file).lexically_relative(assets).string();
    }
    // The key is down for exactly one step and released afterwards, so the next call counts as a
    // new press.
    void PressAnyKey() {
        engine::Input::Device().PressKey(engine::KeyCode::Space);
        world.Step();
        engine::Input::Device().ReleaseKey(engine::KeyCode::Space);
    }
};

TEST(LumoraVideoTest, PlaysTheFileForTheScreensShapeAndOrientation) {
    struct Case {
        int width, height;
        const char* file;
    };
    const Case cases[] = {
        {1080, 2340, "Lumora/19.5x9/19.5x9_Portrait.mp4"},
        {2048, 1536, "Lumora/4x3/4x3_Landscape.mp4"},
        {1200, 1800, "Lumora/4.3x3/4.3x3_Portrait.mp4"},  // 1.5 is nearer 4.3/3 than 16/10
        {1920, 1080, "Lumora/16x9/16x9_Landscape.mp4"},
        {1000, 1000, "Lumora/4x3/4x3_Landscape.mp4"},  // square: not taller than wide
        {1280, 800, "Lumora/16x10/16x10_Landscape.mp4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh scene for each case, since the screen size is set in its constructor and the
        // files are written anew.
        IntroScene s(c.width, c.height);
        s.video->StartVideo();
        EXPECT_EQ(s.Relative(s.video->chosenFile()), c.file);
        // The player must have been given the same path that chosenFile reports.
        EXPECT_EQ(s.player->url, s.video->chosenFile());
    }
}

TEST(LumoraVideoTest, AnExactTieGoesToTheLaterRatio) {
    const auto& r = LumoraVideo::ratios;
    int ties = 0;
    for (int later = 1; later < static_cast<int>(r.size()); ++later) {
        for (int earlier = 0; earlier < later; ++earlier) {
            // The midpoint is rounded to single precision, so its two distances can differ
            // slightly; such pairs are no real tie and are left out by the comparison below.
            const float middle = (r[earlier] + r[later]) / 2.0f;
            const float distance = std::fabs(r[later] - middle);
            if (std::fabs(r[earlier] - middle) != distance) continue;
            bool nearer = false;  // a third ratio nearer the middle decides on its own
            // Between 16/9 and 4/3 the middle is about 1.556, each end 0.222 away, but 16/10 is
            // only 0.044 away and would win, so that pair says nothing about ties.
            for (float other : r) nearer |= std::fabs(other - middle) < distance;
            if (nearer) continue;
            ++ties;
            EXPECT_EQ(LumoraVideo::NearestRatioIndex(middle), later) << earlier << " " << later;
        }
    }
    // Guards against a pass in which every pair was left out and nothing was checked.
    EXPECT_GT(ties, 0);
}

// In the third case the sorted names end in "Portrait", "big" and 4000: two are not numbers and
// the last exceeds 1920, so the first name stays. In the fourth, 3000 is too tall as well, but it
// is the only portrait file.
TEST(LumoraVideoTest, FallsBackToTheLastFileByTextOrderThatFitsTheScreensHeight) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        const char* chosen;
    };
    const Case cases[] = {
        {"both fit: the later in text order", {"x_Portrait_1080", "x_Portrait_720"}, "x_Portrait_720"},
        {"case ignored, too tall skipped", {"x_portrait_500", "x_PORTRAIT_2000"}, "x_portrait_500"},
        {"none fits: the first name", {"b_Portrait_big", "a_Portrait", "c_Portrait_4000"}, "a_Portrait"},
        {"other orientation ignored", {"a_Landscape_100", "b_Portrait_3000"}, "b_Portrait_3000"},
        {"no file of the orientation", {"a_Landscape_100"}, ""},
        {"empty folder", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntroScene s(1080, 1920);
        // A folder of its own, because the scene has already filled those of the known stems.
        const std::string folder = s.assets + "/Lumora/test";
        engine::File::CreateDirectory(folder);
        for (const std::string& file : c.files) s.AddVideo("test", file);
        EXPECT_EQ(s.video->GetBestAssetFromPath(folder, "Portrait"), c.chosen);
    }
}

TEST(LumoraVideoTest, WithoutTheExactFileTheBestOfTheStemFolderPlays) {
    IntroScene s(1080, 1920);
    // 1080 by 1920 selects the 16x9 stem; with its exact portrait file gone, the folder has to be
    // searched. Both new files fit the height, and "720" sorts after "1080".
    engine::File::Delete(s.assets + "/Lumora/16x9/16x9_Portrait.mp4");
    s.AddVideo("16x9", "16x9_Portrait_720");
    s.AddVideo("16x9", "16x9_Portrait_1080");
    s.video->StartVideo();
    EXPECT_EQ(s.Relative(s.video->chosenFile()), "Lumora/16x9/16x9_Portrait_720.mp4");
}

TEST(LumoraVideoTest, WithNoVideoForTheOrientationItCompletesAfterOneErrorLine) {
    IntroScene s(1080, 1920);
    // Deleted and made again, so the folder exists but holds neither orientation.
    engine::File::DeleteDirectory(s.assets + "/Lumora/16x9");
    engine::File::CreateDirectory(s.assets + "/Lumora/16x9");
    s.world.log().ExpectError("LumoraVideo: no Portrait video in");
    s.video->StartVideo();
    // Completion without a file waits one frame inside the coroutine, hence more than a single
    // step.
    s.world.Step(2);
    EXPECT_TRUE(s.video->Complete);
    EXPECT_EQ(s.completions, 1);
    EXPECT_FALSE(s.object->activeSelf());
    // The missing file is reported where it is chosen; the coroutine must not add a second line
    // for it.
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error), 1);
}

TEST(LumoraVideoTest, AFailedPrepareCompletesTheIntro) {
    IntroScene s;
    // Preparing takes two frames and then fails, so the three steps below cover the whole wait.
    VideoPlayer::SetScript(VideoScript{.prepareFrames = 2, .failPrepare = true, .length = std::nullopt});
    // Two lines are expected: one from the player and one from the intro's own error handler.
    s.world.log().ExpectError("VideoPlayer: cannot prepare");
    s.world.log().ExpectError("LumoraVideo: the intro could not be prepared");
    s.video->StartVideo();
    s.world.Step(3);
    EXPECT_TRUE(s.video->Complete);
    EXPECT_EQ(s.completions, 1);
    // Only reaching the end stores the key, so a failed intro still counts as unseen.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LumoraVideo::WATCH_VIDEO_ONCE_KEY));
}

TEST(LumoraVideoTest, TheFirstViewingCannotBeSkippedAndItsEndIsStored) {
    IntroScene s;
    VideoPlayer::SetScript(VideoScript{.prepareFrames = 1, .failPrepare = false, .length = 1.0});
    s.video->_playOnStart = true;
    s.world.Step();  // start step: prepare
    // Four presses at 0.25 s each go well beyond a fifth of the 1 s video, and still none may skip
    // it.
    for (int frame = 0; frame < 4 && !s.video->Complete; ++frame) {
        s.PressAnyKey();
        EXPECT_FALSE(s.video->canSkip());
    }
    EXPECT_EQ(s.completions, 0);
    // Bounded, so a video that never ends fails the assertion below instead of hanging the test.
    for (int frame = 0; frame < 4 && !s.video->Complete; ++frame) s.world.Step();
    ASSERT_TRUE(s.video->Complete);
    EXPECT_EQ(s.completions, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LumoraVideo::WATCH_VIDEO_ONCE_KEY), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());  // flushed
    // Completion has to take its handler off the player again.
    EXPECT_EQ(s.player->loopPointReached.Size(), 0u);
    EXPECT_FALSE(s.object->activeSelf());
}

TEST(LumoraVideoTest, AWatchedIntroSkipsOnlyAfterAFifthOfItsLengthWithoutWritingThePreference) {
    IntroScene s;
    // 7 is a value the component never writes: it shows that presence alone allows skipping, and
    // it would turn into 1 if a skip were treated as a full viewing. Saving here makes the later
    // check for unsaved changes meaningful.
    engine::PlayerPrefs::SetInt(LumoraVideo::WATCH_VIDEO_ONCE_KEY, 7);
    engine::PlayerPrefs::Save();
    VideoPlayer::SetScript(VideoScript{.prepareFrames = 1, .failPrepare = false, .length = 2.0});
    s.video->StartVideo();
    s.world.Step();   // prepared and playing
    s.PressAnyKey();  // 0.25 s of 2 s: too early
    EXPECT_FALSE(s.video->Complete);
    // 0.25 / 2 is 0.125, below the mark of 0.2; 0.5 / 2 is 0.25 and passes it.
    s.world.Step();  // 0.5 s
    EXPECT_TRUE(s.video->canSkip());
    s.PressAnyKey();
    EXPECT_TRUE(s.video->Complete);
    EXPECT_EQ(s.completions, 1);
    EXPECT_FALSE(s.player->isPlaying());
    // The pause is the last call the player received, so nothing restarted it after the skip.
    EXPECT_EQ(VideoPlayer::Calls().back(), "pause " + s.player->url);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LumoraVideo::WATCH_VIDEO_ONCE_KEY), 7);
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(s.player->loopPointReached.Size(), 0u);
}

}  // namespace
