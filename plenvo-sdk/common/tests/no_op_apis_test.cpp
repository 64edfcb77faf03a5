/*
 * Checks that the no-op access, profile, blob store and telemetry APIs give harmless answers and
 * give them at the right moment. Access is granted inside the call itself, while language and blob
 * requests must be answered by a worker of the shared pool. To prove the latter without a race,
 * Answer parks the whole pool behind a PoolGate, makes the request, attaches a continuation and
 * only then lets the workers go. The continuation records its thread, which is compared with the
 * test's own. Each test builds its own TestWorld, whose log it may inspect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/threading/worker_pool.h"
#include "plenvo-sdk/api/in_game_events.h"
#include "plenvo-sdk/common/no_op_access_api.h"
#include "plenvo-sdk/common/no_op_blob_store_api.h"
#include "plenvo-sdk/common/no_op_profiles_api.h"
#include "plenvo-sdk/common/no_op_telemetry_api.h"
#include "testkit/test_world.h"

namespace Plenvo::Games {
namespace {

using namespace std::chrono_literals;

/// Keeps every thread of the shared pool busy until it goes, so that work queued meanwhile waits.
class PoolGate {
  public:
    // Submits one spinning job per pool thread and returns only when all of them have started.
    // Waiting for the count matters: a job still in the queue would leave a thread free to answer
    // the request too early.
    PoolGate() {
        for (std::size_t i = 0; i < engine::WorkerPool::kSharedThreads; ++i)
            engine::WorkerPool::Shared().Submit([state = _state] {
                ++state->parked;
                while (!state->open) std::this_thread::yield();
            });
        while (_state->parked < static_cast<int>(engine::WorkerPool::kSharedThreads))
            std::this_thread::yield();
    }
    // Only raises the flag and does not wait for the jobs to leave their loops. They may read the
    // state after the gate is gone, which is why each job holds its own shared pointer to it.
    ~PoolGate() { _state->open = true; }

  private:
    struct State {
        std::atomic<int> parked{0};
        std::atomic<bool> open{false};
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

/// The request's result and whether it was completed off the calling thread.
template <class Request>
auto Answer(Request request) {
    // A default id stands for no thread, so a continuation that never ran is told apart from one
    // that ran on the calling thread.
    std::thread::id completedOn;
    // The gate lives only inside this lambda. Leaving it opens the pool after the continuation is
    // attached; were the gate still held at the Wait below, the task could not complete and the
    // wait would time out.
    auto task = [&] {
        PoolGate gate;  // the answer cannot be worked out before the continuation is attached
        auto made = request();
        EXPECT_FALSE(made.IsCompleted());
        made.ContinueWith([&](const auto&) { completedOn = std::this_thread::get_id(); });
        return made;
    }();
    EXPECT_TRUE(task.Wait(5s));
    // The task can count as completed before its continuation has finished, so the pool must go
    // idle before completedOn is read.
    engine::WorkerPool::Shared().WaitIdle();
    return std::make_pair(task.TryGetResult(),
                          completedOn != std::thread::id() && completedOn != std::this_thread::get_id());
}

TEST(NoOpAccessApi, GrantsAtOnceAfterReportingTheServiceInterfaceHidden) {
    testkit::TestWorld world;
    Player::Access::NoOpAccessApi access;
    std::vector<std::string> order;
    access.AddOnPlenvoUIHidden([&] { order.push_back("hidden"); });
    access.AddOnPlenvoUIShown([&] { order.push_back("shown"); });
    const auto task = access.RequestPlayerAccess();
    order.push_back("returned");
    // "hidden" ahead of "returned" shows that the handler ran inside the request, and the absence
    // of "shown" that the other event was not raised.
    EXPECT_EQ(order, (std::vector<std::string>{"hidden", "returned"}));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.TryGetResult()->Error());
    EXPECT_EQ(task.TryGetResult()->Data().PlayerId(), "NoOpPlayerId");
    EXPECT_TRUE(world.log().Contains("PlenvoSdkImpl NoOpShowPlenvoUI"));
    access.ShowPlenvoAccessButton();
    access.HidePlenvoAccessButton();
    EXPECT_TRUE(world.log().Contains("PlenvoSdkImpl NoOpShowPlenvoAccessButton"));
    EXPECT_TRUE(world.log().Contains("PlenvoSdkImpl NoOpHidePlenvoAccessButton"));
}

TEST(NoOpProfilesApi, AnEditorProfileWhoseLanguageIsAnsweredFromAWorker) {
    testkit::TestWorld world;
    Player::Profiles::NoOpProfilesApi profiles;
    const auto current = profiles.GetCurrentProfile();
    ASSERT_FALSE(current.Error());
    EXPECT_EQ(current.Data()->PlayerID(), "0");
    EXPECT_EQ(current.Data()->Handle(), "NoOp_player");
    EXPECT_EQ(current.Data()->PreferredLanguage(), "no-OP");

    auto [set, setOffThread] = Answer([&] { return profiles.SetPreferredLanguage("fr"); });
    EXPECT_EQ(set->Data(), "fr");
    EXPECT_TRUE(setOffThread);
    // The language must survive in the API object between calls, while the player id stays as it
    // was.
    EXPECT_EQ(profiles.GetCurrentProfile().Data()->PreferredLanguage(), "fr");
    EXPECT_EQ(profiles.GetCurrentProfile().Data()->PlayerID(), "0");
    auto [reset, resetOffThread] = Answer([&] { return profiles.ResetPreferredLanguage(); });
    EXPECT_EQ(reset->Data(), "no-OP");
    EXPECT_TRUE(resetOffThread);
}

TEST(NoOpBlobStoreApi, AnEmptyStoreWhereEveryOperationSucceedsOnAWorker) {
    testkit::TestWorld world;
    Storage::Blobs::NoOpBlobStoreApi store;
    auto [list, listOff] = Answer([&] { return store.GetPlayerBlobs(); });
    EXPECT_TRUE(listOff);
    EXPECT_FALSE(list->Error());
    EXPECT_TRUE(list->Data().empty());

    auto [write, writeOff] = Answer([&] {
        return store.WritePlayerBlob("slot_0", Storage::Blobs::BlobContainer(Storage::Blobs::Bytes{1, 2}));
    });
    EXPECT_TRUE(writeOff);
    EXPECT_FALSE(write->Error() || write->Data().Conflict());

    auto [read, readOff] = Answer([&] { return store.ReadPlayerBlob("slot_0"); });
    EXPECT_TRUE(readOff);
    ASSERT_FALSE(read->Error());
    ASSERT_TRUE(read->Data().BlobContainer());
    EXPECT_FALSE(read->Data().Conflict());
    // The blob must be present yet empty. The two bytes written to the same slot above do not come
    // back, so a successful write stores nothing.
    ASSERT_TRUE(read->Data().BlobContainer()->Blob());
    EXPECT_TRUE(read->Data().BlobContainer()->Blob()->empty());  // zero bytes: an empty file to the back end
    EXPECT_EQ(read->Data().BlobContainer()->ServerSyncTimestamp(), "");

    auto [removed, removedOff] = Answer([&] { return store.DeletePlayerBlob("slot_0"); });
    EXPECT_TRUE(removedOff);
    EXPECT_FALSE(removed->Error() || removed->Data().Conflict());
    auto [resolved, resolvedOff] = Answer(
        [&] { return store.ResolveConflict("slot_0", Storage::Blobs::ConflictResolution::KeepRemote); });
    EXPECT_TRUE(resolvedOff);
    EXPECT_FALSE(resolved->Error());
}

TEST(NoOpTelemetryApi, DropsEventsAndKeepsAttributionOff) {
    testkit::TestWorld world;
    Performance::Telemetry::NoOpTelemetryApi telemetry;
    telemetry.LogEvent(Performance::Telemetry::NewGameStart());
    EXPECT_FALSE(telemetry.ShouldEnablePlayerAttribution());
    EXPECT_TRUE(world.log().Lines().empty());
}

}  // namespace
}  // namespace Plenvo::Games
