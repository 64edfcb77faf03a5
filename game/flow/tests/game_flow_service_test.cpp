/*
 * Drives the game flow service through level starts, resumes and a front-end reload in a small
 * world whose scene source builds nothing and only records what it was asked for. A test relabels
 * the active scene or plants saved progress, makes one call, then reads the effects from the
 * progress service, the tracker, the button, the sound log and LoadingScene::nextSceneToLoad.
 * Several of these are statics that outlive a test, so the fixture sets them up on construction
 * and puts them back on destruction.
 */
#include "game/flow/game_flow_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/editions/gamer_profile_button.h"
#include "game/flow/loading_scene.h"
#include "game/flow/tests/progress_fixture.h"
#include "game/foundation/sound/ormel_event_link_fast_forwarder.h"
#include "game/foundation/sound/scene_audio.h"
#include "platform/audio/sound_engine.h"

namespace {

/// The progress fixture's levels (L1; L2 of three scenes; L3; additional X1; front end in no list) in
/// scenes served by the test, with the services a level start needs. Game time moves a minute a frame.
struct Road : progress::World {
    PlayerProgressService* progress = nullptr;
    TimeTracker* tracker = nullptr;
    GamerProfileButton* button = nullptr;
    // Paths the scene source was asked to build, in order; an empty list after a Step shows that
    // no load was carried out.
    std::vector<std::string> built;

    Road() {
        // The tracker counts in minutes, so sixty-second frames turn each Step into a visible
        // whole minute. The maximum delta is raised to match, since a lower limit would cut the
        // frame short.
        engine::Time::SetFrameTime(60.0f);
        engine::Time::SetMaximumDeltaTime(60.0f);
        engine::Time::SetFixedDeltaTime(60.0f);
        SaveFolder();
        platform::audio::SoundEngine::Reset();
        progress = world.Spawn<PlayerProgressService>("GlobalComponents");
        tracker = world.Spawn<TimeTracker>("Tracker");
        button = world.Spawn<GamerProfileButton>("Button");
        // A known event name lets StopEventPosted tell the scene's stop event from other posted
        // sounds.
        world.Spawn<SceneAudio>("SceneAudio")->stopEvent = "stop_scene";
        // The first callback accepts any path, so no scene file is needed; the second notes the
        // path and reports success with the scene left empty.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});
        In("s/FrontEnd.json");
        // The flag starts lowered, so a test that finds it raised knows the call under test did
        // it.
        GameFlowService::ForceStartSequenceOff();
    }
    ~Road() {
        // The source's callback captures this fixture, so it must be dropped before the fixture is
        // gone.
        engine::SceneManager::SetSceneSource({});
        GameFlowService::ForceStartSequence();
        LoadingScene::nextSceneToLoad.clear();
        OrmelEventLinkFastForwarder::shouldFastForward = false;
        platform::audio::SoundEngine::Reset();
    }

    // Relabels the active scene in place. Nothing is loaded, so built stays as it was.
    static void In(const std::string& path) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        scene->path = path;
        scene->name = engine::SceneManager::NameFromPath(path);
    }
    bool StopEventPosted() {
        // The log holds calls since the constructor's Reset, so an earlier test's stop event
        // cannot count.
        for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
            if (call.kind == platform::audio::CallKind::PostEvent && call.name == "stop_scene") return true;
        return false;
    }
};

TEST(GameFlowService, WhereTheActiveSceneStandsInItsLevel) {
    Road r;
    const struct {
        const char* path;
        const char* level;
        // The front end, being in no list, counts as a first scene but not as a last one.
        bool first;
        bool last;
        // Asked about L2 whatever level is active: L2a at index 0 gives 1, while L2c at index 2 of
        // three, and scenes outside L2, give -1.
        int nextInL2;
    } cases[] = {
        {"s/L2a.json", "L2", true, false, 1},  {"s/L2b.json", "L2", false, false, 2},
        {"s/L2c.json", "L2", false, true, -1}, {"s/L1a.json", "L1", true, true, -1},
        {"s/X1a.json", "X1", true, true, -1},  {"s/FrontEnd.json", "FrontEnd", true, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Road::In(c.path);
        EXPECT_EQ(r.flow->GetCurrentLevelName(), c.level)
            << "a scene in no list gives its name, not its path";
        EXPECT_EQ(r.flow->IsFirstSceneInList(), c.first);
        EXPECT_EQ(r.flow->IsLastSceneInList(), c.last);
        EXPECT_EQ(GameFlowService::GetNextSceneIndexInSceneList(r.l2), c.nextInL2);
    }
    EXPECT_EQ(GameFlowService::GetSceneIndexInSceneList(r.l2, "s/L2c.json"), 2);
    EXPECT_EQ(GameFlowService::GetSceneIndexInSceneList(r.l2, "s/L1a.json"), -1);
    EXPECT_EQ(r.flow->GetLevelNameFromScenePath("s/L2b.json"), "L2");
    EXPECT_EQ(r.flow->GetFrontEndScenePath(), "s/FrontEnd.json");
    EXPECT_EQ(r.flow->GetFrontEndSceneName(), "") << "no list holds the front end";
}

TEST(GameFlowService, StartSceneListClosesTheFrontEndsTimeAndOpensTheFirstSceneThroughTheLoadingScene) {
    Road r;
    // Puts three minutes on the clock in the front end, so the start has time to add to the total.
    r.world.Step(3);
    const float totalBefore = r.tracker->SavedTotalGameTimeMins();
    r.flow->StartSceneList(r.l2);

    EXPECT_GT(r.tracker->SavedTotalGameTimeMins(), totalBefore) << "the front end's minutes join the total";
    const LevelProgress* entry = r.progress->GetLevelProgress("L2");
    ASSERT_NE(entry, nullptr);
    // A fresh start records the first scene as index 0 but the first checkpoint as 1.
    EXPECT_EQ(entry->currentSceneIndex, 0);
    EXPECT_EQ(entry->currentCheckpoint, 1);
    EXPECT_TRUE(GameFlowService::shouldPlayStartSequence());
    EXPECT_EQ(r.button->hides(), 1);
    EXPECT_TRUE(r.StopEventPosted());
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L2a.json");
    // The default of -1 tells a stored zero apart from a missing key.
    EXPECT_EQ(r.tracker->timeData.GetFloat("CurrentLevelTimeMins_L2", -1), 0.0f)
        << "the level's count restarts";
    // The load happens on the next frame, and what gets built is the loading scene; L2a still
    // waits in nextSceneToLoad.
    r.world.Step();
    EXPECT_EQ(r.built, std::vector<std::string>{"Loading"});
}

TEST(GameFlowService, ResumeSceneListLoadsTheSavedSceneClampedIntoTheLevel) {
    const struct {
        int savedIndex;
        // L2 has indexes 0 to 2, so a saved 7 falls back to 2, -1 rises to 0, and 1 is used as it
        // stands.
        const char* scene;
    } cases[] = {{7, "s/L2c.json"}, {-1, "s/L2a.json"}, {1, "s/L2b.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savedIndex);
        // A new world for each case, so the progress entry pushed by one cannot be found by the
        // next.
        Road r;
        r.progress->levelsInProgress.push_back({"L2", c.savedIndex, 4});
        r.tracker->timeData.SetFloat("CurrentLevelTimeMins_L2", 5.0f);
        r.flow->ResumeSceneList(r.l2);
        EXPECT_EQ(LoadingScene::nextSceneToLoad, c.scene);
        EXPECT_EQ(r.progress->currentCheckpoint, 4);
        // Resuming asks for the level's sound links to be replayed.
        EXPECT_TRUE(OrmelEventLinkFastForwarder::shouldFastForward);
        EXPECT_TRUE(GameFlowService::shouldPlayStartSequence());
        // Unlike StartSceneList, which zeroes the same key, a resume carries on from the stored
        // five minutes.
        EXPECT_FLOAT_EQ(r.tracker->MinsPlayingCurrentLevel(), 5.0f) << "the level's saved minutes go on";
    }
}

TEST(GameFlowService, AStartOrResumeThatCannotHappenIsLoggedAndChangesNothing) {
    const struct {
        const char* name;
        const char* error;
        // The lambdas capture nothing, so they fit a plain function pointer and get each case's
        // own world as an argument.
        void (*act)(Road&);
    } cases[] = {
        {"start of no level", "has no scenes", [](Road& r) { r.flow->StartSceneList(nullptr); }},
        {"start of an empty level", "has no scenes",
         [](Road& r) {
             r.l3->scenes.clear();
             r.flow->StartSceneList(r.l3);
         }},
        {"resume of an empty level", "has no scenes",
         [](Road& r) {
             r.l3->scenes.clear();
             r.flow->ResumeSceneList(r.l3);
         }},
        {"resume without progress", "no saved progress", [](Road& r) { r.flow->ResumeSceneList(r.l2); }},
        {"start without a tracker", "play-time tracker",
         [](Road& r) {
             // Destroyed at once, so the tracker is already gone when the start looks for it in
             // the same frame.
             engine::Object::DestroyImmediate(r.tracker);
             r.flow->StartSceneList(r.l2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Road r;
        // The expected text is registered before the act that logs it.
        r.world.log().ExpectError(c.error);
        c.act(r);
        // Gives a wrongly requested load the frame it needs to show up in built.
        r.world.Step();
        EXPECT_TRUE(r.built.empty());
        EXPECT_FALSE(GameFlowService::shouldPlayStartSequence());
        EXPECT_EQ(r.progress->GetLevelProgress("L2"), nullptr);
        EXPECT_EQ(r.button->hides(), 0);
    }
}

TEST(GameFlowService, ReloadFrontEndForDebugGoesThroughTheLoadingScene) {
    Road r;
    // Begins inside a level, so the front end is a real change of scene. No Step follows: the
    // request itself is what is checked.
    Road::In("s/L2b.json");
    r.flow->ReloadFrontEndForDebug();
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/FrontEnd.json");
    EXPECT_EQ(r.button->hides(), 1);
}

}  // namespace
