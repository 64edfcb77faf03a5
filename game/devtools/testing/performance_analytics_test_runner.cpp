/*
 * Builds a run by adding a driver and a job to its own object and linking them. Both components
 * and their references are in place before the map is checked, so a bad map or index costs the run
 * only its level.
 */
#include "game/devtools/testing/performance_analytics_test_runner.h"

#include "engine/core/game_object.h"
#include "game/devtools/testing/on_deice_performance_integration_test.h"
#include "game/devtools/testing/on_device_perf_test_job.h"
#include "game/flow/map/level_map.h"
#include "tavik-common/core/Console/d.h"

void PerformanceAnalyticsTestRunner::CreateTest() {
    auto* test = gameObject()->AddComponent<OnDeicePerformanceIntegrationTest>();
    auto* job = gameObject()->AddComponent<OnDevicePerfTestJob>();
    currentlyRunningTest = test;
    currentlyRunningTestJob = job;
    test->levelMap = levelMap;
    const LevelMap* map = levelMap.Get();
    if (map == nullptr) {
        // With 3 main levels the indices 0 to 2 pass; -1 and 3 are logged and leave sceneList
        // unset.
        D::Error("Test", "CreateTest: no level map is set on", gameObject()->name);
    } else if (currSceneList < 0 || currSceneList >= static_cast<int>(map->sceneLists.size())) {
        D::Error("Test", "CreateTest: the level map has no main level", currSceneList);
    } else {
        test->sceneList = map->sceneLists[static_cast<std::size_t>(currSceneList)];
    }
    test->forceProgressToLevel = true;
    test->testJobs.push_back(engine::Ref<TestJob>(job));
}
