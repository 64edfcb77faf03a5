/*
 * Tests how TavikMainThread records the main thread, guards against calls from other threads and
 * brings results back to the main thread. Initialize or EnsureInitialized must run on the main
 * thread, and attempts from a worker are logged as errors without changing the record.
 * Continuations go through the recorded dispatcher, which runs them while the test world steps a
 * frame.
 */
#include "plenvo-sdk/common/tavik_main_thread.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/threading/completion_source.h"
#include "engine/threading/worker_pool.h"
#include "testkit/test_world.h"

namespace Plenvo::Games {
namespace {

TEST(TavikMainThread, TheMainThreadIsRecordedOnceAndAWorkerCannotRepointIt) {
    testkit::TestWorld world;
    // Announces the one error that the worker's call below is meant to log.
    world.log().ExpectError("TavikMainThread: Initialize called off the main thread");
    EXPECT_FALSE(TavikMainThread::IsInitialized());
    TavikMainThread::Initialize();
    ASSERT_TRUE(TavikMainThread::IsInitialized());
    EXPECT_EQ(TavikMainThread::MainThreadId(), std::this_thread::get_id());
    EXPECT_EQ(TavikMainThread::Context(), &engine::MainThreadDispatcher::Instance());

    std::thread worker([] { TavikMainThread::EnsureInitialized(); });
    worker.join();
    EXPECT_EQ(TavikMainThread::MainThreadId(), std::this_thread::get_id());
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "off the main thread"), 1);
    TavikMainThread::EnsureInitialized();  // again on the main thread: nothing changes, nothing logged
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}

TEST(TavikMainThread, AssertIsMainThreadChecksInDevelopmentBuildsOnly) {
    testkit::TestWorld world;
    world.log().ExpectError("called off the main thread where the main thread is required");
    TavikMainThread::Initialize();
    TavikMainThread::AssertIsMainThread();
    // The same wrong-thread call is made twice, here before the development flag is set and below
    // after it. Only the second may log, so the error count goes from 0 to 1.
    std::thread release([] { TavikMainThread::AssertIsMainThread(); });
    release.join();
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);

    engine::Application::SetDevelopmentBuild(true);
    TavikMainThread::AssertIsMainThread();
    std::thread development([] { TavikMainThread::AssertIsMainThread(); });
    development.join();
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}

TEST(TavikMainThread, AResultCompletedOnAWorkerContinuesOnTheMainThreadInALaterFrame) {
    testkit::TestWorld world;
    TavikMainThread::Initialize();
    engine::CompletionSource<int> source;
    std::thread::id ranOn;
    int ranInFrame = -1;
    source.GetTask().ContinueOnMainThread(
        [&](const int&) {
            ranOn = std::this_thread::get_id();
            ranInFrame = engine::Time::frameCount();
        },
        *TavikMainThread::Context());
    world.Step(1);
    // Read between the steps to have the count that the continuation should see: if it is 1 here,
    // ranInFrame must also be 1.
    const int completedAfterFrame = engine::Time::frameCount();
    // The job completes its own copy of the source, and the task taken from the original still
    // receives the result, so copies share one completion.
    engine::WorkerPool::Shared().Submit([source]() mutable { source.TrySetResult(7); });
    engine::WorkerPool::Shared().WaitIdle();
    // WaitIdle has returned, so the result is already set; the untouched -1 shows that the
    // continuation is waiting for a frame.
    EXPECT_EQ(ranInFrame, -1);  // not inside the worker, not before a frame
    world.Step(1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(ranInFrame, completedAfterFrame);

    // An already completed result continues inside the call.
    bool inside = false;
    source.GetTask().ContinueOnMainThread([&](const int&) { inside = true; }, *TavikMainThread::Context());
    EXPECT_TRUE(inside);
}

}  // namespace
}  // namespace Plenvo::Games
