// The loading scene on the cloud adapters' simulated back end: when it lets the next scene in, whether
// it fetches, loads and merges the cloud copy on the way, and its start step.

#include "game/flow/boot/loading_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/flow/saves/tests/cloud_saves_fixture.h"
#include "game/front-end/widgets/text_fader.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

namespace {

using namespace saves;

// A power of two is exact in a float, so adding it up gives no rounding error and times can be
// compared with plain equality: 64 frames are exactly 1 s, 320 exactly 5 s.
constexpr float kFrame = 1.0f / 64.0f;
constexpr const char* kFrontEnd = "s/FrontEnd.json";
constexpr const char* kLevel = "s/L2a.json";

/// A loading scene over the booted adapters, with scenes served empty; the device has L1 completed and
/// the cloud copy L1 and L2.
struct Loading : CloudSaves {
    std::vector<std::string> built;
    // This and the next two pointers are null until Open spawns the loading scene's objects.
    LoadingScene* loading = nullptr;
    engine::Camera* camera = nullptr;
    TextFader* fader = nullptr;

    Loading() {
        engine::Time::SetFrameTime(kFrame);
        // The services sit on this object, which has to outlive the single-scene load that the
        // tests let through.
        engine::GameObject::DontDestroyOnLoad(global);
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});
        // L2 is left out on the device and put only in the cloud copy below, so its presence in
        // the progress later is proof of a merge.
        progress->completedLevels = {"L1"};
        progress->unlockedLevels = {"L1"};
        progress->SavePlayerProgress(false);
        SetCloudCopy(R"({"completedLevels":["L1","L2"],"unlockedLevels":["L1","L2"]})");
        // The level scene's flow service had its first frame (which resets the loading statics) before
        // the loading scene opens.
        world.Step();
    }
    ~Loading() { engine::SceneManager::SetSceneSource({}); }

    /// The scene "Loading" with its camera and faded text (a quarter second of fade).
    void Open(const char* next) {
        // Set after the constructor's frame, which resets the loading statics; set any earlier,
        // the path would be lost.
        LoadingScene::nextSceneToLoad = next;
        camera = world.Spawn<engine::Camera>("Camera");
        auto* text = world.Spawn<engine::Text>("LoadingText");
        fader = text->gameObject()->AddComponent<TextFader>();
        fader->fadeTime = 0.25f;
        loading = world.Spawn<LoadingScene>("Loading");
        // The references are filled in before the caller steps the world, so the component's first
        // frame already finds them.
        loading->levelMap = map;
        loading->mainCamera = camera;
        loading->loadingText = text;
    }
    bool HasL2() const {
        return std::find(progress->completedLevels.begin(), progress->completedLevels.end(), "L2") !=
               progress->completedLevels.end();
    }
};

// Runs each row until the scene is let in and counts the frames of the Loading state. The count
// shows which limit decided: the one-second minimum, the end of the busy record, or the cap on
// waiting for it.
TEST(LoadingScene, LetsTheNextSceneInAfterTheMinimumWaitAndOnTheWayIntoTheFrontEndAfterTheCloudMerge) {
    enum class Fetch { Answered, NeverReports };
    struct Row {
        const char* name;
        const char* next;
        bool signedIn;
        bool ignoreCloud;
        Fetch fetch;
        float busyFor;  // seconds of background load during which the cloud record is held busy
        bool fetchAsked;
        bool loadedFromCloud;
        int switchFrame;  // frames of the Loading state, the one that entered it not counted
        bool merged;      // the cloud's L2 is in the progress when the scene is let in
    };
    // At 1/64 s a frame the minimum wait is 64 frames, a record busy for 2 s gives 128, and one
    // busy for 10 s is cut off at 5 s, or 320 frames, before any merge. The background load is
    // ready after 26 frames, so it never decides the count.
    const Row rows[] = {
        {"level, signed out", kLevel, false, false, Fetch::Answered, 0, false, false, 64, false},
        {"level, signed in: the load does nothing", kLevel, true, false, Fetch::Answered, 0, true, true, 64,
         false},
        {"front end, signed in", kFrontEnd, true, false, Fetch::Answered, 0, true, true, 64, true},
        {"front end by name", "FrontEnd", true, false, Fetch::Answered, 0, true, true, 64, true},
        {"front end, record busy 2 s", kFrontEnd, true, false, Fetch::Answered, 2, true, true, 128, true},
        {"front end, record busy 10 s: 5 s cap", kFrontEnd, true, false, Fetch::Answered, 10, true, true, 320,
         false},
        {"front end, signed out", kFrontEnd, false, false, Fetch::Answered, 0, false, false, 64, false},
        {"front end, cloud ignored", kFrontEnd, true, true, Fetch::Answered, 0, false, false, 64, false},
        {"front end, fetch never reports", kFrontEnd, true, false, Fetch::NeverReports, 0, true, false, 64,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Loading w;
        // Answers then have to be given by the test, and this one gives none, so the fetch stays
        // open throughout.
        if (row.fetch == Fetch::NeverReports) w.AnswerByHand();
        TavikCommon::PlenvoGames::PlenvoProfileHandler::SetAuthenticated(row.signedIn);
        // Has to follow the fixture's constructor, whose frame resets the loading statics and
        // would wipe this value.
        LoadingScene::ignoreCloudSaving = row.ignoreCloud;
        // Ready at 0.40625 s of background load.
        engine::SceneManager::SetAsyncLoadFrames(26);
        w.Open(row.next);
        w.world.Step();
        // One frame is enough: the fetch is asked for at the start, while the text is still
        // fading, and not when the background load begins.
        EXPECT_EQ(w.storage().IsFetching(), row.fetchAsked);
        // The fade takes 0.25 s, 16 frames, so 100 is ample; the bound makes a scene stuck in an
        // earlier state fail at the assertion instead of hanging.
        int guard = 0;
        while (w.loading->state() != LoadingScene::LoadingSceneState::Loading && ++guard < 100)
            w.world.Step();
        ASSERT_EQ(w.loading->state(), LoadingScene::LoadingSceneState::Loading);
        const auto load = w.loading->loadOperation();
        ASSERT_NE(load, nullptr);
        int frames = 0;
        while (!w.loading->hasSwitchedToNextScene() && frames < 1000) {
            // Uses the time of the frame about to run. For 2 s, frame 127 is at 1.984 s and still
            // busy, frame 128 is at exactly 2 s and free, hence the expected 128. The record is
            // left alone until the cloud load has been started.
            if (row.busyFor > 0 && w.loading->hasLoadedFromCloud())
                w.record().isBusy = (frames + 1) * kFrame < row.busyFor;
            w.world.Step();
            ++frames;
            if (!w.loading->hasSwitchedToNextScene()) {
                // Checked in each waiting frame: the scene must be held back, and the ignore flag
                // must keep its value until the switch.
                EXPECT_FALSE(load->allowSceneActivation);
                EXPECT_EQ(LoadingScene::ignoreCloudSaving, row.ignoreCloud);
            }
        }
        EXPECT_EQ(frames, row.switchFrame);
        // Exact equality is sound here only because the frame time is a binary fraction.
        EXPECT_EQ(w.loading->elapsedWaitTime(), row.switchFrame * kFrame);
        EXPECT_TRUE(load->allowSceneActivation);
        EXPECT_FALSE(LoadingScene::ignoreCloudSaving) << "cleared as the scene is let in";
        EXPECT_EQ(w.loading->hasLoadedFromCloud(), row.loadedFromCloud);
        EXPECT_EQ(w.HasL2(), row.merged);
        // Letting the scene in only permits the activation; the engine completes it in the frames
        // that follow.
        w.world.Step(2);
        EXPECT_TRUE(load->isDone());
    }
}

// Runs the first frame with and without text and compares the state reached, then takes one more
// frame to see whether the load has been made.
TEST(LoadingScene, StartStepReleasesAssetsColoursTheCameraAndFadesTheTextOrLoadsAtOnce) {
    for (const bool text : {true, false}) {
        SCOPED_TRACE(text ? "text on" : "text off");
        Loading w;
        LoadingScene::textEnabled = text;
        LoadingScene::cameraColor = engine::Color(0.25f, 0.5f, 0.75f, 1.0f);
        // The counter runs on across worlds, so only its growth from this point is compared.
        const int unloads = engine::SceneManager::unloadUnusedAssetsCount();
        w.Open(kLevel);
        w.world.Step();
        EXPECT_EQ(engine::SceneManager::unloadUnusedAssetsCount() - unloads, 1);
        EXPECT_EQ(w.camera->backgroundColor, LoadingScene::cameraColor);
        EXPECT_EQ(w.fader->fading, text);
        EXPECT_EQ(w.loading->state(), text ? LoadingScene::LoadingSceneState::TextFadingIn
                                           : LoadingScene::LoadingSceneState::DirectLoad);
        // In both modes the first frame only picks the state; no background operation exists yet.
        EXPECT_EQ(w.loading->loadOperation(), nullptr);
        w.world.Step();
        // With the text off the second frame has already built the level, while with it on the
        // 16-frame fade is still running and nothing is built.
        EXPECT_EQ(w.built, text ? std::vector<std::string>{} : std::vector<std::string>{kLevel});
    }
}

// Calls the two questions directly without stepping a frame. They read the static next scene at
// the time of the call, so one component serves all rows.
TEST(LoadingScene, TheNextSceneIsTheFrontEndByNameOrPathButNeverByTheEmptyText) {
    const struct {
        const char* next;
        bool frontEnd;
    } rows[] = {{kFrontEnd, true}, {"FrontEnd", true}, {kLevel, false}, {"", false}};
    Loading w;
    TavikCommon::PlenvoGames::PlenvoProfileHandler::SetAuthenticated(true);
    w.Open(kFrontEnd);
    // Held busy for all rows, so a false answer from IsCloudBusy can only come from where the
    // player is going.
    w.record().isBusy = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.next);
        LoadingScene::nextSceneToLoad = row.next;
        EXPECT_EQ(w.loading->IsNextSceneLevelSelect(), row.frontEnd);
        EXPECT_EQ(w.loading->IsCloudBusy(), row.frontEnd) << "busy counts only on the way to the front end";
    }
}

}  // namespace
