/*
 * Describes the testing components to the registration service: each call ties a C++ type to a
 * text name, and where the type has settings or callable methods, lists them by name. The strings
 * are separate from the C++ identifiers, so renaming a member leaves its registered name unchanged
 * until the string is edited too. A member added to a class is not registered until it gets an
 * entry here.
 */
#include "game/devtools/testing/register_testing_types.h"

#include "game/devtools/testing/front_end_performance_test.h"
#include "game/devtools/testing/load_single_level_integration_test.h"
#include "game/devtools/testing/memory_test_job.h"
#include "game/devtools/testing/on_deice_performance_integration_test.h"
#include "game/devtools/testing/on_device_perf_test_job.h"
#include "game/devtools/testing/performance_analytics_test_runner.h"
#include "game/devtools/testing/performance_integration_test.h"
#include "game/devtools/testing/performance_test_job.h"
#include "game/devtools/testing/progress_through_game_integration_test.h"
#include "game/devtools/testing/reset_and_complete_prelude_integration_test.h"
#include "game/devtools/testing/test_analytics_data.h"
#include "game/devtools/testing/test_job.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/foundation/services/registration.h"

void RegisterTestingTypes() {
    // Bases come before the types that name them: TestJob, then PerformanceTestJob, then
    // OnDevicePerfTestJob.
    RegisterComponent<TestJob>("TestJob");
    // perfTimer is listed on this type only; the on-device job inherits the member and names this
    // type as its base.
    RegisterComponent<PerformanceTestJob, TestJob>(
        "PerformanceTestJob", [](auto& t) { t.Field("perfTimer", &PerformanceTestJob::perfTimer); });
    RegisterComponent<OnDevicePerfTestJob, PerformanceTestJob>("OnDevicePerfTestJob");
    // The three peak tables are left out: they are results gathered during a run, not settings.
    RegisterComponent<MemoryTestJob, TestJob>("MemoryTestJob");

    // The state names and numbers stand in a hand-written EnumNames list beside the class, so a
    // new state needs a row there as well.
    RegisterEnum<ProgressThroughGameIntegrationTest::State>("ProgressThroughGameIntegrationTest.State");
    RegisterComponent<ProgressThroughGameIntegrationTest>("ProgressThroughGameIntegrationTest", [](auto& t) {
        // Only the map and the two durations are listed; the state, the indices and the running
        // timers are private and start from their defaults.
        t.Field("levelMap", &ProgressThroughGameIntegrationTest::levelMap)
            .Field("sceneLoadTimeout", &ProgressThroughGameIntegrationTest::sceneLoadTimeout)
            .Field("sceneWarming", &ProgressThroughGameIntegrationTest::sceneWarming);
    });
    RegisterEnum<ResetAndCompletePreludeIntegrationTest::State>(
        "ResetAndCompletePreludeIntegrationTest.State");
    RegisterComponent<ResetAndCompletePreludeIntegrationTest>(
        "ResetAndCompletePreludeIntegrationTest", [](auto& t) {
            t.Field("levelMap", &ResetAndCompletePreludeIntegrationTest::levelMap)
                .Field("initialLevel", &ResetAndCompletePreludeIntegrationTest::initialLevel)
                .Field("sceneLoadTimeout", &ResetAndCompletePreludeIntegrationTest::sceneLoadTimeout)
                .Field("sceneWarming", &ResetAndCompletePreludeIntegrationTest::sceneWarming);
        });

    RegisterComponent<FrontEndPerformanceTest>("FrontEndPerformanceTest", [](auto& t) {
        // This driver has mandalaFocusList and unlockLevelList where the level drivers below have
        // a single sceneList.
        t.Field("levelMap", &FrontEndPerformanceTest::levelMap)
            .Field("mandalaFocusList", &FrontEndPerformanceTest::mandalaFocusList)
            .Field("unlockLevelList", &FrontEndPerformanceTest::unlockLevelList)
            .Field("sceneWarming", &FrontEndPerformanceTest::sceneWarming)
            .Field("frontEndWarming", &FrontEndPerformanceTest::frontEndWarming)
            .Field("forceProgressToLevel", &FrontEndPerformanceTest::forceProgressToLevel)
            .Field("testJobs", &FrontEndPerformanceTest::testJobs);
    });
    RegisterComponent<LoadSingleLevelIntegrationTest>("LoadSingleLevelIntegrationTest", [](auto& t) {
        // This driver has a load timeout but no job list, unlike the two performance drivers
        // below, which hold testJobs and a front-end warming time.
        t.Field("levelMap", &LoadSingleLevelIntegrationTest::levelMap)
            .Field("sceneList", &LoadSingleLevelIntegrationTest::sceneList)
            .Field("sceneLoadTimeout", &LoadSingleLevelIntegrationTest::sceneLoadTimeout)
            .Field("sceneWarming", &LoadSingleLevelIntegrationTest::sceneWarming)
            .Field("forceProgressToLevel", &LoadSingleLevelIntegrationTest::forceProgressToLevel);
    });
    RegisterComponent<OnDeicePerformanceIntegrationTest>("OnDeicePerformanceIntegrationTest", [](auto& t) {
        // PerformanceAnalyticsTestRunner::CreateTest fills the map, the level,
        // forceProgressToLevel and testJobs in code; it leaves the two warming times alone.
        t.Field("levelMap", &OnDeicePerformanceIntegrationTest::levelMap)
            .Field("sceneList", &OnDeicePerformanceIntegrationTest::sceneList)
            .Field("sceneWarming", &OnDeicePerformanceIntegrationTest::sceneWarming)
            .Field("frontEndWarming", &OnDeicePerformanceIntegrationTest::frontEndWarming)
            .Field("forceProgressToLevel", &OnDeicePerformanceIntegrationTest::forceProgressToLevel)
            .Field("testJobs", &OnDeicePerformanceIntegrationTest::testJobs);
    });
    RegisterComponent<PerformanceIntegrationTest>("PerformanceIntegrationTest", [](auto& t) {
        // The field names match those of the on-device driver above, but neither registration
        // names the other type as its base, so a field meant for both has to be entered twice.
        t.Field("levelMap", &PerformanceIntegrationTest::levelMap)
            .Field("sceneList", &PerformanceIntegrationTest::sceneList)
            .Field("sceneWarming", &PerformanceIntegrationTest::sceneWarming)
            .Field("frontEndWarming", &PerformanceIntegrationTest::frontEndWarming)
            .Field("forceProgressToLevel", &PerformanceIntegrationTest::forceProgressToLevel)
            .Field("testJobs", &PerformanceIntegrationTest::testJobs);
    });
    RegisterComponent<PerformanceAnalyticsTestRunner>("PerformanceAnalyticsTestRunner", [](auto& t) {
        // currSceneList counts from 0, so its default of 1 picks the second main level. Both
        // methods are registered so that they can be reached by name, RunTests included although
        // its body is empty.
        t.Field("levelMap", &PerformanceAnalyticsTestRunner::levelMap)
            .Field("currentlyRunningTest", &PerformanceAnalyticsTestRunner::currentlyRunningTest)
            .Field("currentlyRunningTestJob", &PerformanceAnalyticsTestRunner::currentlyRunningTestJob)
            .Field("currSceneList", &PerformanceAnalyticsTestRunner::currSceneList)
            .Method("CreateTest", &PerformanceAnalyticsTestRunner::CreateTest)
            .Method("RunTests", &PerformanceAnalyticsTestRunner::RunTests);
    });
    // The per-level chunk shares are nested lists, which scenes do not store: they keep the defaults.
    RegisterComponent<TestAnalyticsData>("TestAnalyticsData", [](auto& t) {
        // SendTestData is the one method registered here; the rest are data fields, which can be
        // set without touching the code.
        t.Field("levelNames", &TestAnalyticsData::levelNames)
            .Field("numPlayersFinishLevel", &TestAnalyticsData::numPlayersFinishLevel)
            .Field("averageTimeToFinishLevelMins", &TestAnalyticsData::averageTimeToFinishLevelMins)
            .Field("numChunksPerLevel", &TestAnalyticsData::numChunksPerLevel)
            .Field("chunkNames", &TestAnalyticsData::chunkNames)
            .Field("averageTimeToFinishChunksMins", &TestAnalyticsData::averageTimeToFinishChunksMins)
            .Method("SendTestData", &TestAnalyticsData::SendTestData);
    });
}
