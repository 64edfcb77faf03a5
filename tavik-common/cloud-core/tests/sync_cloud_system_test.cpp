// The sync system: full synchronisation, the fetch rule, saves, deletes, resolutions, conflicts reported by
// the cloud, and the states of one id.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/tests/sync_fixture.h"

namespace {

using namespace cloudtest;
using Strings = std::vector<std::string>;

// ---- Full synchronisation ----

TEST(SyncCloudSystem, SyncAllWithAnEmptyCloudUploadsEveryLocalFileInOneBatchWithoutACallback) {
    // S2 is saved before S1, yet the commits checked below go out as S1, then S2, so the batch
    // does not follow the order of saving.
    SyncWorld w;
    w.SaveLocal("S2", "two");
    w.SaveLocal("S1", "one");
    w.sync.SyncAll(w.Record("sync"));
    // The back end is looked at after a frame, because queued work is sent from there and not from
    // the SyncAll call.
    w.Frame();
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"FetchAllIds SPECIAL_FETCH_ALL_KEY"}));
    // The index counts requests in the order they were sent: 0 is the listing, 1 and 2 are the two
    // commits.
    w.backEnd.Complete(0, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"sync Success []"}));
    // Two files wait but the count is 1: the queue counts batches, not ids.
    EXPECT_EQ(w.upload.QueueCount(), 1);
    w.Frame();
    w.backEnd.Complete(1, ResultCode::Success);
    // The second commit needs its own frame after the first is answered; the ids of a batch go out
    // one after another.
    w.Frame();
    w.backEnd.Complete(2, ResultCode::Success);
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"FetchAllIds SPECIAL_FETCH_ALL_KEY", "Commit S1", "Commit S2"}));
    EXPECT_EQ(PayloadAt(w.backEnd.CloudPath("S2")), "two");
    EXPECT_EQ(w.upload.QueueCount(), 0);
    // The count is still 1 after both commits, so the end of the upload batch is not reported to
    // the caller of SyncAll.
    EXPECT_EQ(w.heard.size(), 1u);
}

// Each of the four ids stands on one side only. S1 (cloud) and S2 (local) are selected, so one is
// fetched and the other committed; Other (cloud) and Mine (local) are not, so neither is moved.
TEST(SyncCloudSystem, SyncWithIdsTouchesNoIdOutsideItsSelection) {
    SyncWorld w;
    w.PutInCloud("S1", "cloud one", "c1");
    w.PutInCloud("Other", "cloud other", "c2");
    w.SaveLocal("S2", "local two");
    w.SaveLocal("Mine", "local mine");
    w.sync.SyncWithIds({"S1", "S2"}, w.Record("sync"));
    w.Frame();
    w.backEnd.Complete(0, ResultCode::Success);
    w.Frame();
    w.backEnd.Complete(1, ResultCode::Success);
    // The callback comes once the downloads are done and names the fetched ids. S2 is missing from
    // the list because its upload only follows afterwards.
    EXPECT_EQ(w.heard, (Strings{"sync Success [S1]"}));
    w.Frame(2);
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"FetchAllIds SPECIAL_FETCH_ALL_KEY", "Fetch S1", "Commit S2"}));
    EXPECT_EQ(w.LocalPayload("S1"), "cloud one");
    EXPECT_EQ(w.Tag("S1"), "c1");
    EXPECT_FALSE(w.local.ContainsId("Other"));
}

// The outcome depends on how many ids the listing led to fetch. With two, one failure is tolerated
// and the sync still reports Success; with one, its failure is the result of the whole sync and
// the upload stage is dropped.
TEST(SyncCloudSystem, AFailedDownloadOfSeveralIsUploadedAfterwardsButAFailedSingleListedIdFailsTheSync) {
    {
        SyncWorld w;
        w.PutInCloud("S1", "cloud one", "c1");
        w.PutInCloud("S2", "cloud two", "c2");
        w.SaveLocal("S2", "local two");
        w.sync.SyncAll(w.Record("sync"));
        w.Frame();
        w.backEnd.Complete(0, ResultCode::Success);
        w.Frame();
        w.backEnd.Complete(1, ResultCode::Success);
        w.Frame();
        // S1 has arrived and S2 fails. The callback lists S1 alone, and S2, which still has a
        // local file, becomes the commit of the next frame.
        w.backEnd.Complete(2, ResultCode::FailureNoNetwork);
        EXPECT_EQ(w.heard, (Strings{"sync Success [S1]"}));
        w.Frame();
        EXPECT_EQ(w.backEnd.Sent().back(), "Commit S2");
    }
    {
        SyncWorld w;
        // S1 is the one id in the cloud here. S2 is there to show that even a file the cloud lacks
        // stays unsent after the sync has failed.
        w.PutInCloud("S1", "cloud one", "c1");
        w.SaveLocal("S1", "local one");
        w.SaveLocal("S2", "local two");
        w.sync.SyncAll(w.Record("sync"));
        w.Frame();
        w.backEnd.Complete(0, ResultCode::Success);
        w.Frame();
        w.backEnd.Complete(1, ResultCode::FailureNoNetwork);
        EXPECT_EQ(w.heard, (Strings{"sync Failure []"}));
        w.Frame(2);
        EXPECT_EQ(w.backEnd.Sent(), (Strings{"FetchAllIds SPECIAL_FETCH_ALL_KEY", "Fetch S1"}));
        EXPECT_EQ(w.upload.QueueCount(), 0);
    }
}

// SuccessWithConflict is a success for a single fetch, but not for the listing: only plain Success
// lets the sync go on.
TEST(SyncCloudSystem, AListingAnsweredWithAnythingButSuccessFailsTheSync) {
    for (const ResultCode answer : {ResultCode::SuccessWithConflict, ResultCode::FailureNoNetwork}) {
        SyncWorld w;
        // There is something to move in both directions, S1 to fetch and S2 to commit, so a
        // request count of 1 proves that neither stage began.
        w.PutInCloud("S1", "cloud", "c1");
        w.SaveLocal("S2", "local");
        w.sync.SyncAll(w.Record("sync"));
        w.Frame();
        w.backEnd.Complete(0, answer);
        w.Frame(2);
        EXPECT_EQ(w.heard, (Strings{"sync Failure []"})) << CodeName(answer);
        EXPECT_EQ(w.backEnd.requests.size(), 1u) << CodeName(answer);
        // The request for the listing must not stay set after the failure.
        EXPECT_FALSE(w.download.IsRequestAllIds());
    }
}

// The second call is tried at two moments: before the frame that sends the listing, and after it
// while the answer is outstanding. Both are refused through their own callback, before the first
// sync has reported anything.
TEST(SyncCloudSystem, ASecondSyncWhileOneIsPendingOrRunningFailsAtOnceAndChangesNothing) {
    SyncWorld w;
    w.SaveLocal("S1", "one");
    w.SaveLocal("Other", "other");
    w.sync.SyncWithIds({"S1"}, w.Record("first"));
    w.sync.SyncAll(w.Record("pending"));
    w.Frame();
    w.sync.SyncAll(w.Record("running"));
    EXPECT_EQ(w.heard, (Strings{"pending Failure []", "running Failure []"}));
    // The cloud is empty, so the listing leads to no fetch and the sync goes straight on to
    // uploading S1.
    w.backEnd.Complete(0, ResultCode::Success);
    w.Frame();
    // The refused calls did not widen the first one's selection.
    EXPECT_EQ(w.backEnd.Sent().back(), "Commit S1");
    // The one entry is the batch with S1, whose commit has not been answered yet.
    EXPECT_EQ(w.upload.QueueCount(), 1);
}

// The callback hears the same "Success []" as after a sync that had nothing to download, so a
// caller cannot tell from it whether the cloud was asked.
TEST(SyncCloudSystem, OfflineOrBlockedASyncSucceedsAtOnceWithNoIds) {
    SyncWorld w;
    w.service->BlockCloudRequests(true);
    w.sync.SyncAll(w.Record("sync"));
    // A frame is run so that a listing left waiting in the queue would show up as a request.
    w.Frame();
    EXPECT_EQ(w.heard, (Strings{"sync Success []"}));
    EXPECT_TRUE(w.backEnd.requests.empty());
    EXPECT_FALSE(w.download.IsRequestAllIds());
}

// A reset does not end a sync that waits for its listing. The listing is sent a second time, the
// answer to the first request is dropped with an error, and the answer to the second reaches the
// callback given before the reset.
TEST(SyncCloudSystem, AListingFetchOutlivesAResetAndAnswersTheCompletionGivenBeforeIt) {
    SyncWorld w;
    w.sync.SyncAll(w.Record("before reset"));
    w.Frame();
    w.service->ResetAndReinitialise();
    // This call is refused because the sync from before the reset still counts as running.
    w.sync.SyncAll(w.Record("after reset"));
    EXPECT_EQ(w.heard, (Strings{"after reset Failure []"}));
    w.Frame();
    ASSERT_EQ(w.backEnd.Sent(),
              (Strings{"FetchAllIds SPECIAL_FETCH_ALL_KEY", "FetchAllIds SPECIAL_FETCH_ALL_KEY"}));
    // The error is announced before the step that logs it. Request 0 belongs to the time before
    // the reset, so its answer must reach no callback.
    w.world.log().ExpectError("listing fetch that is no longer out");
    w.backEnd.Complete(0, ResultCode::Success);
    EXPECT_EQ(w.heard.size(), 1u);
    w.backEnd.Complete(1, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"after reset Failure []", "before reset Success []"}));
}

// ---- The fetch rule ----

enum class Cloud { Copy, NewStamp, SameStampOtherPayload, Garbage, Empty, NoFile };

// One row of the fetch rule: the starting state of S1, the answer of the back end, then what must
// hold afterwards. The defaults describe the quiet outcome: Success, local payload kept, nothing
// cached, no error. Rows use designated initialisers, which must follow the order of these fields,
// so a new field has to be placed with that in mind.
struct FetchCase {
    const char* name;
    const char* localPayload;  // none: no local file
    // Copy duplicates the local file, NewStamp is a separately written save, and
    // SameStampOtherPayload takes the local file's metadata but carries the payload "cloud".
    // Garbage has content that does not read, Empty has zero bytes, and NoFile is an answer that
    // brings no file.
    Cloud cloud;
    const char* storedTag;  // none: no tag stored
    const char* cloudTag;
    // What the back end answers; `result` below is what the download's callback must hear. They
    // differ when the fetched file is judged, for example Success in and SuccessWithConflict out.
    ResultCode answer = ResultCode::Success;
    // When off, an equal tag is enough to accept the local file, even if the cloud's file was
    // written by another device.
    bool deviceCheck = false;
    // Used by the NewStamp and SameStampOtherPayload files, which are written with this device id.
    const char* cloudDevice = "dev";
    // The value "n/a" means this device has no usable id; the device check then finds no conflict
    // even against "other".
    const char* thisDevice = "dev";
    // Damages the local file after the cloud file has been prepared.
    bool localUnreadable = false;
    // Expected:
    ResultCode result = ResultCode::Success;
    const char* localAfter = "local";
    // In a conflict or a failure the stored tag stays as it was. It moves to the cloud's tag when
    // the copy is placed, when the stamps agree, or when no tag was stored.
    const char* tagAfter = "<none>";
    bool cached = false;
    // Part of the message expected in the log; null when the row announces no error.
    const char* error = nullptr;
};

// With a readable cloud file and a local file, the tags are compared first. Equal tags mean no
// conflict, unless the device check sees another device and the stamps differ as well. Different
// tags lead to the stamps: equal ones confirm the cloud's tag, different ones are a conflict.
// Without a stored tag the local file is kept and the cloud's tag is taken over, though the stamps
// differ.
TEST(SyncCloudSystem, TheFetchRule) {
    using R = ResultCode;
    const std::vector<FetchCase> cases = {
        {.name = "not Success: that result, unchanged",
         .localPayload = "local",
         .cloud = Cloud::NewStamp,
         .storedTag = "t1",
         .cloudTag = "t2",
         .answer = R::FailureNoNetwork,
         .result = R::FailureNoNetwork,
         .tagAfter = "t1"},
        {.name = "Success without a file",
         .localPayload = "local",
         .cloud = Cloud::NoFile,
         .storedTag = "t1",
         .cloudTag = "t2",
         .result = R::FailureServerReturnNoBinary,
         .tagAfter = "t1"},
        {.name = "no local file: the cloud copy becomes it",
         .localPayload = nullptr,
         .cloud = Cloud::NewStamp,
         .storedTag = nullptr,
         .cloudTag = "t2",
         .localAfter = "cloud",
         .tagAfter = "t2"},
        {.name = "fetched metadata unreadable",
         .localPayload = "local",
         .cloud = Cloud::Garbage,
         .storedTag = "t1",
         .cloudTag = "t2",
         .result = R::Failure,
         .tagAfter = "t1",
         .error = "does not read"},
        {.name = "fetched metadata unreadable, no local file: nothing is placed",
         .localPayload = nullptr,
         .cloud = Cloud::Garbage,
         .storedTag = nullptr,
         .cloudTag = "t2",
         .result = R::Failure,
         .localAfter = "<none>",
         .error = "does not read"},
        // What a store answers for a name it does not hold.
        {.name = "an empty fetched file, no local file: not in the cloud, nothing placed",
         .localPayload = nullptr,
         .cloud = Cloud::Empty,
         .storedTag = nullptr,
         .cloudTag = "t2",
         .result = R::FailureItemNotInCloud,
         .localAfter = "<none>"},
        {.name = "an empty fetched file, a local file: not in the cloud, the local file kept",
         .localPayload = "local",
         .cloud = Cloud::Empty,
         .storedTag = "t1",
         .cloudTag = "t2",
         .result = R::FailureItemNotInCloud,
         .tagAfter = "t1"},
        {.name = "same tag, device check off",
         .localPayload = "local",
         .cloud = Cloud::NewStamp,
         .storedTag = "t1",
         .cloudTag = "t1",
         .cloudDevice = "other",
         .tagAfter = "t1"},
        {.name = "same tag, device check on, another device",
         .localPayload = "local",
         .cloud = Cloud::NewStamp,
         .storedTag = "t1",
         .cloudTag = "t1",
         .deviceCheck = true,
         .cloudDevice = "other",
         .result = R::SuccessWithConflict,
         .tagAfter = "t1",
         .cached = true},
        {.name = "same tag, device check on, another device with the same stamp",
         .localPayload = "local",
         .cloud = Cloud::SameStampOtherPayload,
         .storedTag = "t1",
         .cloudTag = "t1",
         .deviceCheck = true,
         .cloudDevice = "other",
         .tagAfter = "t1"},
        {.name = "same tag, device check on, this device n/a",
         .localPayload = "local",
         .cloud = Cloud::NewStamp,
         .storedTag = "t1",
         .cloudTag = "t1",
         .deviceCheck = true,
         .cloudDevice = "other",
         .thisDevice = "n/a",
         .tagAfter = "t1"},
        {.name = "same tag, device check on, the same device",
         .localPayload = "local",
         .cloud = Cloud::NewStamp,
         .storedTag = "t1",
         .cloudTag = "t1",
         .deviceCheck = true,
         .tagAfter = "t1"},
        {.name = "another tag, the same stamp",
         .localPayload = "local",
         .cloud = Cloud::SameStampOtherPayload,
         .storedTag = "t1",
         .cloudTag = "t2",
         .tagAfter = "t2"},
        {.name = "another tag, another stamp",
         .localPayload = "local",
         .cloud = Cloud::NewStamp,
         .storedTag = "t1",
         .cloudTag = "t2",
         .result = R::SuccessWithConflict,
         .tagAfter = "t1",
         .cached = true},
        {.name = "no stored tag",
         .localPayload = "local",
         .cloud = Cloud::NewStamp,
         .storedTag = nullptr,
         .cloudTag = "t2",
         .tagAfter = "t2"},
        {.name = "local metadata unreadable when they may differ",
         .localPayload = "local",
         .cloud = Cloud::Copy,
         .storedTag = "t1",
         .cloudTag = "t2",
         .localUnreadable = true,
         .result = R::SuccessWithConflict,
         .localAfter = "<unreadable>",
         .tagAfter = "t1",
         .cached = true,
         .error = "does not read"},
    };
    // Traced for "another tag, another stamp": t1 is stored and t2 arrives with another stamp. The
    // callback hears SuccessWithConflict, then the conflict event follows. The local payload stays
    // "local", the tag stays t1, and the cache holds "cloud" under t2.
    for (const FetchCase& c : cases) {
        // A new world for each row, so that no file, tag or cached copy of the row before decides
        // this one.
        SyncWorld w;
        if (c.error != nullptr) w.world.log().ExpectError(c.error);
        w.config.setCheckDeviceUniqueId(c.deviceCheck);
        // Set for every row, "dev" included, because the call is static and a former row may have
        // put "n/a" there.
        engine::Application::SetDeviceUniqueIdentifier(c.thisDevice);
        if (c.localPayload != nullptr) w.SaveLocal("S1", c.localPayload);
        if (c.storedTag != nullptr) w.preferences.SetChangeTag("S1", c.storedTag);
        const std::string cloudPath = w.backEnd.CloudPath("S1");
        switch (c.cloud) {
            case Cloud::Copy:
                engine::File::CreateDirectory(engine::Path::GetDirectoryName(cloudPath));
                engine::File::Copy(w.LocalPath("S1"), cloudPath, true);
                break;
            case Cloud::NewStamp:
                WriteSaveFile(cloudPath, "cloud", c.cloudDevice);
                break;
            case Cloud::SameStampOtherPayload:
                // The payloads differ on purpose. Such rows end in Success, which shows that the
                // stamp is compared and not the content.
                WriteWithMetadataOf(w.LocalPath("S1"), cloudPath, "cloud", c.cloudDevice);
                break;
            case Cloud::Garbage:
                engine::File::CreateDirectory(engine::Path::GetDirectoryName(cloudPath));
                engine::File::WriteAllText(cloudPath, "\x40\x00not a save");
                break;
            case Cloud::Empty:
                engine::File::CreateDirectory(engine::Path::GetDirectoryName(cloudPath));
                // Zero bytes are judged apart from unreadable content: the result is
                // FailureItemNotInCloud instead of Failure, and the row expects no error in the
                // log.
                engine::File::WriteAllBytes(cloudPath, {});
                break;
            case Cloud::NoFile:
                break;
        }
        w.backEnd.cloudTags["S1"] = c.cloudTag;
        // This must come after the switch, since Copy and SameStampOtherPayload read the local
        // file while it is still intact.
        if (c.localUnreadable) engine::File::WriteAllText(w.LocalPath("S1"), "xx");

        w.download.DownloadId("S1", w.Record("fetch"));
        w.Frame();
        if (c.cloud == Cloud::NoFile) {
            // The response is built by hand, with the id and the tag but no file, because this row
            // has nothing in the cloud to hand out.
            w.backEnd.CompleteWith(0, c.answer, CloudResponseData("S1", "", c.cloudTag));
        } else {
            w.backEnd.Complete(0, c.answer);
        }
        // A fetch names the id only when it succeeded, and a conflict counts as success here. Save
        // callbacks differ: they name the id on failure too.
        const bool succeeded = c.result == ResultCode::Success || c.result == ResultCode::SuccessWithConflict;
        Strings heard{std::string("fetch ") + CodeName(c.result) + (succeeded ? " [S1]" : " []")};
        // The order matters: the requester's callback is told first, the conflict event comes
        // after it.
        if (c.result == ResultCode::SuccessWithConflict) heard.push_back("conflict S1");
        EXPECT_EQ(w.heard, heard) << c.name;
        EXPECT_EQ(w.LocalPayload("S1"), c.localAfter) << c.name;
        EXPECT_EQ(w.Tag("S1"), c.tagAfter) << c.name;
        EXPECT_EQ(w.cache.ContainsId("S1"), c.cached) << c.name;
        // Compared with the cloud file and not with a fixed "cloud", because in the Copy row that
        // file's payload is "local".
        EXPECT_EQ(PayloadAt(w.CachePath("S1")), c.cached ? PayloadAt(cloudPath) : "<none>") << c.name;
        // The copy keeps the tag it came with; the id keeps its own until the player picks the cloud's copy.
        if (c.cached) {
            EXPECT_EQ(w.cache.GetRecordTag("S1").value_or("<none>"), c.cloudTag) << c.name;
        }
        // A conflict found by comparison is cached without the flag. The flag marks conflicts the
        // cloud itself reported, and later decides whether a resolution is sent as Resolve or as
        // Commit.
        EXPECT_FALSE(w.cache.HasConflictedFlag("S1")) << c.name;
        // An empty answer leaves no raw copy that a later read would take for the cloud's.
        if (c.cloud == Cloud::Empty) {
            EXPECT_FALSE(engine::File::Exists(
                engine::Path::Combine(engine::Path::GetDirectoryName(w.CachePath("S1")), "S1")))
                << c.name;
        }
    }
}

// The tag must not be stored when the file was not placed. With c1 stored, a later fetch could
// take the equal tag as proof that this device already has the cloud's content.
TEST(SyncCloudSystem, ACloudCopyThatCannotBePlacedLocallyFailsAndIsNotConfirmed) {
    SyncWorld w;
    w.world.log().ExpectError("Is a directory");
    w.world.log().ExpectError("could not place the cloud's copy of S1");
    w.PutInCloud("S1", "cloud", "c1");
    engine::File::CreateDirectory(w.LocalPath("S1"));  // a folder where the file should go
    w.download.DownloadId("S1", w.Record("fetch"));
    w.Frame();
    w.backEnd.Complete(0, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"fetch Failure []"}));
    EXPECT_FALSE(w.local.ContainsId("S1"));
    EXPECT_EQ(w.Tag("S1"), "<none>");
}

// The damaged file is written straight to disk, so S1 is not a known local save. The cloud copy
// may take its place, but the old bytes are moved to a ".corrupt" file first. A known save that
// turns unreadable is treated as a conflict instead, as the last row of the fetch rule shows.
TEST(SyncCloudSystem, AnUnreadableFileWhereTheCloudCopyGoesIsKeptBeforeItIsReplaced) {
    SyncWorld w;
    w.world.log().ExpectError("is kept as");
    w.PutInCloud("S1", "cloud", "c1");
    const std::string local = w.LocalPath("S1");
    engine::File::CreateDirectory(engine::Path::GetDirectoryName(local));
    engine::File::WriteAllText(local, "xx: an older save, damaged");
    w.download.DownloadId("S1", w.Record("fetch"));
    w.Frame();
    w.backEnd.Complete(0, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"fetch Success [S1]"}));
    EXPECT_EQ(w.LocalPayload("S1"), "cloud");
    EXPECT_EQ(engine::File::ReadAllText(local + ".corrupt").value_or("<none>"), "xx: an older save, damaged");
}

// ---- Save ----

TEST(SyncCloudSystem, ASaveWritesTheLocalFileAtOnceAndUploadsItAfterwards) {
    SyncWorld w;
    auto meta = CloudMetadata::Create("");
    // A recognisable old stamp, so that the check below can tell that Save replaced it.
    meta->SetString("TimeStamp", "1");
    // The last argument is the switch for saving locally only; false lets the upload follow.
    EXPECT_TRUE(w.sync.Save("S1", *meta, Text("one"), w.Record("save"), false));
    EXPECT_EQ(w.LocalPayload("S1"), "one");
    EXPECT_NE(meta->GetString("TimeStamp", ""), "1");  // the caller's record carries the new stamp
    EXPECT_EQ(w.upload.QueueCount(), 1);
    w.Frame();
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"Commit S1"}));
    // The commit is given the path of the local save itself, not of a separate copy.
    EXPECT_EQ(w.backEnd.requests[0].data.Filepath, w.LocalPath("S1"));
    // The local write alone does not call back; the callback waits for the cloud's answer to the
    // commit.
    EXPECT_TRUE(w.heard.empty());
    w.backEnd.Complete(0, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"save Success [S1]"}));
    // After a successful commit the tag the cloud gave is stored, so the next fetch of the same
    // version finds equal tags.
    EXPECT_EQ(w.Tag("S1"), w.backEnd.cloudTags["S1"]);

    std::shared_ptr<CloudMetadata> read;
    Bytes data;
    EXPECT_TRUE(w.sync.Load("S1", read, data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "one");
    // An id without a local save makes Load return false; the payload argument may be left out.
    EXPECT_FALSE(w.sync.Load("S9", read));
}

// The limit restricts uploads, not saves: a save over the limit is still written to disk, and its
// callback gets FailureExceededUploadLimit at once. The limit is 1 at the start, so S1 takes the
// only place and both S2 and S3 are refused.
TEST(SyncCloudSystem, SavesBeyondTheUploadLimitAreWrittenAndRefused) {
    SyncWorld w;
    auto meta = CloudMetadata::Create("");
    // The second save comes in the same frame; the third from inside the first one's callback, while that
    // finishing batch still counts.
    w.sync.Save(
        "S1", *meta, Text("one"),
        [&](ResultCode code, const Strings&) {
            // Recorded before the inner Save, whose refusal calls back immediately; otherwise
            // "inner" would be heard before "first".
            w.heard.push_back(std::string("first ") + CodeName(code));
            w.sync.Save("S3", *meta, Text("three"), w.Record("inner"), false);
        },
        false);
    // Save returns true although the upload is refused: the return value tells of the local write,
    // the callback of the upload.
    EXPECT_TRUE(w.sync.Save("S2", *meta, Text("two"), w.Record("second"), false));
    EXPECT_EQ(w.LocalPayload("S2"), "two");
    EXPECT_EQ(w.heard, (Strings{"second FailureExceededUploadLimit [S2]"}));
    w.Frame();
    w.backEnd.Complete(0, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"second FailureExceededUploadLimit [S2]", "first Success",
                                "inner FailureExceededUploadLimit [S3]"}));
    EXPECT_EQ(w.LocalPayload("S3"), "three");
    EXPECT_EQ(w.upload.QueueCount(), 0);

    // With a limit of 2 and an empty queue, S2 and S3 are accepted and S4 is the first to be
    // refused.
    w.config.maxUploadLimit = 2;
    w.heard.clear();
    w.sync.Save("S2", *meta, Text("two"), w.Record("second"), false);
    w.sync.Save("S3", *meta, Text("three"), w.Record("third"), false);
    w.sync.Save("S4", *meta, Text("four"), w.Record("fourth"), false);
    EXPECT_EQ(w.heard, (Strings{"fourth FailureExceededUploadLimit [S4]"}));
    EXPECT_EQ(w.upload.QueueCount(), 2);
}

// In all three cases the local write is the whole job, so the callback hears Success at once and
// no upload is kept for later.
TEST(SyncCloudSystem, ASaveThatQueuesNothing) {
    struct Case {
        const char* name;
        bool locallyOnly;
        bool blocked;
        bool offline;
    };
    for (const Case c : {Case{"saved locally only", true, false, false}, Case{"blocked", false, true, false},
                         Case{"offline", false, false, true}}) {
        SyncWorld w;
        w.service->BlockCloudRequests(c.blocked);
        w.service->GetComponentData<TavikCommon::Cloud::Sync::SyncCloudState>()->SetForceOffline(c.offline);
        auto meta = CloudMetadata::Create("");
        EXPECT_TRUE(w.sync.Save("S1", *meta, Text("one"), w.Record("save"), c.locallyOnly)) << c.name;
        EXPECT_EQ(w.heard, (Strings{"save Success [S1]"})) << c.name;
        EXPECT_EQ(w.LocalPayload("S1"), "one") << c.name;
        EXPECT_EQ(w.upload.QueueCount(), 0) << c.name;
        // The block and the offline state are lifted before the frame. An upload that had only
        // been held back would now be sent and show up as a request.
        w.service->BlockCloudRequests(false);
        w.service->GetComponentData<TavikCommon::Cloud::Sync::SyncCloudState>()->SetForceOffline(false);
        w.Frame();
        EXPECT_TRUE(w.backEnd.requests.empty()) << c.name;
    }
}

// A folder in the place of the file makes the write fail. Queuing an upload then would send a path
// with no save behind it.
TEST(SyncCloudSystem, AFailedLocalWriteReportsFailureAndQueuesNothing) {
    SyncWorld w;
    w.world.log().ExpectError("Is a directory");
    engine::File::CreateDirectory(w.LocalPath("S1"));
    auto meta = CloudMetadata::Create("");
    EXPECT_FALSE(w.sync.Save("S1", *meta, Text("one"), w.Record("save"), false));
    EXPECT_EQ(w.heard, (Strings{"save Failure [S1]"}));
    EXPECT_EQ(w.upload.QueueCount(), 0);
}

// Safe commit puts a fetch of the same id before the upload, and its result decides. Success and
// FailureItemNotInCloud let the commit go on, the latter because there is no cloud copy to
// overwrite. A conflict or a network failure stops it, and the save's callback gets that code.
TEST(SyncCloudSystem, WithSafeCommitTheCloudCopyIsComparedBeforeTheUpload) {
    struct Case {
        ResultCode fetched;
        bool uploads;
        Strings heard;
    };
    using R = ResultCode;
    const std::vector<Case> cases = {
        {R::Success, true, {"save Success [S1]"}},
        {R::FailureItemNotInCloud, true, {"save Success [S1]"}},
        {R::SuccessWithConflict, false, {"save SuccessWithConflict [S1]", "conflict S1"}},
        {R::FailureNoNetwork, false, {"save FailureNoNetwork [S1]"}},
    };
    for (const Case& c : cases) {
        SyncWorld w;
        w.config.setUseSafeCommit(true);
        auto meta = CloudMetadata::Create("");
        w.sync.Save("S1", *meta, Text("one"), w.Record("save"), false);
        // The upload is not queued yet: the fetch has to come back first.
        EXPECT_EQ(w.upload.QueueCount(), 0);
        w.Frame();
        ASSERT_EQ(w.backEnd.Sent(), (Strings{"Fetch S1"})) << CodeName(c.fetched);
        if (c.fetched == ResultCode::Success) {
            // S1 has never been uploaded, so no tag is stored for it. By the fetch rule this cloud
            // copy is then no conflict, and the commit may follow.
            w.PutInCloud("S1", "cloud", "c1");
            w.backEnd.Complete(0, c.fetched);
        } else {
            w.backEnd.CompleteWith(0, c.fetched, CloudResponseData("S1"));
        }
        w.Frame();
        if (c.uploads) {
            ASSERT_EQ(w.backEnd.Sent().back(), "Commit S1") << CodeName(c.fetched);
            w.backEnd.Complete(1, ResultCode::Success);
        }
        // Two requests are the fetch and the commit; one means that the upload was held back.
        EXPECT_EQ(w.backEnd.requests.size(), c.uploads ? 2u : 1u) << CodeName(c.fetched);
        EXPECT_EQ(w.heard, c.heard) << CodeName(c.fetched);
    }
}

// ---- Delete, resolutions and conflicts the cloud reports ----

TEST(SyncCloudSystem, ADeleteRemovesTheLocalFileAtOnceAndThenTheCloudCopy) {
    SyncWorld w;
    w.SaveLocal("S1", "one");
    w.preferences.SetChangeTag("S1", "t1");
    w.sync.Delete("S1", w.Record("delete"));
    // File and tag are gone before any frame has run, so the local delete does not wait for the
    // cloud or depend on its answer.
    EXPECT_FALSE(engine::File::FileExists(w.LocalPath("S1")));
    EXPECT_EQ(w.Tag("S1"), "<none>");
    w.Frame();
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"Delete S1"}));
    // The request carries the id alone, since there is no local file left to point to.
    EXPECT_EQ(w.backEnd.requests[0].data.Filepath, "");
    w.backEnd.Complete(0, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"delete Success [S1]"}));

    w.service->BlockCloudRequests(true);
    w.SaveLocal("S2", "two");
    w.sync.Delete("S2", w.Record("blocked"));
    EXPECT_EQ(w.heard.back(), "blocked Success [S2]");
    // A delete made while blocked is answered with Success after the local part, and nothing is
    // queued for the cloud.
    EXPECT_EQ(w.remove.QueueCount(), 0);
}

enum class Resolution { Local, Cloud, Merge };

// A flagged conflict must be settled with the cloud, so every choice sends Resolve. For one found
// by comparison, the local or merged file is simply committed, while choosing the cloud's copy
// needs no request: the cloud already holds it. When blocked, all choices are answered at once.
TEST(SyncCloudSystem, AResolutionGoesToTheQueueItsConflictNeeds) {
    struct Case {
        const char* name;
        Resolution resolution;
        bool flagged;
        bool blocked;
        const char* sent;  // none: answered at once
    };
    const std::vector<Case> cases = {
        {"local, flagged", Resolution::Local, true, false, "Resolve S1"},
        {"local, found by comparison", Resolution::Local, false, false, "Commit S1"},
        {"local, blocked", Resolution::Local, true, true, nullptr},
        {"cloud, flagged", Resolution::Cloud, true, false, "Resolve S1"},
        {"cloud, found by comparison", Resolution::Cloud, false, false, nullptr},
        {"cloud, blocked", Resolution::Cloud, true, true, nullptr},
        {"merge, flagged", Resolution::Merge, true, false, "Resolve S1"},
        {"merge, found by comparison", Resolution::Merge, false, false, "Commit S1"},
        {"merge, blocked", Resolution::Merge, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SyncWorld w;
        w.SaveLocal("S1", "local");
        w.PutInCloud("S1", "cloud", "c7");
        // Builds the conflict by hand: the cloud's copy in the cache with or without the flag, its
        // tag c7 beside it, and the id's own tag t1.
        w.files.CopyAndAddFileToCache("S1", w.backEnd.CloudPath("S1"), c.flagged);
        w.cache.SetRecordTag("S1", "c7");
        w.preferences.SetChangeTag("S1", "t1");
        w.service->BlockCloudRequests(c.blocked);
        auto meta = CloudMetadata::Create("");
        if (c.resolution == Resolution::Local) w.sync.ResolveWithLocal("S1", w.Record("resolve"));
        if (c.resolution == Resolution::Cloud) w.sync.ResolveWithCloud("S1", w.Record("resolve"));
        if (c.resolution == Resolution::Merge)
            w.sync.ResolveWithMerge("S1", *meta, Text("merged"), w.Record("resolve"));

        // The conflict is over on this device as soon as the resolution is made, before any
        // request has gone out.
        EXPECT_FALSE(w.sync.HasConflict("S1")) << c.name;
        EXPECT_FALSE(w.cache.ContainsId("S1")) << c.name;
        const char* payload = c.resolution == Resolution::Local   ? "local"
                              : c.resolution == Resolution::Cloud ? "cloud"
                                                                  : "merged";
        EXPECT_EQ(w.LocalPayload("S1"), payload) << c.name;
        // Choosing the cloud's copy makes its file the local one, so its tag c7 goes with it. The
        // local and merged files are not in the cloud yet and keep t1 at this point.
        EXPECT_EQ(w.Tag("S1"), c.resolution == Resolution::Cloud ? "c7" : "t1") << c.name;
        // Lifted before the frame, so that a request put off by the block would be seen.
        w.service->BlockCloudRequests(false);
        w.Frame();
        if (c.sent == nullptr) {
            EXPECT_EQ(w.heard, (Strings{"resolve Success [S1]"})) << c.name;
            EXPECT_TRUE(w.backEnd.requests.empty()) << c.name;
        } else {
            EXPECT_TRUE(w.heard.empty()) << c.name;
            ASSERT_EQ(w.backEnd.Sent(), (Strings{c.sent})) << c.name;
            w.backEnd.Complete(0, ResultCode::Success);
            EXPECT_EQ(w.heard, (Strings{"resolve Success [S1]"})) << c.name;
        }
    }
}

// Nowhere has neither a local save nor a cached cloud copy. The merge reports Failure with the id
// and sends nothing.
TEST(SyncCloudSystem, AResolutionThatCannotWriteFails) {
    SyncWorld w;
    auto meta = CloudMetadata::Create("");
    w.sync.ResolveWithMerge("Nowhere", *meta, Text("merged"), w.Record("merge"));
    EXPECT_EQ(w.heard, (Strings{"merge Failure [Nowhere]"}));
    w.Frame();
    EXPECT_TRUE(w.backEnd.requests.empty());
}

// A report from the back end takes the cloud's copy into the cache together with its tag, and sets
// the flag that a conflict found by comparison lacks.
TEST(SyncCloudSystem, AConflictTheCloudReportsIsCachedFlaggedAndTagged) {
    SyncWorld w;
    int earlier = 0;
    w.service->ResetAndReinitialise();  // the sync system joins once again, after what was there
    w.SaveLocal("S1", "local");
    w.PutInCloud("S1", "cloud", "c9");
    w.world.log().ExpectError("without a readable copy");
    // No cached copy also means no conflict event: the next check of what was heard lists S1
    // alone.
    w.backEnd.Conflict("S2", ResultCode::Failure);  // the cloud holds no S2: nothing to cache
    EXPECT_FALSE(w.cache.ContainsId("S2"));
    w.backEnd.Conflict("S1", ResultCode::Failure);
    EXPECT_EQ(w.heard, (Strings{"conflict S1"}));
    EXPECT_TRUE(w.cache.HasConflictedFlag("S1"));
    EXPECT_EQ(w.cache.GetRecordTag("S1").value_or("<none>"), "c9");
    EXPECT_EQ(PayloadAt(w.CachePath("S1")), "cloud");
    EXPECT_EQ(w.sync.GetConflictIds(), (Strings{"S1"}));
    std::shared_ptr<CloudMetadata> localMeta, cloudMeta;
    Bytes localData, cloudData;
    // Both sides are handed out together, the local save and the cached cloud copy, so that a
    // player's choice can be offered.
    EXPECT_TRUE(w.sync.GetConflict("S1", localMeta, localData, cloudMeta, cloudData));
    EXPECT_EQ(std::string(cloudData.begin(), cloudData.end()), "cloud");

    // A callback already on the back end keeps being told; a reset takes the sync system off.
    w.service->ResetAndReinitialise();
    w.service->GetSystem<TavikCommon::Cloud::Sync::SyncCloudSystem>()->Reset();
    // Assigned while the sync system is off the back end. Initialise then has to add its own
    // handler to this one, not replace it.
    w.backEnd.conflictAction() = [&](const CloudResponseData&) { ++earlier; };
    w.sync.Initialise();
    w.heard.clear();
    w.backEnd.Conflict("S1", ResultCode::Failure);
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(w.heard, (Strings{"conflict S1"}));
    // After the reset the other callback still counts up to 2, while the sync system hears nothing
    // more and its list stays at one entry.
    w.sync.Reset();
    w.backEnd.Conflict("S1", ResultCode::Failure);
    EXPECT_EQ(earlier, 2);
    EXPECT_EQ(w.heard.size(), 1u);
}

// ---- The states of one id ----

enum class State { Absent, Local, ConflictByComparison, ConflictReported };

// Used for the messages of failed checks; the "?" is reached only by a value outside the
// enumeration.
const char* StateName(State state) {
    switch (state) {
        case State::Absent:
            return "absent";
        case State::Local:
            return "local";
        case State::ConflictByComparison:
            return "in conflict by comparison";
        case State::ConflictReported:
            return "in conflict reported by the cloud";
    }
    return "?";
}

// The state as the maps give it, checked against the files on disk.
State StateOf(SyncWorld& w, const std::string& id) {
    const bool local = w.local.ContainsId(id);
    const bool cached = w.cache.ContainsId(id);
    // These checks run on every call, so each state read also proves that the maps and the files
    // on disk agree.
    EXPECT_EQ(engine::File::FileExists(w.LocalPath(id)), local) << id;
    EXPECT_EQ(engine::File::FileExists(w.CachePath(id)), cached) << id;
    if (!local) {
        // A cached cloud copy without a local save would be a conflict with one side missing,
        // which is not a valid state.
        EXPECT_FALSE(cached);
        return State::Absent;
    }
    if (!cached) return State::Local;
    return w.cache.HasConflictedFlag(id) ? State::ConflictReported : State::ConflictByComparison;
}

// Each row is one step from a state to the next. Saving during a conflict changes the local file
// but does not settle the conflict; that takes a resolution, a delete or a reset.
TEST(SyncCloudSystem, TheStatesOfOneId) {
    struct Case {
        const char* action;
        State from;
        State to;
    };
    const std::vector<Case> cases = {
        {"save", State::Absent, State::Local},
        {"save", State::Local, State::Local},
        {"save", State::ConflictByComparison, State::ConflictByComparison},
        {"save", State::ConflictReported, State::ConflictReported},
        {"download", State::Absent, State::Local},
        {"download", State::Local, State::ConflictByComparison},
        {"report", State::Local, State::ConflictReported},
        {"resolve with local", State::ConflictReported, State::Local},
        {"resolve with cloud", State::ConflictByComparison, State::Local},
        {"resolve with merge", State::ConflictReported, State::Local},
        {"delete", State::Local, State::Absent},
        {"delete", State::ConflictReported, State::Absent},
        {"reset", State::ConflictByComparison, State::Local},
        {"reset", State::ConflictReported, State::Local},
    };
    for (const Case& c : cases) {
        SyncWorld w;
        const std::string name = std::string(c.action) + " from " + StateName(c.from);
        w.PutInCloud("S1", "cloud", "c2");
        if (c.from != State::Absent) {
            w.SaveLocal("S1", "local");
            // The stored c1 differs from the cloud's c2 and the two files are written separately,
            // so a download from the local state ends as a conflict by comparison.
            w.preferences.SetChangeTag("S1", "c1");
        }
        if (c.from == State::ConflictByComparison || c.from == State::ConflictReported)
            w.files.CopyAndAddFileToCache("S1", w.backEnd.CloudPath("S1"), c.from == State::ConflictReported);
        // Confirms the starting state first, so that a faulty setup is not mistaken for a wrong
        // transition.
        ASSERT_EQ(StateOf(w, "S1"), c.from) << name;

        const std::string action = c.action;
        auto meta = CloudMetadata::Create("");
        if (action == "save") w.SaveLocal("S1", "saved");
        if (action == "download") {
            // The callbacks are null here and below: these actions work without anyone to report
            // to.
            w.download.DownloadId("S1", nullptr);
            w.Frame();
            w.backEnd.Complete(0, ResultCode::Success);
        }
        if (action == "report") w.backEnd.Conflict("S1", ResultCode::Failure);
        // No frame is run after a resolution or a delete, so the new state has to be reached
        // without the cloud's answer.
        if (action == "resolve with local") w.sync.ResolveWithLocal("S1", nullptr);
        if (action == "resolve with cloud") w.sync.ResolveWithCloud("S1", nullptr);
        if (action == "resolve with merge") w.sync.ResolveWithMerge("S1", *meta, Text("merged"), nullptr);
        if (action == "delete") w.sync.Delete("S1", nullptr);
        // A reset drops the cached cloud copy, flagged or not, and keeps the local save, so both
        // conflict states fall back to local.
        if (action == "reset") w.service->ResetAndReinitialise();
        EXPECT_EQ(StateOf(w, "S1"), c.to) << name << ": " << StateName(StateOf(w, "S1"));
        // An absent id must not keep a tag, which would otherwise describe a file that is gone.
        if (c.to == State::Absent) {
            EXPECT_EQ(w.Tag("S1"), "<none>") << name;
        }
    }
}

}  // namespace
