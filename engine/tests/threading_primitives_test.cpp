/*
 * Tests three building blocks under threads: a locked queue, a list whose readers work on a
 * snapshot, and a flag and lazy value that are set up once. Some tests set threads against each
 * other and then check a result that holds for any interleaving. The others use one thread to pin
 * down edge cases such as an empty queue, a handler that removes itself or a first call that
 * throws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/threading/copy_on_write_list.h"
#include "engine/threading/locked_queue.h"
#include "engine/threading/once_flag.h"

namespace engine {
namespace {

TEST(LockedQueue, KeepsEachProducersOrderAcrossThreads) {
    constexpr int kProducers = 4;
    constexpr int kItems = 1000;
    LockedQueue<std::pair<int, int>> queue;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            for (int i = 0; i < kItems; ++i) queue.Push({p, i});
        });

    // Drain while the producers run, as the per-frame step does.
    std::vector<std::pair<int, int>> drained;
    while (drained.size() < static_cast<std::size_t>(kProducers * kItems)) queue.DrainInto(drained);
    // The loop above ends only when all 4 * 1000 items are out, so the producers have nothing left
    // to push and the join is short.
    for (auto& producer : producers) producer.join();

    // Holds the number expected next from each producer. Drained pairs (0,0), (1,0), (0,1) pass,
    // since producers may mix; a lost, repeated or swapped item fails at its own place.
    std::vector<int> next(kProducers, 0);
    for (const auto& [p, i] : drained) ASSERT_EQ(i, next[p]++) << "producer " << p;
    EXPECT_TRUE(queue.Empty());
}

TEST(LockedQueue, PopsOldestFirstAndReportsEmpty) {
    LockedQueue<std::string> queue;
    std::string out;
    EXPECT_FALSE(queue.TryPop(out));
    EXPECT_FALSE(queue.TryPop().has_value());
    queue.Push("a");
    queue.Push("b");
    queue.Push("c");
    EXPECT_TRUE(queue.TryPop(out));
    EXPECT_EQ(out, "a");
    EXPECT_EQ(queue.TryPop(), "b");
    std::vector<std::string> rest{"earlier"};
    // DrainInto appends to what the vector already holds and returns only the number it moved: 1
    // here, though the vector ends with two elements.
    EXPECT_EQ(queue.DrainInto(rest), 1u);
    EXPECT_EQ(rest, (std::vector<std::string>{"earlier", "c"}));
}

TEST(CopyOnWriteList, AHandlerRemovingItselfMidCallKeepsTheNextOneCalled) {
    CopyOnWriteList<std::function<void(int)>> handlers;
    std::vector<std::string> calls;
    // Captured by reference, because the handle exists only after Add has returned; the handler
    // reads it later, when it is invoked.
    CopyOnWriteList<std::function<void(int)>>::Handle self = 0;
    handlers.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    self = handlers.Add([&](int v) {
        calls.push_back("once" + std::to_string(v));
        EXPECT_TRUE(handlers.Remove(self));
    });
    handlers.Add([&](int v) {
        calls.push_back("c" + std::to_string(v));
        // Adds only on the first round. Invoke(1) walks the list as it was at its start, so "late"
        // is first called with 2.
        if (v == 1) handlers.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });

    handlers.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "once1", "c1"})) << "a handler added mid-call waits";
    calls.clear();
    handlers.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "c2", "late2"}));
    EXPECT_FALSE(handlers.Remove(self));
    EXPECT_FALSE(handlers.Remove(0));
}

TEST(CopyOnWriteList, ASnapshotStaysWholeWhileOtherThreadsChangeTheList) {
    struct Listener {
        // Counts visits through the snapshots; the thread that changes the list never touches it.
        std::atomic<int> calls{0};
    };
    Listener listeners[8];
    CopyOnWriteList<Listener*> list;
    std::atomic<bool> stop{false};
    std::thread changer([&] {
        while (!stop) {
            for (auto& listener : listeners) list.Add(&listener);
            for (auto& listener : listeners) list.RemoveItem(&listener);
        }
    });
    for (int round = 0; round < 2000; ++round) {
        // The snapshot is kept for the whole walk. Iterating over the live list instead would let
        // the other thread add and remove entries under the loop.
        const auto snapshot = list.GetSnapshot();
        for (const auto& entry : *snapshot) ++entry.item->calls;
    }
    stop = true;
    changer.join();
    // The changer looks at `stop` only between full rounds, and a round removes the eight entries
    // it added, so the list must end empty.
    EXPECT_EQ(list.Size(), 0u);
}

TEST(OnceFlag, CreatesOnceUnderContentionAndCanBeResetForTests) {
    std::atomic<int> created{0};
    Lazy<std::string> lazy([&] {
        ++created;
        return std::make_unique<std::string>("service");
    });
    std::vector<std::thread> threads;
    std::vector<std::string*> seen(8);
    // Each thread writes its own, already allocated element, so `seen` needs no lock.
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = lazy.Get(); });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(created, 1);
    for (auto* value : seen) EXPECT_EQ(value, seen[0]);

    // Reset drops the value but keeps the factory: the next Get runs it again and `created` goes
    // from 1 to 2.
    lazy.Reset();
    EXPECT_FALSE(lazy.IsCreated());
    EXPECT_EQ(*lazy.Get(), "service");
    EXPECT_EQ(created, 2);
}

TEST(OnceFlag, AFailedFirstCallIsTriedAgain) {
    OnceFlag flag;
    int attempts = 0;
    // The exception passes through Call and leaves the flag unset, so the second call runs its
    // function; the third finds the flag set and skips, giving two attempts.
    EXPECT_THROW(flag.Call([&] {
        ++attempts;
        throw std::runtime_error("not yet");
    }),
                 std::runtime_error);
    EXPECT_FALSE(flag.IsDone());
    flag.Call([&] { ++attempts; });
    flag.Call([&] { ++attempts; });
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(flag.IsDone());
}

}  // namespace
}  // namespace engine
