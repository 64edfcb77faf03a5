/*
 * Tests the life of a WorkerPool: jobs are taken in submission order, a throwing job is logged,
 * and Shutdown finishes the queue, joins the threads and refuses later jobs. Results are read
 * after Shutdown or after waiting on a CompletionSource, since Submit itself returns before the
 * job is done.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/threading/completion_source.h"
#include "engine/threading/worker_pool.h"
#include "testkit/log_capture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(WorkerPool, ShutdownRunsEveryQueuedJobOnThePoolThreadsThenRefusesMore) {
    constexpr int kJobs = 200;
    std::atomic<int> ran{0};
    std::mutex mutex;
    std::set<std::thread::id> threads;
    WorkerPool pool(3);
    EXPECT_EQ(pool.ThreadCount(), 3u);
    for (int i = 0; i < kJobs; ++i)
        ASSERT_TRUE(pool.Submit([&] {
            ++ran;
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }));
    pool.Shutdown();

    EXPECT_EQ(ran, kJobs);
    // Only an upper limit can be checked: one quick thread may take many jobs while another gets
    // none. The set is read without the lock because Shutdown has joined the threads.
    EXPECT_LE(threads.size(), 3u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    EXPECT_FALSE(pool.Submit([&] { ++ran; }));
    pool.Shutdown();  // a second shutdown is harmless
    EXPECT_EQ(ran, kJobs);
}

TEST(WorkerPool, AFailingJobIsLoggedAndCannotStopThePool) {
    testkit::LogCapture log;
    log.ExpectError("WorkerPool:");
    WorkerPool pool(1);
    CompletionSource<bool> shutdownRefused;
    // The pool has a single thread, so if this exception ended it, the next job would never run
    // and the wait below would time out.
    pool.Submit([] { throw std::runtime_error("job failed"); });
    pool.Submit([&] {
        pool.Shutdown();  // a worker cannot join itself
        // Reached only if the refused Shutdown returned; the value sent back also shows that a
        // pool thread recognises itself.
        shutdownRefused.TrySetResult(pool.IsWorkerThread());
    });
    ASSERT_TRUE(shutdownRefused.GetTask().Wait(10s));
    EXPECT_TRUE(shutdownRefused.GetTask().GetResult());
    EXPECT_FALSE(pool.IsWorkerThread());
    pool.Shutdown();
    EXPECT_EQ(log.Count(LogLevel::Error, "job failed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Shutdown called from one of its own jobs"), 1);
}

TEST(WorkerPool, AskingForNoThreadsStillGivesOne) {
    WorkerPool pool(0);
    EXPECT_EQ(pool.ThreadCount(), 1u);
    CompletionSource<int> done;
    pool.Submit([&] { done.TrySetResult(1); });
    EXPECT_TRUE(done.GetTask().Wait(10s));
}

// One thread takes jobs in the order submitted, while the queue wraps around and grows under it.
TEST(WorkerPool, OneThreadRunsJobsInSubmissionOrderAcrossQueueGrowth) {
    WorkerPool pool(1);
    std::mutex mutex;
    std::vector<int> order;
    // Builds a job that notes its number. The number is copied into the job, because the parameter
    // is gone by the time the job runs.
    auto record = [&](int i) {
        return [&, i] {
            std::lock_guard lock(mutex);
            order.push_back(i);
        };
    };
    for (int i = 0; i < 5; ++i) pool.Submit(record(i));
    CompletionSource<bool> release;
    pool.Submit([&] { release.GetTask().Wait(10s); });  // holds the thread while the queue fills
    for (int i = 5; i < 40; ++i) pool.Submit(record(i));
    // Lets the held thread go on to the 35 jobs queued behind it; with the first 5 that makes 40
    // entries, as the holding job records nothing.
    release.TrySetResult(true);
    // Also needed for lifetime: `order` and `mutex` are declared after the pool and destroyed
    // before it, so no job may still be running at the end of the test.
    pool.Shutdown();
    ASSERT_EQ(order.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

}  // namespace
}  // namespace engine
