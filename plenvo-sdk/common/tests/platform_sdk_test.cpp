/*
 * Tests how PlatformSdk creates its APIs on first use and how its update pump runs queued work and
 * handlers. CountingSdk overrides the factories to count, delay or fail creation, which exposes
 * double creation under a race and the retry after a failure. The pump tests fix the order within
 * one NotifyUpdate, responses first and OnUpdate handlers last, and the moment from which a
 * handler added on another thread takes part. ResponseManager's queue is static and therefore
 * shared between tests, unlike the SDK objects, which each test makes afresh.
 */
#include "plenvo-sdk/common/platform_sdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "plenvo-sdk/common/no_op_access_api.h"
#include "plenvo-sdk/common/response_manager.h"
#include "testkit/test_world.h"

namespace Plenvo::Games {
namespace {

using Player::Access::IAccessApi;
using Player::Access::NoOpAccessApi;

/// Counts its access factory's runs; the factory can be slowed, made to give none, or made to throw.
class CountingSdk final : public PlatformSdk {
  public:
    // Counts the run before sleeping or failing, so failed attempts are included in created. The
    // sleep widens the window in which a second thread could enter the factory as well.
    std::unique_ptr<IAccessApi> CreateAccessApi() override {
        ++created;
        std::this_thread::sleep_for(std::chrono::milliseconds(slowMs));
        if (failuresLeft > 0) {
            --failuresLeft;
            if (throwOnFailure) throw std::runtime_error("factory failed");
            return nullptr;
        }
        return PlatformSdk::CreateAccessApi();
    }
    std::unique_ptr<Performance::Telemetry::ITelemetryApi> CreateTelemetryApi() override {
        return noTelemetry ? nullptr : PlatformSdk::CreateTelemetryApi();
    }

    std::atomic<int> created{0};
    int slowMs = 0;
    int failuresLeft = 0;
    bool throwOnFailure = false;
    bool noTelemetry = false;
};

TEST(PlatformSdk, TwoThreadsReadingAnApiForTheFirstTimeGetOneObjectMadeOnce) {
    // A race may not show in a single try, so it is repeated with a fresh SDK whose API has not
    // been made yet.
    for (int round = 0; round < 20; ++round) {
        CountingSdk sdk;
        sdk.slowMs = 1;
        // Holds both threads at the starting line until both exist; otherwise the first could
        // finish before the second is started.
        std::atomic<bool> go{false};
        IAccessApi* seen[2] = {nullptr, nullptr};
        std::vector<std::thread> threads;
        for (int t = 0; t < 2; ++t)
            threads.emplace_back([&, t] {
                while (!go) std::this_thread::yield();
                // Each thread writes its own slot, and the slots are read only after both joins,
                // so the array needs no lock.
                seen[t] = sdk.AccessApi();
            });
        go = true;
        for (auto& thread : threads) thread.join();
        ASSERT_NE(seen[0], nullptr);
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(sdk.created, 1);
        EXPECT_EQ(sdk.AccessApi(), seen[0]);  // made once, then only read
        EXPECT_EQ(sdk.created, 1);
    }
}

TEST(PlatformSdk, AFactoryThatFailsLeavesTheFieldEmptyAndTheNextReadTriesAgain) {
    CountingSdk none;
    none.failuresLeft = 1;
    EXPECT_EQ(none.AccessApi(), nullptr);
    IAccessApi* made = none.AccessApi();
    EXPECT_NE(dynamic_cast<NoOpAccessApi*>(made), nullptr);
    // One failed run and one successful run: a null result is not remembered as the answer.
    EXPECT_EQ(none.created, 2);

    CountingSdk throwing;
    throwing.failuresLeft = 1;
    throwing.throwOnFailure = true;
    EXPECT_THROW(throwing.AccessApi(),
                 std::runtime_error);  // the failure reaches the caller; the lock is free
    EXPECT_NE(throwing.AccessApi(), nullptr);
    EXPECT_EQ(throwing.created, 2);
}

TEST(PlatformSdk, OffAndroidTelemetryIsOffAndTheVersionIsUnversioned) {
    PlatformSdk sdk;
    EXPECT_FALSE(sdk.IsTelemetryFeatureSupported());
    EXPECT_EQ(sdk.SdkVersion(), "unversioned");
    EXPECT_EQ(sdk.crashReporter(), nullptr);
    sdk.SetupCrashReporter();
    ASSERT_NE(sdk.crashReporter(), nullptr);
    EXPECT_EQ(sdk.crashReporter()->crashClient, nullptr);  // made, not set up

    CountingSdk withoutTelemetry;
    withoutTelemetry.noTelemetry = true;
    // With a factory that gives no telemetry API the answer is true, the opposite of the plain
    // SDK's answer above.
    EXPECT_TRUE(withoutTelemetry.IsTelemetryFeatureSupported());
}

TEST(PlatformSdk, ThePumpDrainsTheResponseQueueWithWhatIsAddedMeanwhileThenRaisesOnUpdate) {
    // Clears what an earlier test may have left in the static queue, which would otherwise run in
    // this pump.
    ResponseManager::Reset();
    PlatformSdk sdk;
    std::vector<std::string> ran;
    ResponseManager::Add(std::make_unique<ResponseDispatcher>([&] {
        ran.push_back("first");
        ResponseManager::Add(
            std::make_unique<ResponseDispatcher>([&] { ran.push_back("added during the drain"); }));
    }));
    ResponseManager::Add(std::make_unique<ResponseDispatcher>());  // no action: nothing runs
    ResponseManager::Add(std::make_unique<ResponseDispatcher>([&] { ran.push_back("second"); }));
    sdk.AddOnUpdate([&] { ran.push_back("OnUpdate"); });
    sdk.NotifyUpdate();
    // The nested response goes to the back of the queue, so it runs after "second", but still in
    // the same pump and before OnUpdate.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "added during the drain", "OnUpdate"}));
    EXPECT_TRUE(ResponseManager::responseQueue().empty());
}

TEST(PlatformSdk, AHandlerAddedFromAnotherThreadWhileThePumpRunsJoinsFromTheNextRaise) {
    PlatformSdk sdk;
    std::atomic<int> early{0};
    std::atomic<int> late{0};
    std::atomic<bool> added{false};
    HandlerId lateId = 0;
    sdk.AddOnUpdate([&] { ++early; });
    std::thread other([&] {
        while (early < 5) std::this_thread::yield();
        lateId = sdk.AddOnUpdate([&] { ++late; });
        added = true;
    });
    int pumpsAfterAdd = 0;
    while (pumpsAfterAdd < 3) {
        // Sampled before the pump, so a pump during which the handler is being added is not
        // counted. If it is added during pump 6, pumps 7, 8 and 9 are the counted ones, and late
        // must be at least 3.
        const bool wasAdded = added;
        sdk.NotifyUpdate();
        if (wasAdded) ++pumpsAfterAdd;
    }
    other.join();
    EXPECT_GE(late, 3);
    EXPECT_LE(late, early);
    // The join above makes lateId, a plain variable written by the other thread, readable here.
    sdk.RemoveOnUpdate(lateId);
    const int before = late;
    sdk.NotifyUpdate();
    EXPECT_EQ(late, before);
}

}  // namespace
}  // namespace Plenvo::Games
