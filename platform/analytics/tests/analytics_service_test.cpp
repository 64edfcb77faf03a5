/*
 * Checks the analytics service through its public calls and its own record: when and on which
 * thread an initialisation continues, how a scripted failure arrives, and that event parameters
 * keep their order. The record is shared by the whole process, so the exact comparisons of calls()
 * need it empty when a test starts.
 */
#include "platform/analytics/analytics_service.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/threading/main_thread.h"
#include "testkit/test_world.h"

namespace platform::analytics {
namespace {

TEST(AnalyticsService, InitialisationContinuesOnTheMainThreadInTheScriptedFrame) {
    testkit::TestWorld world;
    AnalyticsService::ScriptInitialisation(3);
    int frame = 0;
    int continuedIn = -1;
    bool onMain = false;
    AnalyticsService::InitializeAsync().ContinueOnMainThread([&](const InitialisationResult& result) {
        EXPECT_TRUE(result.succeeded);
        continuedIn = frame;
        onMain = engine::MainThread::IsMainThread();
    });
    // The continuation captures frame by reference, so continuedIn gets the number of the step it
    // ran in, or stays -1 if it did not run. The fourth step goes one past the script and would
    // show a late completion as 4.
    for (frame = 1; frame <= 4; ++frame) world.Step();
    EXPECT_EQ(continuedIn, 3);
    EXPECT_TRUE(onMain);
}

TEST(AnalyticsService, AFailureReachesTheContinuation) {
    testkit::TestWorld world;
    AnalyticsService::ScriptInitialisation(1, "no network");
    // Starts out as a success, so the checks below pass only if the continuation replaced it.
    InitialisationResult seen;
    AnalyticsService::InitializeAsync().ContinueOnMainThread(
        [&](const InitialisationResult& r) { seen = r; });
    world.Step();
    EXPECT_FALSE(seen.succeeded);
    EXPECT_EQ(seen.error, "no network");
    EXPECT_EQ(AnalyticsService::calls(),
              (std::vector<std::string>{"initialize", "initialize failed: no network"}));
}

TEST(AnalyticsService, EventsKeepTheirParametersInInsertionOrder) {
    testkit::TestWorld world;
    AnalyticsService::SetExternalUserId("p1");
    AnalyticsService::StartDataCollection();
    CustomEvent event("levelComplete");
    // Added against alphabetical order, so storage sorted by key would fail the comparison.
    event.Add("zeta", "1");
    event.Add("alpha", "2");
    AnalyticsService::RecordEvent(event);
    AnalyticsService::RecordEvent("resetPlayerProgress");
    EXPECT_EQ(AnalyticsService::calls(),
              (std::vector<std::string>{"setExternalUserId p1", "startDataCollection",
                                        "recordEvent levelComplete zeta=1 alpha=2",
                                        "recordEvent resetPlayerProgress"}));
    EXPECT_EQ(AnalyticsService::externalUserId(), "p1");
    // Stops the test here on a wrong size, before the second event is indexed.
    ASSERT_EQ(AnalyticsService::events().size(), 2u);
    EXPECT_TRUE(AnalyticsService::events()[1].parameters().empty());
}

}  // namespace
}  // namespace platform::analytics
