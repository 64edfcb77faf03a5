// The subscription back end against the simulated service: answers from the service's threads become
// events that the library's step dispatches on the main thread, in the order the answers came.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/threading/worker_pool.h"
#include "tavik-common/plenvo/tests/plenvo_fixture.h"

namespace plenvotest {
namespace {

using Plenvo::Games::kErrorBlobNameInvalid;
using Plenvo::Games::kErrorBlobTooLarge;

// Drives the back end through the library's cloud interface and checks which result code, file
// data and message each answer turns into. A request goes to the simulated service, its answer is
// queued as an event, and a callback runs only when Execute or a world step dispatches that event,
// so tests must step before they look at results. Conflicts take a separate path through
// conflictAction, which the fixture collects into a shared list. The last tests swap the simulated
// service for a store that answers at once, or for no SDK layer, to reach cases the service does
// not produce.
class PlenvoSystemTest : public PlenvoWorld {
  protected:
    // The library is spawned first because the back end that receives conflictAction comes with
    // it. A test may replace this action, after which the conflicts list is filled only by what
    // the replacement does.
    PlenvoSystemTest() {
        SpawnLibrary();
        service->GrantAccessNow();
        BackEnd().conflictAction() = [this](const CloudResponseData& data) { conflicts.push_back(data); };
    }

    IBaseCloud& Cloud() { return *cloud->GetBaseCloud(); }

    /// The single open request of the method at the service.
    std::uint64_t OpenRequest(const std::string& method, const std::string& subject) {
        for (const auto& request : service->OpenRequests())
            if (request.method == method && request.subject == subject) return request.id;
        // ADD_FAILURE marks the test as failed but does not stop it, so the caller carries on with
        // id 0.
        ADD_FAILURE() << "no open " << method << " of " << subject;
        return 0;
    }

    // Filled during dispatch by the action set in the constructor. Tests that loop over cases
    // clear it for each row, otherwise an earlier row's conflict would be counted again.
    std::vector<CloudResponseData> conflicts;
};

TEST_F(PlenvoSystemTest, AnswersCompleteInTheOrderTheyArriveOnTheMainThreadInsideExecute) {
    PutBlob("A", "a");
    PutBlob("B", "b");
    // Held requests stay open until they are released, which lets the test choose the order of the
    // answers. The blobs are stored before this plan is set.
    service->SetDefaultPlan(Plan::Held());
    std::vector<std::string> order;
    std::vector<Heard> commit;
    const std::thread::id mainThread = std::this_thread::get_id();
    auto record = [&](const std::string& name) {
        return [&, name](ResultCode code, const CloudResponseData&) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << name;
            order.push_back(name + (code == ResultCode::Success ? " ok" : " failed"));
            // A handler may start a request: the queue's lock is not held while it runs, and the
            // request's immediate failure is dispatched by the same Execute.
            if (name == "B") Cloud().Commit(CloudFileData("C", "/no/such/file"), Into(commit));
        };
    };
    Cloud().Fetch(CloudFileData("A"), record("A"));
    Cloud().Fetch(CloudFileData("B"), record("B"));
    const auto a = OpenRequest("readBlob", "A");
    const auto b = OpenRequest("readBlob", "B");
    // B is released before A although A was requested first. The flush between the two releases
    // lets B's continuation queue its event before A's answer is let go; without it the order of
    // the two events would not be fixed.
    ASSERT_TRUE(service->Release(b));
    service->Flush();
    ASSERT_TRUE(service->Release(a));
    service->Flush();

    // Both continuations have run; nothing reached the library before its step.
    EXPECT_TRUE(order.empty());
    // One event for each released read. The commit made by B's handler is not among them, as that
    // handler has not run yet.
    EXPECT_EQ(BackEnd().QueuedEvents(), 2u);
    BackEnd().Execute();
    EXPECT_EQ(order, (std::vector<std::string>{"B ok", "A ok"}));
    // The third event was queued while Execute was already dispatching, yet it is delivered by the
    // same call, which leaves the queue at zero.
    ASSERT_EQ(commit.size(), 1u);
    EXPECT_EQ(BackEnd().QueuedEvents(), 0u);
}

// Each row prepares the service, fetches one id and states the expected outcome. A failure still
// reports one file entry with the requested id, so a handler can tell which item failed, but its
// path and tag are empty.
TEST_F(PlenvoSystemTest, FetchResultsByAnswer) {
    struct Case {
        const char* id;
        std::function<void()> script;
        ResultCode code;
        std::string cached;  // the cache file's text; empty: none is reported
        bool conflict;
        std::string message;  // contained in the error message
    };
    const Case cases[] = {
        {"Blob", [&] { PutBlob("Blob", "abc"); }, ResultCode::Success, "abc", false, ""},
        // The service sends a stored empty blob without bytes: a container with no blob.
        {"Empty", [&] { PutBlob("Empty", ""); }, ResultCode::Failure, "", false, ""},
        {"Conflicted",
         [&] {
             // Both sides of the conflict are given, and the row expects the fetch itself to fail
             // while the conflict event carries the remote text "theirs".
             service->ScriptConflict("Conflicted", StoredBlob{BytesOf("mine"), "t1"},
                                     StoredBlob{BytesOf("theirs"), "t2"});
         },
         ResultCode::Failure, "", true, ""},
        {"Missing", [] {}, ResultCode::FailureItemNotInCloud, "", false, ""},
        {"Large", [&] { service->ScriptError("readBlob", kErrorBlobTooLarge, "too large"); },
         ResultCode::FailureSlotSizeExceeded, "", false, "too large"},
        {"Invalid", [&] { service->ScriptError("readBlob", kErrorBlobNameInvalid, "bad name"); },
         ResultCode::FailureSlotIdNameInvalid, "", false, "bad name"},
        {"Broken", [&] { service->ScriptError("readBlob", -1000, "disk failed"); }, ResultCode::Failure, "",
         false, "error code=-1000 message=\"disk failed\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        conflicts.clear();
        c.script();
        std::vector<Heard> heard;
        Cloud().Fetch(CloudFileData(c.id), Into(heard));
        // The answer has to come back from the service and then be dispatched, so the callback is
        // checked only after stepping.
        world.Step(2);
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].code, c.code);
        ASSERT_EQ(heard[0].data.Filedata().size(), 1u);
        const CloudFileData& entry = heard[0].data.Filedata().front();
        EXPECT_EQ(entry.Id, c.id);
        if (!c.cached.empty()) {
            EXPECT_EQ(entry.ChangeTag, "PlenvoChangeTag");
            EXPECT_EQ(entry.Filepath,
                      engine::Path::Combine(cloud->GetComponentData<PathData>()->GetCacheDataPath(), c.id));
            const std::string text = TextAt(entry.Filepath);
            // An empty cached field already means that no file is reported, so an existing but
            // empty file is shown under a text of its own and cannot be confused with that case.
            EXPECT_EQ(text.empty() ? "<empty>" : text, c.cached);
        } else {
            EXPECT_EQ(entry.Filepath, "");
            EXPECT_EQ(entry.ChangeTag, "");
        }
        // Searching for an empty string succeeds at position 0, so rows without a message accept
        // any error text.
        EXPECT_NE(heard[0].data.errorMessage.find(c.message), std::string::npos)
            << heard[0].data.errorMessage;
        ASSERT_EQ(conflicts.size(), c.conflict ? 1u : 0u);
        if (c.conflict) {
            // The remote copy lands in the cache for the library to read.
            EXPECT_EQ(TextAt(conflicts[0].FirstFileDataPath().value_or("")), "theirs");
            EXPECT_EQ(conflicts[0].FirstFileDataId(), c.id);
        }
    }
}

TEST_F(PlenvoSystemTest, ACommitOfAMissingFileFailsAtTheNextStepWithoutReachingTheStore) {
    std::vector<Heard> heard;
    const std::string path = (world.dataFolder() / "nowhere" / "SaveSlot1_1.sav").string();
    Cloud().Commit(CloudFileData("SaveSlot1_1", path), Into(heard));
    // The missing file is noticed during the call, but the callback is not run from inside Commit.
    // The failure is queued like a service answer, so callers never get re-entered by their own
    // request.
    EXPECT_TRUE(heard.empty());
    BackEnd().Execute();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].code, ResultCode::Failure);
    EXPECT_EQ(heard[0].data.platformResultCode, -5);
    EXPECT_EQ(heard[0].data.errorMessage, "Cannot find SlotId=SaveSlot1_1 in path=" + path);
    EXPECT_EQ(service->CallCount("writeBlob"), 0);
}

TEST_F(PlenvoSystemTest, ACommitThatMeetsAConflictSucceedsThenRaisesItWithTheBestCopy) {
    struct Case {
        const char* id;
        std::optional<StoredBlob> local, remote;
        std::string conflictCopy;  // "" : no conflict event
    };
    const Case cases[] = {
        {"Both", StoredBlob{BytesOf("mine"), "t1"}, StoredBlob{BytesOf("theirs"), "t2"}, "theirs"},
        {"LocalOnly", StoredBlob{BytesOf("mine"), "t1"}, std::nullopt, "mine"},
        {"Neither", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        conflicts.clear();
        service->ScriptConflict(c.id, c.local, c.remote);
        std::vector<std::string> order;
        const std::string path = LocalFile(c.id, "payload");
        Cloud().Commit(CloudFileData(c.id, path), [&](ResultCode code, const CloudResponseData& data) {
            order.push_back("commit");
            EXPECT_EQ(code, ResultCode::Success);
            EXPECT_EQ(data.Filedata().front(), CloudFileData(c.id, path, "PlenvoChangeTag"));
        });
        // Set after Commit but before the step, which is early enough because events are
        // dispatched only in the step. The action writes to this row's local order list, so every
        // row has to install its own.
        BackEnd().conflictAction() = [&](const CloudResponseData& data) {
            order.push_back("conflict");
            conflicts.push_back(data);
        };
        world.Step(2);
        if (c.conflictCopy.empty()) {
            EXPECT_EQ(order, (std::vector<std::string>{"commit"}));
            continue;
        }
        // The commit's callback comes first and reports success; the conflict follows as a
        // separate event.
        EXPECT_EQ(order, (std::vector<std::string>{"commit", "conflict"}));
        ASSERT_EQ(conflicts.size(), 1u);
        // The remote copy is preferred and the local one is the fallback: with "mine" and "theirs"
        // the event carries "theirs", with only "mine" it carries "mine", and with neither no
        // event is raised.
        EXPECT_EQ(TextAt(*conflicts[0].FirstFileDataPath()), c.conflictCopy);
        EXPECT_EQ(conflicts[0].FirstFileDataChangeTag(), "");
    }
}

TEST_F(PlenvoSystemTest, ADeleteThatMeetsAConflictCompletesThroughTheKeepLocalResolve) {
    service->ScriptConflict("S", StoredBlob{BytesOf("mine"), "t1"}, StoredBlob{BytesOf("theirs"), "t2"});
    std::vector<Heard> heard;
    Cloud().Delete(CloudFileData("S"), Into(heard));
    // More steps than a plain request gets, because the resolve is a second round trip that must
    // finish before the delete's callback can run.
    world.Step(4);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].code, ResultCode::Success);
    EXPECT_EQ(service->CallCount("resolveConflict"), 1);
    // Unlike a fetch or a commit, a delete settles the conflict itself and does not hand it to
    // conflictAction.
    EXPECT_TRUE(conflicts.empty());
    // The delete's own completion forgot the request: the id is free again.
    Cloud().Delete(CloudFileData("S"), Into(heard));
    world.Step(2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(BackEnd().QueuedEvents(), 0u);
}

TEST_F(PlenvoSystemTest, FetchAllIdsListsEveryBlobNameWithTheTag) {
    std::vector<Heard> heard;
    Cloud().FetchAllIds(Into(heard));
    world.Step(2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].code, ResultCode::Success);
    // An empty store is a success without file data, not a failure.
    EXPECT_FALSE(heard[0].data.HasFileData());

    PutBlob("A", "a");
    PutBlob("B", "b");
    Cloud().FetchAllIds(Into(heard));
    world.Step(2);
    ASSERT_EQ(heard.size(), 2u);
    // A set makes the comparison independent of the order in which the service lists the names.
    std::set<std::string> names;
    for (const CloudFileData& entry : heard[1].data.Filedata()) {
        names.insert(entry.Id);
        // Listing downloads nothing, so entries have a tag but no cache path.
        EXPECT_EQ(entry.Filepath, "");
        EXPECT_EQ(entry.ChangeTag, "PlenvoChangeTag");
    }
    EXPECT_EQ(names, (std::set<std::string>{"A", "B"}));
}

TEST_F(PlenvoSystemTest, InitialiseSetsTheLibrarysCommitAndDeviceChecksAndResetDropsTheQueue) {
    EXPECT_FALSE(cloud->GetCloudConfig()->useSafeCommit());
    EXPECT_TRUE(cloud->GetCloudConfig()->checkDeviceUniqueId());
    EXPECT_EQ(BackEnd().QueueCapacity(), PlenvoSystem::kInitialQueueCapacity);

    std::vector<Heard> heard;
    // A commit of a missing file puts an event in the queue without involving the service, which
    // gives Reset something to drop.
    Cloud().Commit(CloudFileData("X", "/no/such/file"), Into(heard));
    EXPECT_EQ(BackEnd().QueuedEvents(), 1u);
    BackEnd().Reset();
    BackEnd().Execute();
    EXPECT_TRUE(heard.empty());
}

TEST_F(PlenvoSystemTest, AnAnswerToARequestSentBeforeTheLibraryResetIsDropped) {
    PutBlob("SaveSlot1_1", "old account's save");
    service->SetDefaultPlan(Plan::Held());
    std::vector<Heard> before, after;
    Cloud().Fetch(CloudFileData("SaveSlot1_1"), Into(before));
    // The id is taken before the second fetch, because afterwards two open requests would share
    // this method and subject and the search returns the first match.
    const auto stale = OpenRequest("readBlob", "SaveSlot1_1");
    cloud->ResetAndReinitialise();

    // The new state's request for the same id goes out; the stale answer arrives first.
    Cloud().Fetch(CloudFileData("SaveSlot1_1"), Into(after));
    ASSERT_TRUE(service->Release(stale));
    world.Step(2);
    EXPECT_TRUE(before.empty());
    // The stale answer has the same blob name as the waiting request, so matching by name alone
    // would complete the wrong one. It must neither call back nor leave a file in the cache.
    EXPECT_TRUE(after.empty());
    EXPECT_FALSE(engine::File::FileExists(
        engine::Path::Combine(cloud->GetComponentData<PathData>()->GetCacheDataPath(), "SaveSlot1_1")));

    // Now the new request is answered, which shows that dropping the stale answer did not forget
    // the request made after the reset.
    service->ReleaseAll();
    world.Step(2);
    EXPECT_TRUE(before.empty());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].code, ResultCode::Success);
    EXPECT_EQ(TextAt(*after[0].data.FirstFileDataPath()), "old account's save");
}

TEST_F(PlenvoSystemTest, AReadBlobThatCannotBeCachedFailsTheFetch) {
    // The store keeps any name; the cache takes bare names only.
    PutBlob("../outside", "x");
    // Both errors are announced before the step that logs them.
    world.log().ExpectError("is not a bare name");
    world.log().ExpectError("Cannot write the blob of ../outside to the cache folder.");
    std::vector<Heard> heard;
    Cloud().Fetch(CloudFileData("../outside"), Into(heard));
    world.Step(2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].code, ResultCode::Failure);
    EXPECT_EQ(heard[0].data.FirstFileDataPath(), "");
    EXPECT_FALSE(engine::File::FileExists(
        (world.dataFolder() / "persistent" / "CloudSave" / "Default" / "outside").string()));
}

/// A store that answers every read with a container holding zero bytes, at once.
class ZeroByteStore : public Plenvo::Games::Storage::Blobs::IBlobStoreApi,
                      public Plenvo::Games::IPlenvoGamesSdk {
  public:
    template <class T>
    using Answer = engine::Task<Plenvo::Games::PlenvoResult<T>>;
    using Blobs = std::vector<std::string>;

    Answer<Blobs> GetPlayerBlobs() override { return Done(Plenvo::Games::PlenvoResult<Blobs>(Blobs{})); }
    Answer<Plenvo::Games::Storage::Blobs::WritePlayerBlobResult> WritePlayerBlob(
        std::string, Plenvo::Games::Storage::Blobs::BlobContainer) override {
        return Done(Plenvo::Games::PlenvoResult<Plenvo::Games::Storage::Blobs::WritePlayerBlobResult>(
            Plenvo::Games::Storage::Blobs::WritePlayerBlobResult()));
    }
    Answer<Plenvo::Games::Storage::Blobs::ReadPlayerBlobResult> ReadPlayerBlob(std::string) override {
        using namespace Plenvo::Games::Storage::Blobs;
        // The container is present but holds zero bytes. The simulated service sends an empty blob
        // without a container's bytes, so this case needs a store of its own.
        return Done(
            Plenvo::Games::PlenvoResult<ReadPlayerBlobResult>(ReadPlayerBlobResult(BlobContainer(Bytes{}))));
    }
    Answer<Plenvo::Games::Storage::Blobs::DeletePlayerBlobResult> DeletePlayerBlob(std::string) override {
        return Done(Plenvo::Games::PlenvoResult<Plenvo::Games::Storage::Blobs::DeletePlayerBlobResult>(
            Plenvo::Games::Storage::Blobs::DeletePlayerBlobResult()));
    }
    engine::Task<Plenvo::Games::PlenvoResult<void>> ResolveConflict(
        std::string, Plenvo::Games::Storage::Blobs::ConflictResolution) override {
        return Done(Plenvo::Games::PlenvoResult<void>());
    }

    Plenvo::Games::Player::Access::IAccessApi* AccessApi() override { return nullptr; }
    Plenvo::Games::Player::Profiles::IProfilesApi* ProfilesApi() override { return nullptr; }
    // One object serves as both the SDK and its blob store, so the returned pointer is valid only
    // as long as the installed SDK instance lives.
    Plenvo::Games::Storage::Blobs::IBlobStoreApi* BlobStoreApi() override { return this; }
    Plenvo::Games::Performance::Telemetry::ITelemetryApi* TelemetryApi() override { return nullptr; }
    bool IsTelemetryFeatureSupported() override { return false; }

  private:
    template <class T>
    static engine::Task<T> Done(T value) {
        // The result is set before the task is handed out, so the caller receives a task that is
        // already complete.
        engine::CompletionSource<T> source;
        source.TrySetResult(std::move(value));
        return source.GetTask();
    }
};

class ZeroByteBlobTest : public PlenvoWorld {
  protected:
    ZeroByteBlobTest() : PlenvoWorld(false) {}
};

TEST_F(ZeroByteBlobTest, AContainerWithZeroBytesIsASuccessWithAnEmptyCacheFile) {
    // Installed before the library is spawned, so the library starts with this store in place.
    Plenvo::Games::PlenvoGamesSdk::SetInstance(std::make_shared<ZeroByteStore>());
    SpawnLibrary();
    std::vector<Heard> heard;
    cloud->GetBaseCloud()->Fetch(CloudFileData("SaveSlot1_1"), Into(heard));
    // The answer is handled on a worker. Waiting for the pool makes sure its event is queued
    // before Execute looks for it.
    engine::WorkerPool::Shared().WaitIdle();
    BackEnd().Execute();
    ASSERT_EQ(heard.size(), 1u);
    // A container with zero bytes counts as a valid empty blob, whereas the Empty row of the fetch
    // table, which has no blob, expects Failure.
    EXPECT_EQ(heard[0].code, ResultCode::Success);
    const std::string path = *heard[0].data.FirstFileDataPath();
    EXPECT_TRUE(engine::File::FileExists(path));
    EXPECT_EQ(TextAt(path), "");
}

TEST_F(ZeroByteBlobTest, WithoutTheSdkLayerEveryRequestFailsAtTheNextStep) {
    Plenvo::Games::PlenvoGamesSdk::SetInstance(nullptr);
    SpawnLibrary();
    std::vector<Heard> heard;
    IBaseCloud& cloudApi = *cloud->GetBaseCloud();
    cloudApi.Fetch(CloudFileData("A"), Into(heard));
    // The file really exists, so this failure can come only from the absent SDK layer and not from
    // the check for a missing file.
    cloudApi.Commit(CloudFileData("B", LocalFile("B", "b")), Into(heard));
    cloudApi.Delete(CloudFileData("C"), Into(heard));
    cloudApi.Resolve(CloudFileData("D"), Into(heard));
    cloudApi.FetchAllIds(Into(heard));
    // No wait for workers is needed: all five failures are queued by the calls themselves, and one
    // Execute delivers them.
    BackEnd().Execute();
    ASSERT_EQ(heard.size(), 5u);
    for (const Heard& answer : heard) {
        EXPECT_EQ(answer.code, ResultCode::Failure);
        EXPECT_EQ(answer.data.errorMessage, "The service's SDK layer is not installed");
    }
}

}  // namespace
}  // namespace plenvotest
