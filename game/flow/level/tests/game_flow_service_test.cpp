/*
 * Drives the game flow service through starting, resuming, ending and quitting levels and checks
 * where each leads: the path handed to the loading scene, the stored progress, the play time and
 * the analytics. Both fixtures install a scene source that only records the paths it is asked to
 * build. A typical case renames the active scene, calls the service, reads
 * LoadingScene::nextSceneToLoad at once, then steps a frame to see what was built. The scene
 * source, the analytics provider, the loading scene's settings and the start-sequence flag are
 * static, so the fixtures' destructors put them back for the next case.
 */
#include "game/flow/level/game_flow_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/editions/analytics/analytics_provider.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/progress/tests/progress_fixture.h"
#include "game/foundation/services/do_not_destroy.h"
#include "game/foundation/sound/ormel_event_link_fast_forwarder.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/front-end/host/ui_service.h"
#include "game/logic/resume_file.h"
#include "game/logic/save_service.h"
#include "platform/audio/sound_engine.h"
#include "qn-common/Plenvo/gamer_profile_button.h"
#include "testkit/game/recording_analytics.h"
#include "testkit/game/resume_scene.h"

namespace {

using RecordingProvider = testkit::RecordingAnalytics;

/// The progress fixture's levels (L1; L2 of three scenes; L3; additional X1; front end in no list) in
/// scenes served by the test, with the services a level start needs. Game time moves a minute a frame.
struct Road : progress::World {
    PlayerProgressService* progress = nullptr;
    TimeTracker* tracker = nullptr;
    QNCommon::GamerProfileButton* button = nullptr;
    // Paths in the order the scene source was asked to build them. A request alone leaves this
    // empty until a frame is stepped, which is how the cases tell asking for a scene from changing
    // to it.
    std::vector<std::string> built;
    // Held here as well as handed to GameAnalytics, so a case can read the recorded events after
    // the service has sent them.
    std::shared_ptr<RecordingProvider> analytics = std::make_shared<RecordingProvider>();

    Road() {
        GameAnalytics::SetAnalyticsProvider(analytics);
        // All three times are equal so that one Step counts as one minute: three steps give the
        // rawTimeMins 3 that the analytics case expects.
        engine::Time::SetFrameTime(60.0f);
        engine::Time::SetMaximumDeltaTime(60.0f);
        engine::Time::SetFixedDeltaTime(60.0f);
        SaveFolder();
        platform::audio::SoundEngine::Reset();
        progress = world.Spawn<PlayerProgressService>("GlobalComponents");
        tracker = world.Spawn<TimeTracker>("Tracker");
        button = world.Spawn<QNCommon::GamerProfileButton>("Button");
        world.Spawn<SceneAudio>("SceneAudio")->stopEvent = "stop_scene";
        // The services outlive scene changes, as boot makes them.
        for (engine::Behaviour* global : std::initializer_list<engine::Behaviour*>{progress, tracker, button})
            global->gameObject()->AddComponent<DoNotDestroy>();
        // The first function accepts any path and the second adds nothing to the scene, so made-up
        // paths load as empty scenes. The second captures this, so the source must not outlive the
        // fixture.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});
        In("s/FrontEnd.json");
        // The flag starts off, so a case that later finds it on knows that the call under test
        // turned it on.
        GameFlowService::ForceStartSequenceOff();
    }
    ~Road() {
        GameAnalytics::SetAnalyticsProvider(nullptr);
        LoadingScene::ResetState();
        // Drops the lambda that points into this fixture before its members are destroyed.
        engine::SceneManager::SetSceneSource({});
        GameFlowService::ForceStartSequence();
        LoadingScene::nextSceneToLoad.clear();
        OrmelEventLinkFastForwarder::shouldFastForward = false;
        platform::audio::SoundEngine::Reset();
    }

    // Relabels the active scene in place instead of loading one, so the spawned services stay and
    // built gets no entry. Path and name change together because level lookup goes by path, while
    // a scene in no list is reported by its name.
    static void In(const std::string& path) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        scene->path = path;
        scene->name = engine::SceneManager::NameFromPath(path);
    }
    // Looks for the event that the constructor gave to SceneAudio. The kind is compared too, so
    // another sort of sound call with the same name does not count.
    bool StopEventPosted() {
        for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
            if (call.kind == platform::audio::CallKind::PostEvent && call.name == "stop_scene") return true;
        return false;
    }
};

// One Road serves all rows because these calls only ask questions. The front-end row shows the
// answer for a scene in no list: it counts as first but not as last.
TEST(GameFlowService, WhereTheActiveSceneStandsInItsLevel) {
    Road r;
    const struct {
        const char* path;
        const char* level;
        bool first;
        bool last;
        // The zero-based index after the active scene's place in L2: L2a stands at 0 and gives 1,
        // L2c stands at 2 and has no successor, so -1. A scene outside L2 gives -1 too.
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
    // The active scene is still the front end from the last row, so these answers must come from
    // the path argument.
    EXPECT_EQ(GameFlowService::GetSceneIndexInSceneList(r.l2, "s/L2c.json"), 2);
    EXPECT_EQ(GameFlowService::GetSceneIndexInSceneList(r.l2, "s/L1a.json"), -1);
    EXPECT_EQ(r.flow->GetLevelNameFromScenePath("s/L2b.json"), "L2");
    EXPECT_EQ(r.flow->GetFrontEndScenePath(), "s/FrontEnd.json");
    EXPECT_EQ(r.flow->GetFrontEndSceneName(), "") << "no list holds the front end";
}

TEST(GameFlowService, StartSceneListClosesTheFrontEndsTimeAndOpensTheFirstSceneThroughTheLoadingScene) {
    Road r;
    // Three minutes pass in the front end; without them there would be nothing to add and the
    // total could not grow.
    r.world.Step(3);
    const float totalBefore = r.tracker->SavedTotalGameTimeMins();
    r.flow->StartSceneList(r.l2);

    EXPECT_GT(r.tracker->SavedTotalGameTimeMins(), totalBefore) << "the front end's minutes join the total";
    const LevelProgress* entry = r.progress->GetLevelProgress("L2");
    ASSERT_NE(entry, nullptr);
    // Scene indices count from 0 but checkpoints from 1, so a fresh level stands at 0 and 1.
    EXPECT_EQ(entry->currentSceneIndex, 0);
    EXPECT_EQ(entry->currentCheckpoint, 1);
    EXPECT_TRUE(GameFlowService::shouldPlayStartSequence());
    EXPECT_EQ(r.button->hides(), 1);
    EXPECT_TRUE(r.StopEventPosted());
    // The target is set inside the call, while the scene change itself waits for the Step below.
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L2a.json");
    // The default of -1 tells a missing key from a count that was really stored as zero.
    EXPECT_EQ(r.tracker->timeData.GetFloat("CurrentLevelTimeMins_L2", -1), 0.0f)
        << "the level's count restarts";
    r.world.Step();
    // Only the loading scene appears: it is built empty here, so nothing in it goes on to open
    // L2a.
    EXPECT_EQ(r.built, std::vector<std::string>{"Loading"});
}

// L2 has the indices 0 to 2, so a saved 7 becomes 2, -1 becomes 0 and 1 stays. The saved
// checkpoint 4 is taken over as it is, even where the index had to be clamped.
TEST(GameFlowService, ResumeSceneListLoadsTheSavedSceneClampedIntoTheLevel) {
    const struct {
        int savedIndex;
        const char* scene;
    } cases[] = {{7, "s/L2c.json"}, {-1, "s/L2a.json"}, {1, "s/L2b.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.savedIndex);
        // Each row needs its own fixture, since a resume changes the progress, the tracker and
        // static flags that the checks read.
        Road r;
        r.progress->levelsInProgress.push_back({"L2", c.savedIndex, 4});
        r.tracker->timeData.SetFloat("CurrentLevelTimeMins_L2", 5.0f);
        r.flow->ResumeSceneList(r.l2);
        EXPECT_EQ(LoadingScene::nextSceneToLoad, c.scene);
        EXPECT_EQ(r.progress->currentCheckpoint, 4);
        EXPECT_TRUE(OrmelEventLinkFastForwarder::shouldFastForward);
        EXPECT_TRUE(GameFlowService::shouldPlayStartSequence());
        // Read before any Step, because a frame here is a whole minute and could move the count
        // past 5.
        EXPECT_FLOAT_EQ(r.tracker->MinsPlayingCurrentLevel(), 5.0f) << "the level's saved minutes go on";
    }
}

TEST(GameFlowService, AStartOrResumeThatCannotHappenIsLoggedAndChangesNothing) {
    const struct {
        const char* name;
        const char* error;
        // A plain function pointer taking the fixture, so each row can break or call something in
        // a Road that is built only when its turn comes.
        void (*act)(Road&);
    } cases[] = {
        {"start of no level", "has no scenes", [](Road& r) { r.flow->StartSceneList(nullptr); }},
        {"start of an empty level", "has no scenes",
         [](Road& r) {
             // The list itself still exists, which makes this a different path from the null level
             // in the first row.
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
             // The tracker pointer dangles from here on, so the checks shared by the rows must not
             // read it.
             engine::Object::DestroyImmediate(r.tracker);
             r.flow->StartSceneList(r.l2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Road r;
        r.world.log().ExpectError(c.error);
        c.act(r);
        // A scene change takes effect at a frame start, so without this step an empty built would
        // prove nothing.
        r.world.Step();
        EXPECT_TRUE(r.built.empty());
        // Meaningful only because the Road constructor turned the flag off.
        EXPECT_FALSE(GameFlowService::shouldPlayStartSequence());
        EXPECT_EQ(r.progress->GetLevelProgress("L2"), nullptr);
        EXPECT_EQ(r.button->hides(), 0);
    }
}

TEST(GameFlowService, ReloadFrontEndForDebugGoesThroughTheLoadingScene) {
    Road r;
    // Starting from the middle of L2 shows that the target is the front end's path and not
    // something derived from the active scene.
    Road::In("s/L2b.json");
    r.flow->ReloadFrontEndForDebug();
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/FrontEnd.json");
    EXPECT_EQ(r.button->hides(), 1);
}

TEST(GameFlowService, AThreeSceneLevelEndedSceneBySceneMovesItsProgressAndShowsTheFadeColourWithoutText) {
    Road r;
    auto* ui = r.world.Spawn<UIService>("UI");
    ui->fadeImage = r.world.Create("Fade")->AddComponent<engine::Image>();
    // The channels differ from one another, so the red and blue checks below would notice a
    // swapped or a default colour.
    ui->fadeImage->color = engine::Color(0.9f, 0.8f, 0.7f, 1.0f);
    r.progress->StartLevel(r.l2);
    // The file belongs to L2b, the scene about to be entered, not to L2a, the one being ended. A
    // leftover there would describe an earlier visit.
    const std::string resume =
        GameLogic::SaveService::GetSaveLocationForScene("s/L2b.json", GameLogic::ResumeFile::kPrefix);
    ASSERT_TRUE(engine::File::WriteAllText(resume, "{}"));

    Road::In("s/L2a.json");
    r.flow->EndCurrentScene();
    // Ending scene 0 moves the index to 1 and the checkpoint from 1 to 2, both in the running
    // value and in the level's entry.
    EXPECT_EQ(r.progress->currentCheckpoint, 2);
    EXPECT_EQ(r.progress->GetLevelProgress("L2")->currentSceneIndex, 1);
    EXPECT_EQ(r.progress->GetLevelProgress("L2")->currentCheckpoint, 2);
    EXPECT_FALSE(engine::File::Exists(resume)) << "deleted before the next scene loads";
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L2b.json");
    EXPECT_EQ(LoadingScene::cameraColor.r, 0.9f);
    EXPECT_EQ(LoadingScene::cameraColor.b, 0.7f);
    EXPECT_FALSE(LoadingScene::textEnabled);

    // Stands in for the load, which does not happen because this case steps no frame. The service
    // reads its place from the active scene, so without this line it would end L2a again.
    Road::In("s/L2b.json");
    r.flow->EndCurrentScene();
    EXPECT_EQ(r.progress->currentCheckpoint, 3);
    EXPECT_EQ(r.progress->GetLevelProgress("L2")->currentSceneIndex, 2);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L2c.json");
    // Two scenes have ended but not the level's last one, so no completion event is due.
    EXPECT_TRUE(r.analytics->events.empty());
}

TEST(GameFlowService, TheEndOfALastSceneTheEndingAndTheSplash) {
    const struct {
        const char* name;
        const char* scene;
        const char* ending;
        const char* splash;
        const char* loaded;  ///< the scene built at the next frame start; "" when none
        const char* next;    ///< the loading scene's next scene
        bool levelComplete;
    } cases[] = {
        {"a level's last scene", "s/L1a.json", "", "", "Loading", "s/FrontEnd.json", true},
        {"the last main level with an ending", "s/L3a.json", "s/Ending.json", "", "Loading", "s/Ending.json",
         false},
        {"the last main level without an ending", "s/L3a.json", "", "", "Loading", "s/FrontEnd.json", true},
        {"the ending with a splash", "s/Ending.json", "s/Ending.json", "s/Splash.json", "s/Splash.json", "",
         false},
        {"the ending without a splash", "s/Ending.json", "s/Ending.json", "", "", "", false},
        {"the splash", "s/Splash.json", "", "s/Splash.json", "Loading", "s/L1a.json", false},
        {"a scene in no list", "s/Elsewhere.json", "", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Road r;
        r.map->endingScene = c.ending;
        r.map->splashScreen = c.splash;
        // Null for the ending, the splash and the scene in no list. Those rows start no level and
        // skip the completion check below.
        SceneList* level = r.map->GetSceneListForPath(c.scene);
        if (level != nullptr) r.progress->StartLevel(level);
        Road::In(c.scene);
        r.flow->EndCurrentScene();
        // Carries out the requested change. The row for the ending with a splash needs it most:
        // the splash is built directly, so nextSceneToLoad stays empty and only built shows where
        // the game went.
        r.world.Step();
        EXPECT_EQ(r.built.empty() ? "" : r.built.back(), std::string(c.loaded));
        EXPECT_EQ(LoadingScene::nextSceneToLoad, c.next);
        EXPECT_EQ(r.analytics->events.size(), c.levelComplete ? 1u : 0u);
        if (level != nullptr) {
            // L3 gives both answers: with an ending scene set it leads there without being marked
            // complete or sending an event, and without one it completes like any other level.
            EXPECT_EQ(r.progress->IsLevelComplete(level->name), c.levelComplete);
        }
        // Ending the splash starts the first level, so L1 must be unlocked and the flag that the
        // fixture turned off must be on again.
        if (std::string(c.scene) == "s/Splash.json") {
            EXPECT_TRUE(r.progress->IsSceneListUnlocked("L1"));
            EXPECT_TRUE(GameFlowService::shouldPlayStartSequence()) << "started with the title card";
        }
    }
}

TEST(GameFlowService, LevelCompleteAnalyticsCountsTheCompletionAndSendsTheLevelsMinutes) {
    Road r;
    Road::In("s/L1a.json");
    // Starts L1's count from zero, so the three frames that follow make exactly 3 minutes.
    r.tracker->ResetAllTimes("L1");
    r.world.Step(3);
    // With two earlier completions the stored number becomes 3, while the event reports the 2 from
    // before this one.
    r.progress->SetNumTimesLevelHasBeenCompleted("L1", 2);
    r.flow->SendLevelCompleteAnalytics();
    EXPECT_EQ(r.progress->GetNumTimesLevelHasBeenFinished("L1"), 3);
    ASSERT_EQ(r.analytics->events.size(), 1u);
    EXPECT_EQ(r.analytics->events[0],
              "levelComplete levelName L1 rawTimeMins 3 roundedTime 3 numTimesCompletedBefore 2 headPhonesOn "
              "False audioVolume 1");

    // The recorder still holds the first event, so a size that stays at 1 means the second call
    // sent nothing.
    engine::Object::DestroyImmediate(r.tracker);
    r.flow->SendLevelCompleteAnalytics();
    EXPECT_EQ(r.analytics->events.size(), 1u) << "nothing without the play-time tracker";
}

TEST(GameFlowService, RoundedMinutesGoToTheEvenNeighbourAtHalves) {
    const struct {
        float raw;
        int rounded;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {3.49f, 3}, {-2.5f, -2}, {0.5f, 0}, {1e12f, 2147483647}};
    for (const auto& c : cases) EXPECT_EQ(GameFlowService::RoundMinutes(c.raw), c.rounded) << c.raw;
}

}  // namespace

TEST(GameFlowService, EndLevelPlaysTheEndCardOnlyOnALevelsLastSceneOutsideAReplay) {
    const struct {
        const char* name;
        const char* scene;
        bool replay;
        bool endSequence;
        const char* nextAtOnce;  ///< the scene the loading scene is told at once; "" while the card plays
    } cases[] = {
        {"a level's last scene", "s/L1a.json", false, true, ""},
        {"in a replay", "s/L1a.json", true, true, "s/FrontEnd.json"},
        {"the card turned off in the scene", "s/L1a.json", false, false, "s/FrontEnd.json"},
        {"a scene before the last", "s/L2a.json", false, true, "s/L2b.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Road r;
        r.progress->StartLevel(r.map->GetSceneListForPath(c.scene));
        Road::In(c.scene);
        r.flow->enableEndSequence = c.endSequence;
        r.world.Step();
        // An empty nextAtOnce doubles as the mark of a row in which the card plays: the loading
        // scene gets its target only after the card.
        const bool card = *c.nextAtOnce == '\0';
        // This fixture has neither a UI host nor a pause menu. The card reports that and runs all
        // the same, so the error is expected in card rows only.
        if (card) r.world.log().ExpectError("The end card runs without the UI host, the pause menu;");
        GameStart::FASTFORWARD = c.replay;
        r.flow->EndLevel();
        // The replay flag is static and no destructor resets it, so it is cleared right after the
        // call; otherwise the following rows would run as replays too.
        GameStart::FASTFORWARD = false;
        EXPECT_EQ(LoadingScene::nextSceneToLoad, c.nextAtOnce);
        // No frame passes after EndLevel, so a card that plays is still in its opening state,
        // MenuFadeOut.
        EXPECT_EQ(r.flow->endSequence.currentState(),
                  card ? EndSequence::SequenceState::MenuFadeOut : EndSequence::SequenceState::Stopped);
    }
}

TEST(GameFlowService, ALevelOfOneSceneEndsThroughItsEndCardAndCompletesAfterContinue) {
    Road r;
    r.progress->StartLevel(r.l1);
    Road::In("s/L1a.json");
    r.world.Step();
    r.world.log().ExpectError("The end card runs without the UI host, the pause menu;");
    r.flow->EndLevel();
    // Two frames move the card from MenuFadeOut to TitleFadeIn, since each 60 s frame is long
    // enough to finish one state.
    r.world.Step(2);
    const EndSequence::SequenceState reached = r.flow->endSequence.currentState();
    EXPECT_EQ(reached, EndSequence::SequenceState::TitleFadeIn) << "one state a frame of 60 s";
    r.flow->EndLevel();
    EXPECT_EQ(r.flow->endSequence.currentState(), reached) << "a running card ignores a second request";
    // The ignored request is counted as well, so this number tells how often EndLevel was called,
    // not how many cards were started.
    EXPECT_EQ(r.flow->endLevelCalls(), 2);

    // The limit of ten frames keeps a card that gets stuck from hanging the run; the assertion
    // after the loop then reports the state it stopped in.
    for (int i = 0;
         i < 10 && r.flow->endSequence.currentState() != EndSequence::SequenceState::WaitForUserInput; ++i)
        r.world.Step();
    ASSERT_EQ(r.flow->endSequence.currentState(), EndSequence::SequenceState::WaitForUserInput);
    // Waiting on the card does not complete the level yet. Progress and analytics change only
    // after OnContinuePressed has let the card run out.
    EXPECT_FALSE(r.progress->IsLevelComplete("L1"));
    r.flow->OnContinuePressed();
    for (int i = 0; i < 10 && r.flow->endSequence.currentState() != EndSequence::SequenceState::Stopped; ++i)
        r.world.Step();
    EXPECT_TRUE(r.progress->IsLevelComplete("L1"));
    EXPECT_EQ(r.analytics->events.size(), 1u) << "levelComplete";
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/FrontEnd.json");
    // The request was made as the card stopped, so it takes one more frame start before the
    // loading scene is built.
    r.world.Step();
    EXPECT_EQ(r.built.back(), "Loading");
}

/// Scene 1 of L2 with a checkpoint graph whose first checkpoint is committed, so that the save service
/// has a resume file to write, and the services a quit stores into.
struct QuitLevel : resumetest::ResumeScene {
    static constexpr const char* kFrontEnd = "s/FrontEnd.json";
    // Assets belong to no scene, so the fixture destroys them itself. References are kept instead
    // of raw pointers because an asset may already be gone by then, and Get then yields null.
    std::vector<engine::Ref<engine::Object>> assets;
    SceneList* l2 = nullptr;
    PlayerProgressService* progress = nullptr;
    TimeTracker* tracker = nullptr;
    QNCommon::GamerProfileButton* button = nullptr;
    GameFlowService* flow = nullptr;
    std::vector<std::string> built;
    std::shared_ptr<RecordingProvider> analytics = std::make_shared<RecordingProvider>();

    QuitLevel() {
        RegisterGameTypes();
        GameAnalytics::SetAnalyticsProvider(analytics);
        progress::World::SaveFolder();
        auto* map = Asset<LevelMap>("Map");
        l2 = Asset<SceneList>("L2");
        // The base fixture's scene takes index 1, between two others, so the quit case expects
        // currentSceneIndex 1 for it.
        l2->scenes = {"s/L2a.json", kScenePath, "s/L2c.json"};
        map->sceneLists = {l2};
        map->frontEnd = kFrontEnd;
        progress = world.Spawn<PlayerProgressService>("GlobalComponents");
        tracker = world.Spawn<TimeTracker>("Tracker");
        button = world.Spawn<QNCommon::GamerProfileButton>("Button");
        flow = world.Spawn<GameFlowService>("Flow");
        flow->enableStartSequence = false;
        flow->levelMap = map;
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});
        // The graph has to be complete before Begin. Firing the trigger then reaches cp-a, and the
        // step lets that checkpoint be committed; without it the quit would have no resume state
        // to write.
        GameLogic::Trigger* a = AddTrigger("A");
        AddTriggerNode(a);
        AddCheckpoint("cp-a");
        Begin();
        Fire(a);
        world.Step();
    }
    ~QuitLevel() {
        GameAnalytics::SetAnalyticsProvider(nullptr);
        engine::SceneManager::SetSceneSource({});
        LoadingScene::ResetState();
        LoadingScene::nextSceneToLoad.clear();
        GameFlowService::ForceStartSequence();
        // Runs after the scene source, which captures this, has been removed.
        for (const engine::Ref<engine::Object>& asset : assets)
            if (engine::Object* live = asset.Get()) engine::Object::DestroyImmediate(live);
    }
    // Creates a named asset and records it for the destructor. The name matters for a level:
    // progress entries and time keys such as CurrentChunk_L2 are looked up by it.
    template <class T>
    T* Asset(const char* name) {
        T* asset = engine::Object::Create<T>();
        asset->name = name;
        assets.emplace_back(asset);
        return asset;
    }
};

TEST(GameFlowService, QuittingAtCheckpointTwoStoresTheLevelAndLeavesForTheFrontEndAtCheckpointOne) {
    QuitLevel q;
    q.progress->StartLevel(q.l2);
    // Finishing scene 0 moves the entry to index 1, which matches the active scene.
    q.progress->CompleteScene(q.l2, 0);
    q.progress->currentCheckpoint = 2;
    // Differs from the checkpoint, 2, so a stored chunk of 3 can only have come from the tracker.
    q.tracker->SetCurrentChunk(3);
    // With no resume file beforehand, the one read further down must have been written by the
    // quit.
    ASSERT_FALSE(engine::File::Exists(QuitLevel::ResumePath()));

    q.flow->QuitCurrentScene();

    EXPECT_EQ(q.analytics->Of("levelFlow"),
              std::vector<std::string>{"levelFlow levelName L2 chunkName L2_Chunk2 eventType Quit"});
    // The chunk has to be stored under L2 before the tracker is reset; in the opposite order the 0
    // checked next would be saved instead.
    EXPECT_EQ(q.tracker->timeData.GetInt("CurrentChunk_L2", -1), 3) << "the level's chunk is stored";
    EXPECT_EQ(q.tracker->currentChunk(), 0);
    EXPECT_EQ(q.tracker->timeData.GetFloat("CurrentLevelTimeMins_", -1), 0.0f)
        << "the front end is in no list, so its count carries an empty level name";
    const LevelProgress* entry = q.progress->GetLevelProgress("L2");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->currentCheckpoint, 2);
    EXPECT_EQ(entry->currentSceneIndex, 1);
    const std::string stored =
        engine::File::ReadAllText(PlayerProgressService::GetFileLocation()).value_or("<none>");
    EXPECT_NE(stored.find(R"("levelName":"L2","currentSceneIndex":1,"currentCheckpoint":2)"),
              std::string::npos)
        << "the device copy follows the resume file: " << stored;
    EXPECT_NE(QuitLevel::ReadResume().find("cp-a"), std::string::npos) << "the scene's resume file";
    // Only the running value goes back to 1; the entry above keeps 2. That needs the progress to
    // be stored before the reset, or the player would resume at the wrong checkpoint.
    EXPECT_EQ(q.progress->currentCheckpoint, 1);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, QuitLevel::kFrontEnd);
    EXPECT_EQ(q.button->hides(), 0) << "the quit goes straight to the loading scene";
    EXPECT_TRUE(q.built.empty()) << "the scene changes at the next frame start";
    q.world.Step();
    EXPECT_EQ(q.built, std::vector<std::string>{"Loading"});
}

// The front end's path comes from the level map, so without a map there is nowhere to go and not
// even the quit event is sent. A missing tracker or progress service costs only what would have
// been stored: the event and the scene change still happen.
TEST(GameFlowService, AQuitWithoutItsServicesIsLoggedAndStillLeavesOnlyWhenTheFrontEndIsKnown) {
    const struct {
        const char* name;
        const char* error;
        bool leaves;
        void (*act)(QuitLevel&);
    } cases[] = {
        {"no level map", "QuitCurrentScene needs a level map on Flow", false,
         [](QuitLevel& q) { q.flow->levelMap = {}; }},
        {"no play-time tracker", "play-time tracker is missing", true,
         [](QuitLevel& q) { engine::Object::DestroyImmediate(q.tracker); }},
        {"no progress service", "progress service or the play-time tracker is missing", true,
         [](QuitLevel& q) { engine::Object::DestroyImmediate(q.progress); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuitLevel q;
        // Runs on a finished fixture, so the checkpoint is already committed and only the quit
        // meets the missing part.
        c.act(q);
        q.world.log().ExpectError(c.error);
        q.flow->QuitCurrentScene();
        EXPECT_EQ(LoadingScene::nextSceneToLoad, c.leaves ? QuitLevel::kFrontEnd : "");
        EXPECT_EQ(q.analytics->Of("levelFlow").size(), c.leaves ? 1u : 0u);
    }
}

TEST(GameFlowService, EndLevelWithoutALevelMapWarnsAndEndsNothing) {
    Road r;
    // Unlike a quit without a map, which logs an error, this ends in a single warning. The card
    // must stay stopped as well, since nothing could follow it.
    r.flow->levelMap = {};
    Road::In("s/L1a.json");
    r.world.Step();
    r.flow->EndLevel();
    EXPECT_EQ(r.world.log().Count(engine::LogLevel::Warning, "no level map is set on Flow"), 1);
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
    EXPECT_EQ(r.flow->endSequence.currentState(), EndSequence::SequenceState::Stopped);
}

TEST(GameFlowService, InstanceWithNoneInTheSceneIsNoneAndLogsNothing) {
    // A bare world instead of Road, whose base already holds a flow service.
    testkit::TestWorld world;
    EXPECT_FALSE(GameFlowService::Instance());
    EXPECT_TRUE(world.log().Lines().empty()) << "asking for a missing flow service is not an error";
}
