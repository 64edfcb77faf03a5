/*
 * Checks the components that drive the performance tests: that four of them survive a scene load,
 * that PerformanceAnalyticsTestRunner builds a driver and its job and links them, and that its
 * operations can be found by name. The tests work on spawned components in a TestWorld and inspect
 * the public fields after the call. The scene source is static state, so the test that replaces it
 * also empties it again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/type_registry.h"
#include "game/devtools/testing/front_end_performance_test.h"
#include "game/devtools/testing/load_single_level_integration_test.h"
#include "game/devtools/testing/on_deice_performance_integration_test.h"
#include "game/devtools/testing/on_device_perf_test_job.h"
#include "game/devtools/testing/performance_analytics_test_runner.h"
#include "game/devtools/testing/performance_integration_test.h"
#include "game/devtools/testing/register_testing_types.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "testkit/test_world.h"

namespace {

TEST(TestDrivers, KeepTheirObjectsAcrossSceneLoadsAndDoNothingElse) {
    testkit::TestWorld world;
    // Both callbacks accept whatever path they get and the second adds nothing to the scene, so
    // the load succeeds without a file and the new scene stays empty.
    engine::SceneManager::SetSceneSource(
        {[](const std::string&) { return true; }, [](engine::Scene&, const std::string&) { return true; }});
    auto* a = world.Spawn<FrontEndPerformanceTest>("A");
    auto* b = world.Spawn<LoadSingleLevelIntegrationTest>("B");
    auto* c = world.Spawn<OnDeicePerformanceIntegrationTest>("C");
    auto* d = world.Spawn<PerformanceIntegrationTest>("D");
    engine::SceneManager::LoadScene("s/Next.json");
    world.Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->path, "s/Next.json");
    // The element type is spelled out because the four pointers have different classes and no
    // common type could be deduced from them.
    for (engine::Behaviour* driver : std::initializer_list<engine::Behaviour*>{a, b, c, d}) {
        ASSERT_TRUE(driver->IsAlive());
        // Being in the persistent scene is what keeps an object alive when the active scene is
        // replaced.
        EXPECT_EQ(driver->gameObject()->scene(), engine::SceneManager::PersistentScene());
    }
    EXPECT_EQ(OnDeicePerformanceIntegrationTest::EMPTY_SCENE_PATH,
              "Assets/Scenes/IntegrationTests/EmptyScene.json");
    EXPECT_EQ(PerformanceIntegrationTest::EMPTY_SCENE_PATH,
              OnDeicePerformanceIntegrationTest::EMPTY_SCENE_PATH);
    engine::SceneManager::SetSceneSource({});
}

TEST(PerformanceAnalyticsTestRunner, CreateTestAssemblesTheDriverAndItsJobForTheChosenLevel) {
    testkit::TestWorld world;
    auto* map = engine::Object::Create<LevelMap>();
    SceneList* lists[3];
    // Taken by reference so that the array keeps the pointers. Three separate lists make a wrong
    // index show up in the check against lists[1].
    for (SceneList*& list : lists) {
        list = engine::Object::Create<SceneList>();
        map->sceneLists.emplace_back(list);
    }
    auto* runner = world.Spawn<PerformanceAnalyticsTestRunner>("Runner");
    runner->levelMap = map;
    // CreateTest uses this index to pick the scene list, so the untouched default selects the
    // second of the three.
    EXPECT_EQ(runner->currSceneList, 1);
    runner->CreateTest();

    OnDeicePerformanceIntegrationTest* test = runner->currentlyRunningTest.Get();
    OnDevicePerfTestJob* job = runner->currentlyRunningTestJob.Get();
    ASSERT_NE(test, nullptr);
    ASSERT_NE(job, nullptr);
    // Driver and job are added to the runner's own game object, not to new ones.
    EXPECT_EQ(test->gameObject(), runner->gameObject());
    EXPECT_EQ(job->gameObject(), runner->gameObject());
    EXPECT_EQ(test->levelMap.Get(), map);
    EXPECT_EQ(test->sceneList.Get(), lists[1]);
    EXPECT_TRUE(test->forceProgressToLevel);
    ASSERT_EQ(test->testJobs.size(), 1u);
    EXPECT_EQ(test->testJobs[0].Get(), job);

    auto* outside = world.Spawn<PerformanceAnalyticsTestRunner>("Outside");
    outside->levelMap = map;
    // Valid indices for three lists are 0 to 2, so 3 is the first one past the end. CreateTest
    // must then log an error and still create the driver, with a null scene list.
    outside->currSceneList = 3;
    world.log().ExpectError("the level map has no main level");
    outside->CreateTest();
    EXPECT_EQ(outside->currentlyRunningTest->sceneList.Get(), nullptr);
}

TEST(PerformanceAnalyticsTestRunner, ItsOperationsAreReachableByName) {
    // Registration has to come first, since the lookup goes through the type registry by string. A
    // renamed method would still compile elsewhere but fail here.
    RegisterTestingTypes();
    const engine::TypeInfo* type = engine::TypeRegistry::Find("PerformanceAnalyticsTestRunner");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindMethod("CreateTest"), nullptr);
    EXPECT_NE(type->FindMethod("RunTests"), nullptr);
}

}  // namespace
