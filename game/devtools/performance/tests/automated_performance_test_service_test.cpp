/*
 * Runs the automated performance service through a simulated game and checks which scenes it
 * visits, how long it spends on them and the texts it leaves in PerformanceTestBridge. The
 * PerformanceRun fixture swaps the scene source for callbacks, so loads need no scene files, and
 * notes the target each time the loading scene is built. RunToCompletion feeds one frame time per
 * step until the completion flag is set. The other tests call the static report and naming
 * functions directly or look methods up by name. Much of the state involved is static, so the
 * fixture resets it around each test.
 */
#include "game/devtools/performance/automated_performance_test_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/frame_timing.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/application.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/boot/game_types.h"
#include "game/devtools/performance/performance_test_bridge.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "tavik-common/performance/performance_test_frame_time_recorder.h"
#include "testkit/resources_root.h"
#include "testkit/test_world.h"

using TavikCommon::PerformanceTestFrameTimeRecorder;
using TavikCommon::PerformanceTestResults;
using TavikCommon::PerformanceTestSectionData;

namespace {

/// A section of `frames` frames against `expected` at 100 fps: all but one frame take 10 ms, the last
/// makes the sum 10 ms per expected frame (whole numbers, so the sums are exact).
PerformanceTestSectionData SectionDropping(int frames, int expected, std::string name) {
    PerformanceTestSectionData section(std::move(name), 0);
    // For 900 frames against 1000 expected, 899 frames take 10 ms and the last takes 10 * (1000 -
    // 899) = 1010 ms. The sum is 10000 ms, or 1000 frames at 100 fps, so 100 of 1000 are missing:
    // 10 %. The frame count must be at least 1, since frames - 1 is the fill count.
    section.sectionFrameTimes.assign(frames - 1, 10.0f);
    section.sectionFrameTimes.push_back(10.0f * static_cast<float>(expected - (frames - 1)));
    // The summary prints no idle figures, so zero capture times will do; there is still one per
    // frame.
    section.sectionCaptureTimes.assign(frames, 0.0);
    return section;
}

/// A game whose every scene (the loading scene too) carries a game flow service holding one level map;
/// each build of the loading scene records the scene it was asked to load next.
class PerformanceRun : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        PerformanceTestBridge::Reset();
        // The recorder is a singleton that outlives a test; dropping it keeps sections recorded
        // earlier out of this run's report.
        PerformanceTestFrameTimeRecorder::SetInstance(nullptr);
        // The target rate decides how many frames a section should have had, so the expected
        // percentages below hold for 60 only.
        engine::Application::SetTargetFrameRate(60);
        engine::Application::SetDeviceModel("Phone");
        engine::Application::SetVersion("1.2");
        map = engine::Object::Create<LevelMap>();
        map->frontEnd = "Scenes/FrontEnd.json";
        // The first callback accepts any path, so names without a file behind them load too; the
        // second fills the new scene.
        engine::SceneManager::SetSceneSource(
            {[](const std::string&) { return true; },
             [this](engine::Scene& scene, const std::string& path) {
                 // The target is read while the loading scene is being built. The direct load of
                 // the front end below has another path and so leaves the list empty.
                 if (path == "Loading") loads.push_back(LoadingScene::nextSceneToLoad);
                 auto* flow =
                     engine::GameObject::CreateInScene("Flow", &scene)->AddComponent<GameFlowService>();
                 // All the scenes share one map, so the run finds the same scene lists whichever
                 // scene is active when it asks.
                 flow->levelMap = map;
                 flow->enableStartSequence = false;  // no title card here
                 return true;
             }});
        // The front end is loaded before the service is spawned, so the run starts from a scene
        // that already has a game flow service.
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Scenes/FrontEnd.json"));
        service = world.Spawn<AutomatedPerformanceTestService>("PerformanceTest");
    }
    void TearDown() override {
        // The installed callback captures this fixture, so it must be gone before the fixture is
        // destroyed.
        engine::SceneManager::SetSceneSource({});
        LoadingScene::nextSceneToLoad.clear();
        PerformanceTestBridge::Reset();
        // A run clears the static title-card request; this raises it again for whatever test comes
        // next.
        GameFlowService::ForceStartSequence();
    }

    SceneList* List(std::vector<std::string> scenes) {
        auto* list = engine::Object::Create<SceneList>();
        list->scenes = std::move(scenes);
        return list;
    }

    /// Steps frame by frame, each finished frame timed at 33.34 ms (so every section drops half its
    /// frames at 60 fps), until the run reports or the frames run out.
    int RunToCompletion(int maxFrames) {
        int frames = 0;
        // The frame limit turns a run that never reports into a failed assertion instead of an
        // endless loop.
        while (!PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE && frames < maxFrames) {
            // The timing is reported before the step, so the service's update in that step finds a
            // finished frame to read. At 33.34 ms, the 300 frames of a 5-second section add up to
            // about 10000 ms, where 600 frames were due at 60 fps: half are dropped.
            engine::FrameTimingManager::ReportFrame({33.34, 30.0, 3.0, 5.0, 1.0f, 1.0f});
            // The state is sampled before the step, so the count can differ from the recorded
            // frames by one at a section's edges; the tests allow a margin.
            if (service->state() == AutomatedPerformanceTestService::State::Recording) ++recordedFrames;
            world.Step();
            ++frames;
        }
        return frames;
    }

    // Must stay declared ahead of resourcesRoot, whose initializer asks it for the data folder;
    // members are built in declaration order.
    testkit::TestWorld world;
    // No version record: the application's own version heads the reports.
    testkit::ScopedResourcesRoot resourcesRoot{world.dataFolder() / "resources"};
    LevelMap* map = nullptr;
    AutomatedPerformanceTestService* service = nullptr;
    std::vector<std::string> loads;
    int recordedFrames = 0;
};

TEST_F(PerformanceRun, VisitsEverySceneAfterTheFrontEndRecordingFiveSecondsOfEach) {
    // The null entry checks that an empty slot among the lists is passed over without ending the
    // run.
    map->sceneLists = {List({"Scenes/Forest.json", "Scenes/Cave.scene"}), nullptr};
    // Additional lists come after the map's own. Their names cover a path with an extension and
    // one without.
    map->SetAdditionalSceneLists({List({"Extra/Boat.json", "Extra/NoExtension"})});
    service->frameDropPercentageFailThreshold = 60.0f;  // the summary's, not the panel's

    // The results panel, with a row template outside it.
    auto* panelObject = world.Create("Panel");
    auto* panel = panelObject->AddComponent<TavikCommon::PerformanceTestResultsPanel>();
    panel->resultsCanvas = panelObject->AddComponent<engine::Canvas>();
    panel->sectionResultsParent = panelObject->transform();
    auto* row = world.Create("Row");
    row->AddComponent<TavikCommon::PerformanceTestSectionPanel>()->droppedFramesResults =
        world.Create("Dropped", row)->AddComponent<engine::Text>();
    // The template is inactive and sits outside the panel, so the rows counted under the panel at
    // the end are copies only.
    row->SetActive(false);
    panel->sectionDataUiPrefab = row;
    // Each visit replaces the scene, so the panel and its template must persist to be there when
    // the run reports.
    engine::GameObject::DontDestroyOnLoad(panelObject);
    engine::GameObject::DontDestroyOnLoad(row);
    service->performanceTestResultsPanel = panel;

    service->BeginPerformanceCapture();
    service->BeginPerformanceCapture();  // a second start while running changes nothing
    // 298 steps at 60 per second stop just short of the 5-second settle, so no load may have been
    // asked for yet.
    world.Step(5 * 60 - 2);
    EXPECT_TRUE(loads.empty()) << "the first 5 seconds only wait";

    const int frames = RunToCompletion(60 * 60);
    ASSERT_TRUE(PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE) << "after " << frames << " frames";
    // The lists are walked in order, the map's two scenes first and then the two additional ones;
    // the front end is not visited again.
    EXPECT_EQ(loads, (std::vector<std::string>{"Scenes/Forest.json", "Scenes/Cave.scene", "Extra/Boat.json",
                                               "Extra/NoExtension"}));
    EXPECT_FALSE(GameFlowService::shouldPlayStartSequence()) << "title-card request cleared";
    EXPECT_EQ(service->state(), AutomatedPerformanceTestService::State::Idle);
    // Each of the four scenes takes 5 seconds to settle and 5 to record, 600 frames, so about 2400
    // remain after the first wait. The margin of 8 absorbs the odd frame spent on loads and on the
    // edges of the waits.
    EXPECT_NEAR(frames, 4 * 10 * 60, 8);
    EXPECT_NEAR(recordedFrames, 4 * 5 * 60, 8);
    EXPECT_TRUE(PerformanceTestFrameTimeRecorder::Instance().Sections().empty()) << "deactivated";
    EXPECT_EQ(PerformanceTestFrameTimeRecorder::Instance().Buffer().FrameCount(), 0);

    // 50 % lies between the warning threshold of 2 and the fail threshold raised to 60, so each
    // section gets the warning mark. With the default of 10 they would get the fail mark.
    EXPECT_EQ(PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE_SLACK_MESSAGE,
              "Model: Phone  Ver: 1.2  Target FPS: 60  \n50.00% frames dropped Total\n"
              ":pf_o: 50.00% Forest\n:pf_o: 50.00% Cave\n:pf_o: 50.00% Boat\n:pf_o: 50.00% NoExtension\n");
    const std::string& log = PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE_LOG_MESSAGE;
    EXPECT_NE(log.find("50.00% of frames dropped in Boat\nCPU 99th Percentile: [33.34ms]"), std::string::npos)
        << log;
    EXPECT_NE(log.find("GPU 99th Percentile: [5.00ms]"), std::string::npos);
    // Frames at a simulated 60 per second: one-second windows of 60 frames.
    EXPECT_NE(log.find("Idle 99th Percentile: [60."), std::string::npos) << log;

    // The panel coloured the 50 % rows red against its own threshold of 10.
    world.Step();
    const auto rows = panelObject->GetComponentsInChildren<TavikCommon::PerformanceTestSectionPanel>();
    // One row per visited scene; the assertion stops the test before rows[0] is read from an empty
    // list.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->droppedFramesResults->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(rows[0]->droppedFramesResults->text, "50.00%");
    EXPECT_TRUE(world.log().Lines().empty());
}

// The fixture's map names a front end but no scene lists, so the run has nothing to load and goes
// on to report with no sections.
TEST_F(PerformanceRun, AMapWithOnlyTheFrontEndVisitsNothingAndReportsNoIssues) {
    // Setting this after the spawn is early enough, because the start step waits for the first
    // world step.
    service->beginTestOnStartUp = true;  // the start step begins the run
    RunToCompletion(10 * 60);
    ASSERT_TRUE(PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE);
    EXPECT_TRUE(loads.empty());
    // With no sections, the summary puts the no-issues line before the total and the text log ends
    // at the total. The percentage is 0.00 even though no frames were expected.
    EXPECT_EQ(PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE_SLACK_MESSAGE,
              "Model: Phone  Ver: 1.2  Target FPS: 60  \nNo performance issues detected \n"
              "0.00% of frames dropped Total\n");
    EXPECT_EQ(PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE_LOG_MESSAGE,
              "Device Model: Phone\nGame Version: 1.2\nTarget FPS: 60\n0.00% of frames dropped Total\n");
    EXPECT_EQ(recordedFrames, 0);
}

TEST_F(PerformanceRun, WithoutAGameFlowServiceTheRunStopsWithOneErrorLine) {
    // Replaces the fixture's source with one that leaves scenes empty, so the next load gives a
    // scene without a game flow service.
    engine::SceneManager::SetSceneSource(
        {[](const std::string&) { return true; }, [](engine::Scene&, const std::string&) { return true; }});
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Scenes/Bare.json"));
    // The fixture's service was spawned in the scene just replaced, and it had not started a run
    // that would make it persist, so a new one is needed.
    service = world.Spawn<AutomatedPerformanceTestService>("PerformanceTest");
    service->BeginPerformanceCapture();
    // Six seconds outlast the 5-second settle, so the run has got past its first wait.
    world.Step(6 * 60);
    // A run that stops early leaves the completion flag down, so the flag alone does not tell a
    // stopped run from one still going.
    EXPECT_FALSE(PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE);
    EXPECT_FALSE(service->running());
    EXPECT_EQ(world.log().Lines().size(), 1u);
    world.log().Clear();
}

// The total is weighted by frames, not averaged over sections: 199 + 2001 + 100 = 2300 dropped out
// of 111000 expected gives 2.07 %.
TEST(PerformanceSummary, MarksEachSectionAgainstTheWarningAndFailThresholds) {
    testkit::TestWorld world;
    RegisterGameTypes();
    engine::Application::SetTargetFrameRate(100);
    PerformanceTestResults results;
    results.performanceDeviceStats.deviceModel = "Phone";
    results.performanceDeviceStats.gameVersion = "1.2";
    results.performanceDeviceStats.targetFrameRate = 100;
    // 199 of 10000 missing stays just under the warning threshold of 2.
    results.AddSectionData(SectionDropping(9801, 10000, "Green"));     // 1.99 %
    // 2001 of 100000 missing is 2.001 %, just over the warning threshold although it prints as
    // 2.00 %.
    results.AddSectionData(SectionDropping(97999, 100000, "Orange"));  // 2.00 %
    // 100 of 1000 missing is 10 %, which shows that a section right at the fail threshold already
    // fails.
    results.AddSectionData(SectionDropping(900, 1000, "Red"));         // 10.00 %
    EXPECT_EQ(AutomatedPerformanceTestService::PerformanceOutputSlack(results, 10, 2),
              "Model: Phone  Ver: 1.2  Target FPS: 100  \n2.07% frames dropped Total\n"
              ":pf_g: 1.99% Green\n:pf_o: 2.00% Orange\n:pf_r: 10.00% Red\n");
}

// The text log has to match exactly, spacing included, so a change to its layout must be made here
// too.
TEST(PerformanceTextLog, PrintsEachSectionsFiguresByteForByte) {
    testkit::TestWorld world;
    RegisterGameTypes();
    engine::Application::SetTargetFrameRate(60);
    PerformanceTestResults results;
    results.performanceDeviceStats.deviceModel = "Phone";
    results.performanceDeviceStats.gameVersion = "1.2";
    results.performanceDeviceStats.targetFrameRate = 60;
    PerformanceTestSectionData forest("Forest", 0);
    // Unsorted on purpose of the check: the quartiles come from the sorted values 10, 20, 30, 40,
    // giving 20, 30 and 40. The sum is 100 ms, 6 frames at 60 fps, so 4 frames mean 2 of 6
    // dropped: 33.33 %.
    forest.sectionFrameTimes = {20, 10, 30, 40};
    forest.sectionCPUTimes = {9, 9, 9, 9};  // the "CPU" line reads the frame times, not these
    forest.sectionGPUTimes = {4, 1, 3, 2};
    // The idle figures come from these times in seconds. The first two frames span 1.1 s, since
    // 0.5 s is short of a full second, and 2 / 1.1 = 1.82.
    forest.sectionCaptureTimes = {0.0, 0.5, 1.1, 1.6};
    results.AddSectionData(forest);
    EXPECT_EQ(AutomatedPerformanceTestService::PerformanceOutputTextLog(results),
              "Device Model: Phone\nGame Version: 1.2\nTarget FPS: 60\n33.33% of frames dropped Total\n"
              "33.33% of frames dropped in Forest\n"
              "CPU 99th Percentile: [30.00ms]    Upper Quartile: [40.00ms]    Median: [30.00ms]    "
              "Lower Quartile: [20.00ms]    Min: [10.00ms]\n"
              "GPU 99th Percentile: [3.00ms]    Upper Quartile: [4.00ms]    Median: [3.00ms]    "
              "Lower Quartile: [2.00ms]    Min: [1.00ms]\n"
              "Idle 99th Percentile: [1.82ms]    Upper Quartile: [2.00ms]    Median: [2.00ms]    "
              "Lower Quartile: [1.82ms]    Min: [1.82ms]\n");
}

// Registration ties these methods to text names, so renaming one there breaks callers without a
// compile error; this test catches it.
TEST(PerformanceControls, TheCaptureAndTheAveragesToggleAreReachableByName) {
    testkit::TestWorld world;
    RegisterGameTypes();
    const std::pair<const char*, const char*> methods[] = {
        {"AutomatedPerformanceTestService", "BeginPerformanceCapture"},
        {"TavikCommon.PerformanceTestResultsPanel", "ToggleAverages"}};
    for (const auto& [typeName, method] : methods) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName);
        // Stops at a missing type, since the next line goes through the pointer.
        ASSERT_NE(type, nullptr) << typeName;
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
    }
}

// Both kinds of slash end a folder, and only the last dot starts the extension, so "v1.2.json"
// keeps "v1.2". A path ending in a slash gives an empty name.
TEST(PerformanceSectionName, IsTheFileNameWithoutItsExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"Scenes/Forest.json", "Forest"}, {"Forest", "Forest"},
        {"a\\b\\Cave.scene", "Cave"},     {"Scenes/", ""},
        {"x/v1.2.json", "v1.2"},          {"", ""}};
    for (const auto& [path, name] : cases)
        EXPECT_EQ(AutomatedPerformanceTestService::SectionNameFor(path), name);
}

}  // namespace
