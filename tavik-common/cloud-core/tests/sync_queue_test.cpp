// The request queues: pacing, batch results, answers that do not belong, and reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavik-common/cloud-core/requests.h"
#include "tavik-common/cloud-core/tests/sync_fixture.h"

namespace {

using namespace cloudtest;
using Strings = std::vector<std::string>;

// A batch of several ids ends with plain Failure when none succeeds, while a batch of one passes
// on its own code. That is why the same FailureNoNetwork answer is heard as "first Failure" for A
// and B but as "second FailureNoNetwork" for C.
TEST(SyncQueues, EachQueueSendsAtMostOneIdPerFrameInBatchOrderBatchAfterBatch) {
    SyncWorld w;
    w.backEnd.answerAtOnce = ResultCode::FailureNoNetwork;  // answered inside the send: still one per frame
    w.download.DownloadIds({"A", "B"}, w.Record("first"));
    w.download.DownloadId("C", w.Record("second"));
    w.Frame();
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"Fetch A"}));
    w.Frame();
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"Fetch A", "Fetch B"}));
    EXPECT_EQ(w.heard, (Strings{"first Failure []"}));
    // One frame is enough to send C; the two extra frames show that drained batches are not sent
    // again.
    w.Frame(3);
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"Fetch A", "Fetch B", "Fetch C"}));
    EXPECT_EQ(w.heard, (Strings{"first Failure []", "second FailureNoNetwork []"}));
}

// Answers are given by index into the back end's request list, which keeps answered requests. The
// order checked below, fetch, commit, delete, resolve, is therefore also what makes index 1 the
// commit of U.
TEST(SyncQueues, AQueueWithAnOperationOutSendsNothingUntilItsAnswerAndFourQueuesRunTogether) {
    SyncWorld w;
    w.SaveLocal("U", "u");
    w.upload.UploadIds({"U", "U2"}, nullptr);
    w.download.DownloadId("D", nullptr);
    w.remove.DeleteId("X", nullptr);
    w.resolve.ResolveId("R", nullptr);
    // Three frames rather than one: if a queue did not wait for its answer, U2 would already have
    // been sent by the third.
    w.Frame(3);
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"Fetch D", "Commit U", "Delete X", "Resolve R"}));
    EXPECT_EQ(w.service->GetComponentData<Requests>()->Count(), 4);
    w.backEnd.Complete(1, ResultCode::Success);
    EXPECT_EQ(w.backEnd.requests.size(), 4u);  // the next id waits for the next frame
    w.Frame();
    EXPECT_EQ(w.backEnd.Sent().back(), "Commit U2");
    // U2 was never saved, yet its commit goes out with the path built from its id, so sending does
    // not depend on the local file being there.
    EXPECT_EQ(w.backEnd.requests.back().data.Filepath, w.LocalPath("U2"));
}

// The upload and download queues normally run side by side, so this wait comes from the shared id
// alone. Otherwise the fetch would go out in the first of the three frames below.
TEST(SyncQueues, AFetchOfAnIdWhoseCommitIsOutWaitsAndGoesTheFrameAfterTheCommitEnds) {
    SyncWorld w;
    w.SaveLocal("S1", "x");
    w.upload.UploadId("S1", w.Record("commit"));
    w.Frame();
    w.download.DownloadId("S1", w.Record("fetch"));
    w.Frame(3);
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"Commit S1"}));
    w.backEnd.Complete(0, ResultCode::Success);
    // The commit's callback is heard inside Complete, before any further frame, whereas the
    // waiting fetch needs the next frame to be sent.
    EXPECT_EQ(w.heard, (Strings{"commit Success [S1]"}));
    w.Frame();
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"Commit S1", "Fetch S1"}));
}

TEST(SyncQueues, NothingRunsWhileBlockedOrOfflineAndQueuedBatchesRunWhenLifted) {
    SyncWorld w;
    auto& state = *w.service->GetComponentData<TavikCommon::Cloud::Sync::SyncCloudState>();
    w.download.DownloadId("D", nullptr);
    w.remove.DeleteId("X", nullptr);
    w.service->BlockCloudRequests(true);
    w.Frame(2);
    // The block is lifted and offline is forced with no frame between, so nothing can slip out and
    // each pair of frames tests one gate alone.
    w.service->BlockCloudRequests(false);
    state.SetForceOffline(true);
    w.Frame(2);
    EXPECT_TRUE(w.backEnd.requests.empty());
    state.SetForceOffline(false);
    // A single frame releases both requests because they sit in different queues, each with its
    // own limit of one id per frame.
    w.Frame();
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"Fetch D", "Delete X"}));
}

// No frame is stepped here: both callbacks must come from inside AddIds, and neither call may
// leave a batch behind. A null array counts as Failure, an empty one as Success with no ids.
TEST(SyncQueues, AddIdsAnswersAMissingOrEmptyArrayAtOnce) {
    SyncWorld w;
    w.remove.AddIds(nullptr, w.Record("none"));
    w.remove.AddIds(Strings{}, w.Record("empty"));
    EXPECT_EQ(w.heard, (Strings{"none Failure []", "empty Success []"}));
    EXPECT_EQ(w.remove.QueueCount(), 0);
}

// For several ids the result is Success as soon as one succeeds, and an answer with a conflict
// counts as succeeded. So A in conflict, B failed and C succeeded gives "Success [A,C]", followed
// by the conflict notice for A. A batch of one keeps its exact code, SuccessWithConflict included.
TEST(SyncQueues, ABatchReportsItsSucceededIdsThenEachConflict) {
    struct Case {
        const char* name;
        Strings ids;
        std::vector<ResultCode> answers;
        Strings heard;
    };
    const std::vector<Case> cases = {
        {"several, some succeed",
         {"A", "B", "C"},
         {ResultCode::SuccessWithConflict, ResultCode::FailureNoNetwork, ResultCode::Success},
         {"batch Success [A,C]", "conflict A"}},
        {"several, none succeeds",
         {"A", "B"},
         {ResultCode::Failure, ResultCode::FailureItemNotInCloud},
         {"batch Failure []"}},
        {"one, succeeds", {"A"}, {ResultCode::Success}, {"batch Success [A]"}},
        {"one, fails with its own code",
         {"A"},
         {ResultCode::FailureNoNetwork},
         {"batch FailureNoNetwork []"}},
        {"one, in conflict",
         {"A"},
         {ResultCode::SuccessWithConflict},
         {"batch SuccessWithConflict [A]", "conflict A"}},
    };
    // Each case gets a fresh world, so request indices start at 0 and nothing heard in one case
    // reaches the next.
    for (const Case& c : cases) {
        SyncWorld w;
        w.remove.DeleteIds(c.ids, w.Record("batch"));
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            w.Frame();
            // This must stop the test on a mismatch, because the next steps answer request i by
            // index. The check that nothing was heard yet runs before each answer, the last
            // included, so only the final answer may finish the batch.
            ASSERT_EQ(w.backEnd.requests.size(), i + 1) << c.name;
            EXPECT_TRUE(w.heard.empty()) << c.name;
            w.backEnd.Complete(i, c.answers[i]);
        }
        EXPECT_EQ(w.heard, c.heard) << c.name;
        EXPECT_EQ(w.remove.QueueCount(), 0) << c.name;
    }
}

// The callback runs while its batch is still in the queue, so code called from it sees a count of
// 1, not 0. The count is read before B is added and so stands for A's batch. B then has to survive
// A's removal and be the next id sent.
TEST(SyncQueues, AFinishedBatchStillCountsDuringItsCallbackAndIsNotSentAgain) {
    SyncWorld w;
    int countInCallback = -1;
    w.remove.DeleteId("A", [&](ResultCode, const Strings&) {
        countInCallback = w.remove.QueueCount();
        w.remove.DeleteId("B", nullptr);
    });
    w.Frame();
    w.backEnd.Complete(0, ResultCode::Success);
    EXPECT_EQ(countInCallback, 1);
    w.Frame(2);
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"Delete A", "Delete B"}));
}

// Four requests for the same id are answered in turn, at indices 0 to 3: success without a tag,
// failure, success with a tag, and a resolution in conflict. The first two must leave "old" in the
// preferences; the last two must store the tag the back end now holds.
TEST(SyncQueues, UploadsAndResolutionsStoreTheReturnedTagAndAnEmptyTagChangesNothing) {
    SyncWorld w;
    w.SaveLocal("A", "a");
    w.preferences.SetChangeTag("A", "old");
    w.upload.UploadId("A", nullptr);
    w.Frame();
    CloudResponseData untagged("A");
    w.backEnd.CompleteWith(0, ResultCode::Success, untagged);
    EXPECT_EQ(w.Tag("A"), "old");

    w.upload.UploadId("A", nullptr);
    w.Frame();
    w.backEnd.Complete(1, ResultCode::Failure);
    EXPECT_EQ(w.Tag("A"), "old");
    w.upload.UploadId("A", nullptr);
    w.Frame();
    w.backEnd.Complete(2, ResultCode::Success);
    EXPECT_EQ(w.Tag("A"), w.backEnd.cloudTags["A"]);
    EXPECT_EQ(PayloadAt(w.backEnd.CloudPath("A")), "a");

    w.resolve.ResolveId("A", nullptr);
    w.Frame();
    EXPECT_EQ(w.backEnd.requests.back().data.Filepath, w.LocalPath("A"));
    w.backEnd.Complete(3, ResultCode::SuccessWithConflict);
    EXPECT_EQ(w.Tag("A"), w.backEnd.cloudTags["A"]);
    // Equality with the back end's tag would also hold if both sides were still "old"; this rules
    // that out.
    EXPECT_NE(w.Tag("A"), "old");
}

TEST(SyncQueues, AnAnswerGivenTwiceIsDroppedWithOneErrorLineAndTheNextBatchRuns) {
    SyncWorld w;
    w.remove.DeleteId("A", w.Record("first"));
    w.remove.DeleteId("B", w.Record("second"));
    w.Frame();
    w.backEnd.Complete(0, ResultCode::Success);
    w.Frame();  // B is out now
    w.world.log().ExpectError("no longer out");
    // The repeated answer is a Failure and comes while B is out. Were it credited to whatever is
    // out, "second" would be heard here with a failure.
    w.backEnd.Complete(0, ResultCode::Failure);
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, "no longer out"), 1);
    EXPECT_EQ(w.heard, (Strings{"first Success [A]"}));
    w.backEnd.Complete(1, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"first Success [A]", "second Success [B]"}));
}

TEST(SyncQueues, AnAnswerNamingAnotherIdIsDroppedAndTheQueueWaitsForItsOwn) {
    SyncWorld w;
    w.remove.DeleteIds({"A", "B"}, w.Record("batch"));
    w.Frame();
    w.world.log().ExpectError("while A is out");
    w.backEnd.CompleteWith(0, ResultCode::Success, CloudResponseData("X"));
    // An answer with an empty id is dropped just like one naming X, which makes the two error
    // lines counted below.
    w.backEnd.CompleteWith(0, ResultCode::Success, CloudResponseData());
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, "dropped"), 2);
    // With A still out, these frames must not send B; a stray answer does not free the queue.
    w.Frame(2);
    EXPECT_EQ(w.backEnd.Sent(), (Strings{"Delete A"}));
    w.backEnd.Complete(0, ResultCode::Failure);
    w.Frame();
    w.backEnd.Complete(1, ResultCode::Success);
    EXPECT_EQ(w.heard,
              (Strings{"batch Success [B]"}));  // B alone: nothing was credited for A's stray answers
}

// The reset meets work in each state: single requests out (U and X), a batch half sent (A out, B
// not yet) and a batch not started (Y). Only the three requests that were out can be answered
// later, hence three error lines.
TEST(SyncQueues, AResetDropsEveryBatchWithoutItsCallbackAndLaterAnswersToo) {
    SyncWorld w;
    w.SaveLocal("U", "u");
    w.upload.UploadId("U", w.Record("upload"));
    w.download.DownloadIds({"A", "B"}, w.Record("download"));
    w.remove.DeleteId("X", w.Record("delete"));
    w.Frame();
    w.remove.DeleteId("Y", w.Record("delete waiting"));
    w.service->ResetAndReinitialise();
    for (auto* queue : std::vector<TavikCommon::Cloud::Sync::SyncBaseQueue*>{&w.upload, &w.download,
                                                                             &w.remove, &w.resolve}) {
        EXPECT_EQ(queue->QueueCount(), 0) << queue->Name();
        EXPECT_FALSE(queue->IsExecuting()) << queue->Name();
    }
    w.world.log().ExpectError("no longer out");
    for (std::size_t i = 0; i < w.backEnd.requests.size(); ++i) w.backEnd.Complete(i, ResultCode::Success);
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, "no longer out"), 3);
    EXPECT_TRUE(w.heard.empty());
    EXPECT_EQ(w.Tag("U"), "<none>");  // nothing of the dropped commit was applied

    w.remove.DeleteId("Z", w.Record("after"));
    w.Frame();
    // The back end's list still holds the three requests from before the reset, so Z's request is
    // at index 3.
    w.backEnd.Complete(3, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"after Success [Z]"}));
}

// When the callback returns, the batch that called it is already gone and B is at the front.
// Removing the front batch without checking would throw B away, and the count below would be 0.
TEST(SyncQueues, ACallbackThatResetsTheLibraryLeavesTheBatchesQueuedAfterTheResetInPlace) {
    SyncWorld w;
    w.remove.DeleteId("A", [&](ResultCode, const Strings&) {
        w.service->ResetAndReinitialise();
        w.remove.DeleteId("B", w.Record("after reset"));
    });
    w.Frame();
    w.backEnd.Complete(0, ResultCode::Success);
    EXPECT_EQ(w.remove.QueueCount(), 1);
    w.Frame();
    w.backEnd.Complete(1, ResultCode::Success);
    EXPECT_EQ(w.heard, (Strings{"after reset Success [B]"}));
}

}  // namespace
