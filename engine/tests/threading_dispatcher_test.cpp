/*
 * Tests the queue that carries jobs to the thread calling Drain. A drain runs the jobs that were
 * waiting when it began, in posting order, and returns how many it took, including those that
 * threw. Jobs posted meanwhile wait for the next drain, and a drain started from within a job is
 * refused. The tests drain by hand, so one Drain call stands for one frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/threading/main_thread_dispatcher.h"
#include "testkit/log_capture.h"

namespace engine {
namespace {

TEST(Dispatcher, APostMadeDuringTheDrainRunsNextFrame) {
    MainThreadDispatcher dispatcher;
    std::vector<std::string> ran;
    dispatcher.Post([&] {
        ran.push_back("first");
        dispatcher.Post([&] { ran.push_back("posted during drain"); });
    });
    dispatcher.Post([&] { ran.push_back("second"); });

    // The nested post is not counted: two jobs were waiting at the start, and the third stays
    // pending for the next call.
    EXPECT_EQ(dispatcher.Drain(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_EQ(ran.back(), "posted during drain");
    EXPECT_EQ(dispatcher.Drain(), 0u);
}

TEST(Dispatcher, PostsFromManyThreadsAllRunOnTheDrainingThreadInPostingOrder) {
    constexpr int kThreads = 6;
    constexpr int kPosts = 500;
    MainThreadDispatcher dispatcher;
    std::vector<std::vector<int>> seen(kThreads);
    // Needs no lock although many threads post: the jobs that push to it run one after another
    // inside the single Drain call.
    std::vector<std::thread::id> runners;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i)
                dispatcher.Post([&, t, i] {
                    seen[t].push_back(i);
                    runners.push_back(std::this_thread::get_id());
                });
        });
    for (auto& thread : threads) thread.join();

    // The posting threads have been joined, so one drain finds 6 * 500 = 3000 jobs.
    EXPECT_EQ(dispatcher.Drain(), static_cast<std::size_t>(kThreads * kPosts));
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts));
        // Order is checked per posting thread only; how the threads interleave is left open.
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    for (const auto& id : runners) ASSERT_EQ(id, std::this_thread::get_id());
}

TEST(Dispatcher, AThrowingJobIsLoggedAndTheOthersStillRun) {
    testkit::LogCapture log;
    log.ExpectError("MainThreadDispatcher:");
    MainThreadDispatcher dispatcher;
    int ran = 0;
    dispatcher.Post([] { throw std::runtime_error("boom"); });
    dispatcher.Post([&] {
        ++ran;
        EXPECT_EQ(dispatcher.Drain(), 0u) << "a drain inside a drain does nothing";
    });
    dispatcher.Post([&] { ++ran; });

    // The job that threw is counted too, so three were taken while `ran` reaches only 2. The
    // refused inner drain left the last job to this one.
    EXPECT_EQ(dispatcher.Drain(), 3u);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Drain called from a posted job"), 1);
}

TEST(Dispatcher, ResetDropsPendingJobsUnrun) {
    MainThreadDispatcher dispatcher;
    bool ran = false;
    dispatcher.Post([&] { ran = true; });
    dispatcher.ResetForTests();
    EXPECT_EQ(dispatcher.Drain(), 0u);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
