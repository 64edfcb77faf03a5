/*
 * Plays the two integration tests, and the helper that opens a level from the scrolling select,
 * through a small game whose scenes are built in memory. Each case makes a Road, adjusts its
 * fields, spawns the test under trial and steps frames until a condition holds or a bound is
 * reached. The scene source records each path in built and hands it to Build, so the cases can
 * check which scenes were loaded and in what order. Much of the state touched is static, such as
 * the pass counts, the debug switch and the fast-forward flag, so Road sets it up and puts it back
 * around each case.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "game/boot/game_types.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/testing/integration_test_results.h"
#include "game/devtools/testing/integration_test_util.h"
#include "game/devtools/testing/progress_through_game_integration_test.h"
#include "game/devtools/testing/reset_and_complete_prelude_integration_test.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/foundation/services/do_not_destroy.h"
#include "game/foundation/services/game_execution_order.h"
#include "game/front-end/scroll-select/level_select_controller_neu.h"
#include "game/front-end/scroll-select/menu_button_neu.h"
#include "game/logic/save_service.h"
#include "game/logic/sequencer_service.h"
#include "testkit/game/logic_scene.h"
#include "testkit/test_world.h"

namespace {

namespace fs = std::filesystem;

// A quarter second is exact in binary, so timers that add it up meet whole limits without
// rounding: four frames make exactly 1.0, and a limit of 1 s tested with > is passed on the fifth.
constexpr float kFrame = 0.25f;

/// The loading scene of the road: it lets the next scene in on its first frame.
class InstantLoading : public engine::Behaviour {
  public:
    // The target is read when this starts, so it has to be set before the loading scene comes up.
    void Start() override { engine::SceneManager::LoadScene(LoadingScene::nextSceneToLoad); }
};

/// Keeps the scene's sequencer playing for a number of its frames from the scene's first frame.
class BusySequencer : public engine::Behaviour {
  public:
    // Set by Build right after the spawn; Start reads it, so a later change has no effect on the
    // probe.
    int frames = 0;
    // Needs a sequencer service in the scene, which Build spawns first. The probe gets its length
    // before it is played.
    void Start() override {
        auto* probe = gameObject()->AddComponent<logictest::ProbeNode>();
        probe->finishAfterTicks = frames;
        GameLogic::SequencerService::Instance()->PlayFromNode(probe);
    }
};

/// A game of two levels of three scenes, each level opened by a button of the scrolling level select,
/// built scene by scene as the flow asks for them: the core scene (game flow with the map, the progress
/// service and play-time tracker that live on), the instant loading scene, the front end, the level
/// scenes and the empty scene. The harness stands in for the integration-test runner: it steps frames
/// until the test reports itself passed, and fails the run at a bound, since the tests never fail
/// themselves.
struct Road {
    // Declared first, so it is built before the other members and destroyed after them, and is
    // still alive throughout the destructor's body.
    testkit::TestWorld world{kFrame};
    LevelMap* map = nullptr;
    SceneList* lists[2] = {};
    // Every path the scene source was told to build, in order and with repeats. Calling Build
    // directly adds nothing here.
    std::vector<std::string> built;
    /// Lists whose front-end button is left out.
    std::set<int> missingButtons;
    /// Whether level scenes play their end card.
    bool endCards = false;
    /// Whether the front end's sequencer plays a graph for its first frames.
    int sequencerBusyFrames = 0;
    /// Scene paths the road never lets in (a load that never arrives).
    std::set<std::string> unreachable;
    // The process id keeps test processes that run side by side apart. Roads within one process
    // share the name, so each must remove the folder when it ends.
    fs::path dataFolder = fs::temp_directory_path() / ("integration-road-" + std::to_string(::getpid()));
    // Taken by the member initializer, before the constructor's body points the application at the
    // temporary folder.
    std::string previousDataPath = engine::Application::GetPersistentDataPath();

    Road() {
        RegisterGameTypes();
        ApplyGameExecutionOrder();
        // The cap on delta time matches the frame length, so it leaves room for a whole 0.25 s
        // step.
        engine::Time::SetMaximumDeltaTime(kFrame);
        engine::Time::SetFrameTime(kFrame);
        engine::Application::SetDevelopmentBuild(true);
        engine::Application::SetPlaying(true);
        fs::create_directories(dataFolder);
        engine::Application::SetPersistentDataPath(dataFolder.string());
        engine::File::CreateDirectory(PersistentData::GetSaveFolder());
        // Passes are counted by test name and the cases reuse the same names, so a count left over
        // would make RunUntilPassed succeed on its first frame.
        IntegrationTestResults::Reset();
        DebugSettings::SetGameFlowStopTitleAndEndingSequence(false);
        // The front end is the level select's bare skeleton: its screen says what it lacks.
        world.log().AllowError("LevelSelect No ");
        // The map must exist before a scene is asked for, because Build compares paths with its
        // frontEnd and gives it to each flow.
        map = engine::Object::Create<LevelMap>();
        map->frontEnd = "s/FrontEnd.json";
        // Makes L1 with s/L1a.json, s/L1b.json and s/L1c.json, and L2 likewise. Build knows level
        // scenes by the start of these paths, so the naming here and the check there must change
        // together.
        for (int i = 0; i < 2; ++i) {
            const std::string name = "L" + std::to_string(i + 1);
            lists[i] = engine::Object::Create<SceneList>();
            lists[i]->name = name;
            lists[i]->scenes = {"s/" + name + "a.json", "s/" + name + "b.json", "s/" + name + "c.json"};
            map->sceneLists.emplace_back(lists[i]);
        }
        // The first callback says whether a path can be loaded, the second fills the new scene.
        // Both hold this Road's pointer.
        engine::SceneManager::SetSceneSource(
            {[this](const std::string& path) { return !unreachable.count(path); },
             [this](engine::Scene&, const std::string& path) {
                 // Recorded before the objects are made, so the order is that of the builds
                 // themselves.
                 built.push_back(path);
                 Build(path);
                 return true;
             }});
    }
    ~Road() {
        // Goes first because the callbacks point at this Road, and no later load may reach them
        // once it is gone.
        engine::SceneManager::SetSceneSource({});
        LoadingScene::ResetState();
        LoadingScene::nextSceneToLoad.clear();
        // The request for the start sequence is static and is used up when a flow takes it, so it
        // is made again for whatever runs next.
        GameFlowService::ForceStartSequence();
        DebugSettings::SetGameFlowStopTitleAndEndingSequence(false);
        IntegrationTestResults::Reset();
        GameStart::FASTFORWARD = false;
        engine::Application::SetPersistentDataPath(previousDataPath);
        engine::Application::SetDevelopmentBuild(false);
        // The overload with an error code does not throw on a file system failure, which would end
        // the process if it escaped a destructor.
        std::error_code ignored;
        fs::remove_all(dataFolder, ignored);
    }

    // Gives a scene its own flow and save service. The title card is off by default and the end
    // card follows endCards as it stands at this moment, so a case must set that field before the
    // scene is built.
    GameFlowService* Flow() {
        auto* flow = world.Spawn<GameFlowService>("Flow");
        flow->levelMap = map;
        flow->enableStartSequence = false;
        flow->enableEndSequence = endCards;
        world.Spawn<GameLogic::SaveService>("Save Service");
        return flow;
    }

    // Chooses the objects by path. A path that matches no branch, such as the empty scene's, still
    // counts as built and simply gets no objects.
    void Build(const std::string& path) {
        if (path == "Scenes/Core/Core") {
            Flow();
            // The progress service and the tracker outlive scene changes, so building the core
            // scene again must not add a second pair.
            if (!PlayerProgressService::IsValid()) {
                auto* progress = world.Spawn<PlayerProgressService>("GlobalComponents");
                progress->gameObject()->AddComponent<DoNotDestroy>();
                world.Spawn<TimeTracker>("Tracker")->gameObject()->AddComponent<DoNotDestroy>();
            }
        } else if (path == "Loading") {
            world.Spawn<InstantLoading>("Loading");
        } else if (path == map->frontEnd) {
            Flow();
            // Comes before the busy sequencer, whose Start asks for this service's instance.
            world.Spawn<GameLogic::SequencerService>("Sequencer Service");
            if (sequencerBusyFrames > 0) world.Spawn<BusySequencer>("Intro")->frames = sequencerBusyFrames;
            world.Spawn<LevelSelectControllerNeu>("LevelSelect");
            for (int i = 0; i < 2; ++i) {
                // Indexes count from 0, so a set holding 1 leaves out the button for L2.
                if (missingButtons.count(i)) continue;
                world.Spawn<MenuButtonNeu>("Button" + std::to_string(i))->sceneList = lists[i];
            }
        } else if (path.rfind("s/L", 0) == 0) {
            // Searching backwards from position 0 can only match at the start, so the condition is
            // a prefix test: s/L2c.json passes and s/FrontEnd.json does not.
            Flow();
        }
    }

    std::string Active() const { return engine::SceneManager::GetActiveScene()->path; }

    /// Steps until the object has reported itself passed; false at the bound.
    bool RunUntilPassed(const std::string& testName, int maxFrames = 400) {
        // Steps before it looks, and returns on the first frame with a pass, so cases that count
        // later passes start from there. The default bound of 400 frames is 100 s of game time.
        for (int frame = 0; frame < maxFrames; ++frame) {
            world.Step();
            if (IntegrationTestResults::PassCount(testName) > 0) return true;
        }
        return false;
    }
    /// Steps until the check holds; false at the bound.
    bool RunUntil(const std::function<bool()>& check, int maxFrames = 400) {
        // The check is made only after a step, so a condition that already holds still costs one
        // frame.
        for (int frame = 0; frame < maxFrames; ++frame) {
            world.Step();
            if (check()) return true;
        }
        return false;
    }
};

TEST(ProgressThroughGameIntegrationTest, PlaysEveryLevelFromTheFrontEndAndReportsPassed) {
    Road road;
    // One file directly in the data folder and one inside a sub-folder, both written before the
    // test runs, show how far its file removal reaches.
    std::ofstream(road.dataFolder / "stale.json") << "{}";
    fs::create_directories(road.dataFolder / "keep");
    std::ofstream(road.dataFolder / "keep" / "inner.txt") << "x";

    auto* test = road.world.Spawn<ProgressThroughGameIntegrationTest>("ProgressTest");
    test->levelMap = road.map;
    test->sceneWarming = 1.0f;
    ASSERT_TRUE(road.RunUntilPassed("ProgressTest"));

    EXPECT_EQ(road.built.front(), "Scenes/Core/Core") << "the core scene is loaded directly";
    std::vector<std::string> scenes;
    // The core, loading and front-end scenes are in the record too, so only the level scenes are
    // kept for the comparison.
    for (const std::string& path : road.built)
        if (path.rfind("s/L", 0) == 0) scenes.push_back(path);
    EXPECT_EQ(scenes, (std::vector<std::string>{"s/L1a.json", "s/L1b.json", "s/L1c.json", "s/L2a.json",
                                                "s/L2b.json", "s/L2c.json"}));
    EXPECT_EQ(road.Active(), "s/FrontEnd.json");
    EXPECT_FALSE(fs::exists(road.dataFolder / "stale.json")) << "files directly inside the folder go";
    EXPECT_TRUE(fs::exists(road.dataFolder / "keep" / "inner.txt")) << "sub-folders stay";
    EXPECT_TRUE(DebugSettings::GameFlowStopTitleAndEndingSequence());
    // The run stopped at the first pass, so a single further frame must bring the count to exactly
    // 2.
    road.world.Step();
    EXPECT_EQ(IntegrationTestResults::PassCount("ProgressTest"), 2) << "passed again on every idle frame";
}

TEST(ProgressThroughGameIntegrationTest, StaysInTheLevelUntilItsLastSceneEnds) {
    Road road;
    auto* test = road.world.Spawn<ProgressThroughGameIntegrationTest>("ProgressTest");
    test->levelMap = road.map;
    test->sceneWarming = 1.0f;
    using State = ProgressThroughGameIntegrationTest::State;
    // The test's state and indexes on the frame each scene of the first level ends.
    const struct {
        State state;
        int list;
        // The index after the scene has ended, so one past it. After the third scene it is 3,
        // while the list index has already moved to 1.
        int scene;
    } rows[] = {
        {State::InScene, 0, 1},
        {State::InScene, 0, 2},
        {State::InFrontEnd, 1, 3},
    };
    ASSERT_TRUE(road.RunUntil([&] { return road.Active() == "s/L1a.json"; }));
    EXPECT_EQ(test->state(), State::InScene);
    // The rows follow one another in a single run: each wait goes on from the frame where the
    // previous row was checked.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scene);
        ASSERT_TRUE(road.RunUntil([&] { return test->currentSceneIndex() == row.scene; }));
        EXPECT_EQ(test->state(), row.state);
        EXPECT_EQ(test->currentLevelListIndex(), row.list);
    }
}

TEST(ProgressThroughGameIntegrationTest, ALevelWithItsEndCardEnabledStillCompletes) {
    Road road;
    // Set before the first step, since each flow copies the value when its scene is built.
    road.endCards = true;
    auto* test = road.world.Spawn<ProgressThroughGameIntegrationTest>("ProgressTest");
    test->levelMap = road.map;
    test->sceneWarming = 1.0f;
    EXPECT_TRUE(road.RunUntilPassed("ProgressTest")) << "the developer switch skips the end card";
}

TEST(ProgressThroughGameIntegrationTest, WaitsForTheFrontEndsSequencerBeforeOpeningALevel) {
    Road road;
    // 12 frames are 3 s of game time, long enough to tell waiting for the sequencer from passing
    // straight through.
    road.sequencerBusyFrames = 12;
    auto* test = road.world.Spawn<ProgressThroughGameIntegrationTest>("ProgressTest");
    test->levelMap = road.map;
    ASSERT_TRUE(road.RunUntil([&] { return road.Active() == "s/FrontEnd.json"; }));
    // Without this the wait below would prove nothing, as the sequencer might never have been
    // playing.
    EXPECT_TRUE(GameLogic::SequencerService::Instance()->isPlaying());
    int waited = 0;
    // The bound of 100 keeps a test that never leaves the front end from looping for good.
    while (test->state() == ProgressThroughGameIntegrationTest::State::InFrontEnd && waited < 100) {
        road.world.Step();
        ++waited;
    }
    // The lower limit is below 12 to leave slack for frames already used when counting begins; the
    // upper one shows that the loop ended by a change of state and not by its bound.
    EXPECT_GE(waited, 10);
    EXPECT_LT(waited, 100);
}

TEST(ProgressThroughGameIntegrationTest, AMissingButtonStopsTheRunAtThatLevel) {
    Road road;
    // Only L2 loses its button, so L1 is played in full first and the run must stop with the list
    // index at 1.
    road.missingButtons = {1};
    road.world.log().ExpectError("No front-end button for the level L2");
    auto* test = road.world.Spawn<ProgressThroughGameIntegrationTest>("ProgressTest");
    test->levelMap = road.map;
    test->sceneWarming = 1.0f;
    EXPECT_FALSE(road.RunUntilPassed("ProgressTest", 300)) << "the harness fails the run at its bound";
    EXPECT_EQ(test->currentLevelListIndex(), 1);
    // The run goes on to its bound of 300 frames, yet the error is logged once and not on every
    // frame.
    EXPECT_EQ(road.world.log().Count(engine::LogLevel::Error, "No front-end button"), 1);
}

// A front end without level buttons (the sample's stand-in level select): the runner's opener starts the
// level and the test plays it as if tapped; an opener that declines stops the run there as a missing
// button does.
TEST(ProgressThroughGameIntegrationTest, TheRunnersOpenerStandsInForAMissingButton) {
    // Each round gets a fresh Road, so the statics and the record of built scenes do not carry
    // over from the other outcome.
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        Road road;
        road.missingButtons = {0, 1};
        if (!opens) road.world.log().ExpectError("No front-end button for the level L1");
        std::vector<std::string> asked;
        // The hook is static but captures this round's locals by reference, so it must not outlive
        // the round.
        ProgressThroughGameIntegrationTest::openSceneListWithoutButton = [&](SceneList& list) {
            asked.push_back(list.name);
            // A return of true says that the level was started, so the start has to happen here
            // before the answer is given.
            if (opens) GameFlowService::Instance()->StartSceneList(&list);
            return opens;
        };
        auto* test = road.world.Spawn<ProgressThroughGameIntegrationTest>("ProgressTest");
        test->levelMap = road.map;
        test->sceneWarming = 1.0f;
        // Kept in a variable and not asserted on the spot, so that the hook is cleared below
        // whether the run passed or not.
        const bool passed = road.RunUntilPassed("ProgressTest", 300);
        ProgressThroughGameIntegrationTest::openSceneListWithoutButton = nullptr;
        EXPECT_EQ(passed, opens);
        if (opens) {
            // The opener is asked once for each list, in map order; the count of the last scene
            // then shows that the second level was played to its end, once.
            EXPECT_EQ(asked, (std::vector<std::string>{"L1", "L2"}));
            EXPECT_EQ(std::count(road.built.begin(), road.built.end(), "s/L2c.json"), 1);
        } else {
            EXPECT_EQ(test->currentLevelListIndex(), 0);
        }
    }
}

TEST(ProgressThroughGameIntegrationTest, TimeOutsAreLoggedEveryFrameWithTheTextsOfTheRunner) {
    {
        Road road;
        // The front end never comes, so the test stays in its first wait there and no level is
        // opened.
        road.unreachable = {"s/FrontEnd.json"};
        road.world.log().AllowErrors();
        auto* test = road.world.Spawn<ProgressThroughGameIntegrationTest>("ProgressTest");
        test->levelMap = road.map;
        test->sceneLoadTimeout = 1.0f;
        // 30 frames are 7.5 s against a limit of 1 s, so well over half of them fall after the
        // time-out even with the start-up frames taken off.
        road.world.Step(30);
        const std::vector<std::string> errors = road.world.log().Messages(engine::LogLevel::Error);
        int timeouts = 0;
        for (const std::string& line : errors)
            if (line.find("Test TIMEOUT OCCURED FOR TESTProgressTest") != std::string::npos) ++timeouts;
        EXPECT_GT(timeouts, 15) << "one a frame once past the time-out";
        // Each time-out must come with exactly one line of this text. It ends with the active
        // scene, so the counts agree only if that scene stayed the same while the test was stuck.
        EXPECT_EQ(road.world.log().Count(engine::LogLevel::Error,
                                         "Test FAILED TO LOAD INTO FRONTEND, CURRENT SCENE " + road.Active()),
                  timeouts);
    }
    {
        Road road;
        // The first scene loads and warms normally, so the time-out arises between two scenes of
        // one level, with b expected and another scene active.
        road.unreachable = {"s/L1b.json"};
        road.world.log().AllowErrors();
        auto* test = road.world.Spawn<ProgressThroughGameIntegrationTest>("ProgressTest");
        test->levelMap = road.map;
        test->sceneWarming = 0.5f;
        test->sceneLoadTimeout = 1.0f;
        // 60 frames are 15 s, which covers the road to the first level, its warming and the 1 s
        // limit with room to spare.
        road.world.Step(60);
        EXPECT_GT(road.world.log().Count(engine::LogLevel::Error,
                                         "Test FAILED TO LOAD INTO SCENE Expected: "
                                         "s/L1b.json Actual:  " +
                                             road.Active()),
                  10);
    }
}

TEST(ResetAndCompletePreludeIntegrationTest, PlaysTheFirstLevelThenEndsInTheEmptyScene) {
    Road road;
    auto* test = road.world.Spawn<ResetAndCompletePreludeIntegrationTest>("PreludeTest");
    test->levelMap = road.map;
    // The list has three scenes, so the test's index runs from 0 to 3 before it turns to the front
    // end.
    test->initialLevel = road.lists[0];
    test->sceneWarming = 1.0f;
    // A fresh start opens the first level by itself: here the road's boot does it once progress is reset.
    ASSERT_TRUE(road.RunUntil(
        [&] { return test->state() == ResetAndCompletePreludeIntegrationTest::State::InScene; }));
    // Taken once the reset is done, so the comparison after the three steps covers only what the
    // test does while it waits for the level.
    const std::size_t builtBefore = road.built.size();
    // Three frames are 0.75 s, below the default load time-out of 4 s, so waiting for the first
    // scene logs no error yet.
    road.world.Step(3);
    EXPECT_EQ(road.built.size(), builtBefore) << "the reset loads no scene";
    // Plays the part of the fresh start: the test only watches for the level's scenes and never
    // asks for the first one itself.
    GameFlowService::Instance()->StartSceneList(road.lists[0]);
    ASSERT_TRUE(road.RunUntilPassed("PreludeTest"));
    EXPECT_EQ(road.Active(), ResetAndCompletePreludeIntegrationTest::EMPTY_SCENE_PATH);
    EXPECT_EQ(road.Active(), "Assets/Scenes/IntegrationTests/EmptyScene.json");
    EXPECT_EQ(road.built.back(), "Assets/Scenes/IntegrationTests/EmptyScene.json") << "loaded directly";
    // One pass from the run and one for each of these two frames make 3.
    road.world.Step(2);
    EXPECT_EQ(IntegrationTestResults::PassCount("PreludeTest"), 3);
}

TEST(IntegrationTestUtil, OpensALevelFromTheScrollingSelectUnderFastForward) {
    Road road;
    road.world.Spawn<LevelSelectControllerNeu>("LevelSelect");
    auto* button = road.world.Spawn<MenuButtonNeu>("Button");
    button->sceneList = road.lists[1];
    // Called directly and not through a scene load, so the select and button spawned above stay in
    // place and built remains empty for the check below.
    road.Build("Scenes/Core/Core");
    // Lets the spawned objects start before the helper looks for them.
    road.world.Step();

    EXPECT_EQ(IntegrationTestUtil::GetButtonFromOldFrontEndForSceneList(road.lists[1]), button);
    EXPECT_EQ(IntegrationTestUtil::GetButtonFromOldFrontEndForSceneList(road.lists[0]), nullptr);
    IntegrationTestUtil::OpenSceneListInOldFrontEnd(road.lists[0]);
    // Eight frames are 2 s, time for a wrongly started load to show up in the record.
    road.world.Step(8);
    EXPECT_TRUE(road.built.empty()) << "a list without a button does nothing";

    IntegrationTestUtil::OpenSceneListInOldFrontEnd(road.lists[1]);
    // Checked before any further frame, so the flag is down again by the time the call returns,
    // ahead of the level's scene being loaded.
    EXPECT_FALSE(GameStart::FASTFORWARD) << "the flag is cleared";
    ASSERT_TRUE(road.RunUntil([&] { return road.Active() == "s/L2a.json"; }));
}

}  // namespace

namespace {

TEST(ProgressThroughGameIntegrationTest, TheSwitchTheTestsSetSkipsTheTitleCardToo) {
    // The round without the switch is the control: it shows that the card would run, so that the
    // stop in the other round can be put down to the switch.
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        Road road;
        road.world.log().AllowErrors();  // a title card in a bare scene says what it lacks
        // Has to follow the Road, whose constructor turns the switch off.
        DebugSettings::SetGameFlowStopTitleAndEndingSequence(skip);
        // Makes the request before the flow exists, so the flow finds it waiting on its first
        // frame.
        GameFlowService::ForceStartSequence();
        GameFlowService* flow = road.Flow();
        // Flow() turns the card off for the other cases. It is turned on again before the step
        // below, in which the flow starts.
        flow->enableStartSequence = true;
        road.world.Step();
        // Compares two truth values: with the switch on the sequence must be stopped, with it off
        // it must be in some other state.
        EXPECT_EQ(flow->startSequence.currentState() == StartSequence::SequenceState::Stopped, skip);
        EXPECT_FALSE(GameFlowService::shouldPlayStartSequence()) << "the request is taken either way";
    }
}

}  // namespace
