/*
 * Tests how a CompletionSource passes one value to its Task, and when and on which thread the
 * continuations run. ContinueWith runs in the completing call, ContinueOnMainThread goes through a
 * dispatcher unless the task is already complete and the caller is the main thread, and
 * ContinueOnWorker goes to a pool. The fixture makes the test's thread the main thread and owns
 * the dispatcher. Nothing posted there runs until a test calls Drain, so a test can look at the
 * state before and after the hand-over.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/threading/completion_source.h"
#include "engine/threading/main_thread.h"
#include "engine/threading/main_thread_dispatcher.h"
#include "engine/threading/worker_pool.h"
#include "testkit/log_capture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
constexpr auto kPatience = 10s;  // generous: only a broken hand-over takes this long

class CompletionSourceTest : public ::testing::Test {
  protected:
    // The thread that runs the test counts as the main thread from here on; whether
    // ContinueOnMainThread may run its callback inside the call depends on that.
    void SetUp() override { MainThread::Record(); }
    testkit::LogCapture log;
    MainThreadDispatcher dispatcher;
};

TEST_F(CompletionSourceTest, OnlyTheFirstCompletionCounts) {
    CompletionSource<std::string> source;
    const Task<std::string> task = source.GetTask();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FALSE(task.TryGetResult().has_value());

    EXPECT_TRUE(source.TrySetResult("first"));
    EXPECT_FALSE(source.TrySetResult("second"));
    EXPECT_EQ(task.GetResult(), "first");
}

TEST_F(CompletionSourceTest, RacingCompletersHaveExactlyOneWinnerAndContinuationsRunOnce) {
    constexpr int kThreads = 8;
    CompletionSource<int> source;
    std::atomic<int> continued{0};
    // Registered before any thread starts, so the winning TrySetResult runs it; a losing call that
    // ran it too would take the count above 1.
    source.GetTask().ContinueWith([&](const int&) { ++continued; });
    std::atomic<int> winners{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            if (source.TrySetResult(i)) ++winners;
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(continued, 1);
}

TEST_F(CompletionSourceTest, AWorkerCompletionContinuesOnTheMainThreadOnALaterDrain) {
    WorkerPool pool(2);
    CompletionSource<int> source;
    std::thread::id continuedOn;
    int received = 0;
    int drainsSeen = 0;
    // Minus one means "never ran". The counter goes up just before Drain, so a continuation run by
    // the drain records 1, while one run at completion would record 0.
    int continuedAtDrain = -1;
    source.GetTask().ContinueOnMainThread(
        [&](const int& value) {
            received = value;
            continuedOn = std::this_thread::get_id();
            continuedAtDrain = drainsSeen;
        },
        dispatcher);

    std::thread::id completedOn;
    ASSERT_TRUE(pool.Submit([&] {
        // Written before TrySetResult, so the successful Wait below makes it visible to the test's
        // thread without a lock.
        completedOn = std::this_thread::get_id();
        source.TrySetResult(41);
    }));
    ASSERT_TRUE(source.GetTask().Wait(kPatience));
    EXPECT_EQ(received, 0) << "nothing runs before the main thread drains";

    ++drainsSeen;
    dispatcher.Drain();
    EXPECT_EQ(received, 41);
    EXPECT_EQ(continuedAtDrain, 1);
    EXPECT_EQ(continuedOn, std::this_thread::get_id());
    EXPECT_TRUE(MainThread::IsMainThread());
    EXPECT_NE(completedOn, continuedOn);
}

TEST_F(CompletionSourceTest, AMainThreadCompletionStillWaitsForTheNextDrain) {
    CompletionSource<int> source;
    bool ran = false;
    source.GetTask().ContinueOnMainThread([&](const int&) { ran = true; }, dispatcher);
    source.TrySetResult(1);
    // Completing on the main thread is no shortcut: a continuation registered before the
    // completion is posted, not run inside TrySetResult.
    EXPECT_FALSE(ran);
    dispatcher.Drain();
    EXPECT_TRUE(ran);
}

TEST_F(CompletionSourceTest, AnAlreadyCompletedTaskContinuesInsideTheCall) {
    CompletionSource<int> source;
    source.TrySetResult(7);
    int mainThread = 0;
    int anyThread = 0;
    source.GetTask().ContinueOnMainThread([&](const int& v) { mainThread = v; }, dispatcher);
    source.GetTask().ContinueWith([&](const int& v) { anyThread = v; });
    EXPECT_EQ(mainThread, 7);
    EXPECT_EQ(anyThread, 7);
    // Nothing pending shows that the value was delivered directly and not also posted for a later
    // drain.
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST_F(CompletionSourceTest, AnAlreadyCompletedTaskSeenFromAWorkerStillGoesThroughTheDispatcher) {
    CompletionSource<int> source;
    source.TrySetResult(7);
    std::thread::id ranOn;
    std::thread worker([&] {
        source.GetTask().ContinueOnMainThread([&](const int&) { ranOn = std::this_thread::get_id(); },
                                              dispatcher);
    });
    worker.join();
    // A default-made thread id stands for no thread, so this says the callback has not run,
    // although the worker that registered it has already ended.
    EXPECT_EQ(ranOn, std::thread::id());
    dispatcher.Drain();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(CompletionSourceTest, WorkerContinuationsRunOnThePool) {
    WorkerPool pool(1);
    CompletionSource<int> source;
    // A second source carries the thread id back from the pool; waiting on its task also orders
    // the write before the read.
    CompletionSource<std::thread::id> ranOn;
    source.GetTask().ContinueOnWorker(pool,
                                      [&](const int&) { ranOn.TrySetResult(std::this_thread::get_id()); });
    source.TrySetResult(1);
    ASSERT_TRUE(ranOn.GetTask().Wait(kPatience));
    EXPECT_NE(ranOn.GetTask().GetResult(), std::this_thread::get_id());
}

TEST_F(CompletionSourceTest, ContinuationsThatThrowAreLoggedAndTheRestRun) {
    log.ExpectError("Task:");
    CompletionSource<int> source;
    int ran = 0;
    source.GetTask().ContinueWith([](const int&) { throw std::runtime_error("bad continuation"); });
    source.GetTask().ContinueWith([&](const int&) { ++ran; });
    source.TrySetResult(1);
    // There is no drain or wait in between: both continuations ran inside TrySetResult, and the
    // exception of the first did not leave that call.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "bad continuation"), 1);
}

TEST_F(CompletionSourceTest, ReadingTooEarlyOrFromAnEmptyTaskIsSafe) {
    log.ExpectError("before the task completed");
    CompletionSource<std::string> source;
    // Reading an unfinished task does not block; it logs the expected error and gives an empty
    // string.
    EXPECT_EQ(source.GetTask().GetResult(), "");
    const Task<std::string> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_FALSE(empty.Wait(1ms));
    // Nothing completes this source, so the wait runs out after its millisecond and returns false.
    EXPECT_FALSE(source.GetTask().Wait(1ms));
}

TEST_F(CompletionSourceTest, ANeverCompletedSourceReleasesItsContinuations) {
    auto tracker = std::make_shared<int>(0);
    std::weak_ptr<int> watch = tracker;
    {
        CompletionSource<int> source;
        // The lambda holds a copy of the shared pointer. Once `tracker` is reset that copy is the
        // last owner, so `watch` expires exactly when the stored continuation is destroyed.
        source.GetTask().ContinueOnMainThread([tracker](const int&) {}, dispatcher);
        tracker.reset();
        EXPECT_FALSE(watch.expired());
    }
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
