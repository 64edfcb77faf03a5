/*
 * Tests waiting for a WorkerPool to run dry, and the pool shared by the whole process. WaitIdle
 * must cover queued jobs, running jobs and jobs queued by other jobs, and must refuse to wait when
 * called from a job of the same pool.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/threading/worker_pool.h"
#include "testkit/log_capture.h"

namespace engine {
namespace {

TEST(WorkerPool, WaitIdleReturnsOnlyOnceQueuedAndRunningJobsHaveFinished) {
    WorkerPool pool(2);
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i)
        pool.Submit([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A job that queues another: the pool is idle only after both.
            pool.Submit([&] { ++done; });
            ++done;
        });
    pool.WaitIdle();
    // Twenty jobs count once each and queue one more that also counts: 20 * 2 = 40.
    EXPECT_EQ(done, 40);
    pool.WaitIdle();  // already idle: returns at once
}

TEST(WorkerPool, WaitIdleFromOwnJobIsRefusedWithAnError) {
    testkit::LogCapture log;
    log.ExpectError("WaitIdle called from one of its own jobs");
    WorkerPool pool(1);
    std::atomic<bool> returned{false};
    pool.Submit([&] {
        // The calling job is itself still running, so a real wait could never end; the call logs
        // an error and returns instead.
        pool.WaitIdle();
        returned = true;
    });
    pool.WaitIdle();
    EXPECT_TRUE(returned);
}

TEST(WorkerPool, SharedPoolIsOneProcessWidePool) {
    EXPECT_EQ(&WorkerPool::Shared(), &WorkerPool::Shared());
    EXPECT_EQ(WorkerPool::Shared().ThreadCount(), WorkerPool::kSharedThreads);
    std::atomic<bool> ran{false};
    WorkerPool::Shared().Submit([&] { ran = true; });
    WorkerPool::Shared().WaitIdle();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace engine
