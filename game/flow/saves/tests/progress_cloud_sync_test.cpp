// The progress cloud sync on the simulated back end: the union merge and what it applies, saves and
// uploads; cloud texts the merge does not expect; the upload wish; conflicting contents; the mandala
// twin; and the progress coming back from the cloud in a second run of the process.

#include <gtest/gtest.h>

#include "engine/io/player_prefs.h"
#include "game/flow/saves/mandala_cloud_sync.h"
#include "game/flow/saves/tests/cloud_saves_fixture.h"
#include "game/front-end/mandala/mandala_serializer.h"
#include "testkit/kill_test.h"

namespace {

using namespace saves;
using TavikCommon::Cloud::Core::ResultCode;

/// The device's progress in slot 0 (and memory) with these completed levels.
void DeviceHas(CloudSaves& w, const Strings& completed) {
    // Both lists get the same names. The false is the cloud flag: slot 0 is written without a wish
    // to upload, so a test that wants an upload calls SetReadyToSave or puts cloud content in the
    // record.
    w.progress->completedLevels = completed;
    w.progress->unlockedLevels = completed;
    w.progress->SavePlayerProgress(false);
}

// Each row goes through the merge twice, first as a bare function on two texts and then through
// SaveAndMerge with the service around it. An empty result means there is nothing to apply, as
// with equal lists. A device that is ahead, or a cloud text without the arrays, still gives a
// text, although applying it changes nothing.
TEST(ProgressCloudSync, TheMergeAddsTheCloudsLevelsAndTheDeviceCopyIsAppliedSavedAndUploaded) {
    struct Row {
        const char* name;
        Strings device;
        std::string cloud;
        bool merged;  // the merge gives a text, which is applied
        Strings after;
    };
    const Row rows[] = {
        {"cloud adds B",
         {"L1"},
         R"({"completedLevels":["L1","L2"],"unlockedLevels":["L1","L2"]})",
         true,
         {"L1", "L2"}},
        {"device has more",
         {"L1", "L2"},
         R"({"completedLevels":["L1"],"unlockedLevels":["L1"]})",
         true,
         {"L1", "L2"}},
        {"equal", {"L1"}, R"({"completedLevels":["L1"],"unlockedLevels":["L1"]})", false, {"L1"}},
        {"cloud without the arrays", {"L1"}, R"({"currentLevel":"L3"})", true, {"L1"}},
        {"cloud gives no tree", {"L1"}, "not json", false, {"L1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CloudSaves w;
        // The text that is not JSON makes the merge write an error line, so the line is announced
        // before the merge runs.
        if (row.cloud == "not json") w.world.log().ExpectError("");
        DeviceHas(w, row.device);
        const std::string device = w.progress->ToJson();
        // This call works on the two texts alone, so it tells beforehand whether SaveAndMerge will
        // have anything to apply.
        const std::string merged = PlayerProgressCloudSync::MergeLocalWithJson(device, row.cloud);
        EXPECT_EQ(!merged.empty(), row.merged);
        // Setting the content by hand takes the place of a fetch and a load.
        w.record().content = row.cloud;
        w.sync().SaveAndMerge();
        // The content is used up even when the merge gave nothing, so the same cloud text is not
        // merged again on the next call.
        EXPECT_EQ(w.record().content, "");
        EXPECT_EQ(w.progress->completedLevels, row.after);
        EXPECT_EQ(w.progress->unlockedLevels, row.after);
        // Applied texts are saved with the cloud flag; the upload is sent at once either way.
        EXPECT_EQ(w.Slot0Text(), w.progress->ToJson());
        w.Answer();
        EXPECT_EQ(w.heard, (Strings{"saved PLAYER_PROGRESS.json "}));
        EXPECT_EQ(w.CloudCopy(), w.progress->ToJson());
        EXPECT_FALSE(w.sync().WantsToSaveToCloud());
    }
}

// Device entries stay first in their own order, and the cloud's missing names follow, once each.
// For completedLevels the device has L1 and the cloud X1, L1, X1: X1 is new, L1 is known, the
// second X1 is known by then, so the result is L1, X1. The single names and levelsInProgress come
// from the device untouched, because there is no union for them.
TEST(ProgressCloudSync, OnlyTheTwoArraysAreMergedAndTheDeviceKeepsItsOwnLevelsInProgressAndNames) {
    const std::string device =
        R"({"lastCompletedLevel":"L1","currentLevel":"L2","lastUnlockedLevel":"L2","completedLevels":["L1"],)"
        R"("unlockedLevels":["L1","L2"],"levelsInProgress":[{"levelName":"L2","currentSceneIndex":1,"currentCheckpoint":2}]})";
    const std::string cloud =
        R"({"lastCompletedLevel":"X1","currentLevel":"L3","lastUnlockedLevel":"L3","completedLevels":["X1","L1","X1"],)"
        R"("unlockedLevels":["L3"],"levelsInProgress":[{"levelName":"L3","currentSceneIndex":0,"currentCheckpoint":1}]})";
    const std::string merged = PlayerProgressCloudSync::MergeLocalWithJson(device, cloud);
    EXPECT_EQ(
        merged,
        R"({"lastCompletedLevel":"L1","currentLevel":"L2","lastUnlockedLevel":"L2","completedLevels":["L1","X1"],)"
        R"("unlockedLevels":["L1","L2","L3"],"levelsInProgress":[{"levelName":"L2","currentSceneIndex":1,"currentCheckpoint":2}]})");
}

// The cloud text comes from outside this process, so the merge must survive wrong types, extreme
// sizes and broken bytes. The rule for each row is that the result is either empty, leaving the
// device's progress alone, or a text that SetPlayerProgressFromJson accepts.
TEST(ProgressCloudSync, CloudTextsTheMergeDoesNotExpectNeverCrashAndGiveNothingOrAReadableText) {
    progress::World w;
    auto* progress = w.world.Spawn<PlayerProgressService>("GlobalComponents");
    progress->completedLevels = {"L1"};
    const std::string device = progress->ToJson();
    // The brackets are built in pairs, so the text is well formed and its depth alone makes the
    // reader refuse it.
    std::string deep = R"({"completedLevels":)";
    for (int i = 0; i < 600; ++i) deep += '[';
    for (int i = 0; i < 600; ++i) deep += ']';
    deep += '}';
    const std::string longKey(10'000, 'k');
    struct Row {
        const char* name;
        std::string cloud;
        bool errorLine;
        Strings completed;  // after applying the result; the device's when the result is ""
    };
    // Values of the wrong type are passed over without an error line, while a text that can't be
    // read as a whole logs exactly one. The bytes ff and fe never occur in UTF-8, so that row
    // fails as a whole and its level is not added.
    const Row rows[] = {
        {"a string", R"({"completedLevels":"L2"})", false, {"L1"}},
        {"numbers", R"({"completedLevels":[2,3]})", false, {"L1"}},
        {"objects", R"({"completedLevels":[{"name":"L2"}]})", false, {"L1"}},
        {"600 levels deep", deep, true, {"L1"}},
        {"a long key", R"({"completedLevels":[")" + longKey + R"("]})", false, {"L1", longKey}},
        {"not UTF-8", "{\"completedLevels\":[\"L\xff\xfe\"]}", true, {"L1"}},
        {"a newer build's level", R"({"completedLevels":["L9"]})", false, {"L1", "L9"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, so the count below belongs to this row alone.
        w.world.log().Clear();
        const std::string merged = PlayerProgressCloudSync::MergeLocalWithJson(device, row.cloud);
        EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error), row.errorLine ? 1 : 0);
        // An earlier row may have applied its result, so the list goes back to the device's before
        // this one is applied.
        progress->completedLevels = {"L1"};
        if (!merged.empty()) {
            EXPECT_TRUE(progress->SetPlayerProgressFromJson(merged));
        }
        EXPECT_EQ(progress->completedLevels, row.completed);
        for (const std::string& level : progress->completedLevels)
            if (level != "L1") {
                // Names that this build's map does not know stay in the list, so progress from a
                // newer build is not lost. Looking one up gives null, which callers have to
                // expect.
                EXPECT_EQ(w.map->GetSceneListFromName(level), nullptr);
            }
    }
    // The rows provoke error lines on purpose, so the world is told to accept them before it is
    // torn down.
    w.world.log().AllowErrors();
}

// The wish is followed through its whole life: set by a save with the cloud flag, kept while the
// record is busy, set again after a refused upload and gone after a successful one. Answering by
// hand allows the refusal and the success to be chosen.
TEST(ProgressCloudSync, TheUploadWaitsForAFreeRecordAndIsWantedUntilAnUploadSucceeds) {
    CloudSaves w;
    auto slots = w.AnswerByHand();
    w.progress->completedLevels = {"L1"};
    w.progress->SavePlayerProgress(true);
    EXPECT_TRUE(w.sync().WantsToSaveToCloud());

    // Busy: nothing, the wish stays.
    w.record().isBusy = true;
    w.sync().SaveAndMerge();
    // An empty pendingSave shows that no request went out, so the busy record was respected and
    // not merely the report held back.
    EXPECT_FALSE(slots->pendingSave);
    EXPECT_TRUE(w.sync().WantsToSaveToCloud());
    w.record().isBusy = false;

    // No cloud content: the wish uploads; a refusal under the upload limit wants it again.
    w.sync().SaveAndMerge();
    ASSERT_TRUE(slots->pendingSave);
    AnsweringSlots::Answer(slots->pendingSave, ResultCode::FailureExceededUploadLimit);
    EXPECT_EQ(w.heard, (Strings{"save-failed PLAYER_PROGRESS.json "}));
    EXPECT_TRUE(w.sync().WantsToSaveToCloud());
    // No new save is needed for the second try: the wish left by the refusal is enough.
    w.sync().SaveAndMerge();
    ASSERT_TRUE(slots->pendingSave);
    AnsweringSlots::Answer(slots->pendingSave, ResultCode::Success);
    EXPECT_FALSE(w.sync().WantsToSaveToCloud());
    w.sync().SaveAndMerge();
    // With neither a wish nor cloud content, SaveAndMerge sends nothing, so calling it again costs
    // no upload.
    EXPECT_FALSE(slots->pendingSave);
    // The upload carries the full progress text. unlockedLevels is empty because the test filled
    // completedLevels alone.
    EXPECT_EQ(slots->saves.back().text,
              R"({"lastCompletedLevel":"","currentLevel":"","lastUnlockedLevel":"",)"
              R"("completedLevels":["L1"],"unlockedLevels":[],"levelsInProgress":[]})");
}

// When the service is gone, SaveAndMerge has to leave the wish, the progress and the loaded
// content as they were. Had it emptied the content first, the cloud's L2 would be lost without
// ever being merged.
TEST(ProgressCloudSync, WithoutTheCloudServiceOrALocalFileTheMergeDoesNothing) {
    CloudSaves w;
    w.sync().SetReadyToSave();
    w.record().content = R"({"completedLevels":["L2"]})";
    // Just the library goes. The network and its storage stay, so the record is still there and is
    // not the reason why nothing happens.
    engine::Object::DestroyImmediate(&w.cloud());
    ASSERT_FALSE(CloudService::Instance());
    w.sync().SaveAndMerge();
    EXPECT_TRUE(w.sync().WantsToSaveToCloud());
    EXPECT_TRUE(w.progress->completedLevels.empty());
    EXPECT_EQ(w.record().content, R"({"completedLevels":["L2"]})");
}

// A union can add levels but never take one away, so clearing the device does not clear the
// player's progress for good: the copy in the cloud brings it back at the next merge.
TEST(ProgressCloudSync, ASettingsResetComesBackFromTheCloudsUnion) {
    CloudSaves w;
    DeviceHas(w, {"L1", "L2"});
    w.sync().SetReadyToSave();
    w.sync().SaveAndMerge();
    // The upload has to be finished before the reset, or there would be no cloud copy to come back
    // from.
    w.Answer();
    w.progress->ResetProgress(true);
    EXPECT_TRUE(w.progress->completedLevels.empty());
    // The next front-end visit loads the cloud copy, which still holds both levels.
    w.Fetch();
    w.sync().LoadFromCloud();
    w.sync().SaveAndMerge();
    EXPECT_EQ(w.progress->completedLevels, (Strings{"L1", "L2"}));
}

// Both the plain file name and the one with the conflict suffix have to reach the same handling.
// The content holds several texts parted by "||", and the empty pieces at both ends must do no
// harm.
TEST(ProgressCloudSync, ConflictingContentsAreMergedPieceByPieceThenResolvedOrUploadedAndDeleted) {
    for (const char* file : {"PLAYER_PROGRESS.json", "PLAYER_PROGRESS.json.conflict"}) {
        SCOPED_TRACE(file);
        CloudSaves w;
        DeviceHas(w, {"L1"});
        CloudSavedGame conflicting(file);
        conflicting.conflict = true;
        conflicting.content = "||" + std::string(R"({"completedLevels":["L1","L3"]})") + "||" +
                              R"({"completedLevels":["X1"],"unlockedLevels":["X1"]})" + "||";
        // Nothing before the progress is loaded.
        w.sync().ConflictsSavedGames(conflicting);
        // Before a load, what is in memory may not be the device's real progress, so the conflict
        // is left alone.
        EXPECT_EQ(w.progress->completedLevels, (Strings{"L1"}));
        w.progress->LoadPlayerProgress();
        w.record().content = "cloud text";
        w.sync().ConflictsSavedGames(conflicting);
        // The pieces are merged one after the other: L1 with L1, L3 gives L1, L3, and adding X1
        // gives L1, L3, X1. The first piece has no unlockedLevels, so that list goes from L1
        // straight to L1, X1.
        EXPECT_EQ(w.progress->completedLevels, (Strings{"L1", "L3", "X1"}));
        EXPECT_EQ(w.progress->unlockedLevels, (Strings{"L1", "X1"}));
        EXPECT_EQ(w.Slot0Text(), w.progress->ToJson());
        // Content loaded earlier is dropped as well, so it can't be merged on top of the resolved
        // progress later.
        EXPECT_EQ(w.record().content, "");
        // No conflict is left in the library, so either way the device copy goes up.
        w.Answer();
        EXPECT_EQ(w.heard, (Strings{"saved PLAYER_PROGRESS.json "}));
        EXPECT_EQ(w.CloudCopy(), w.progress->ToJson());
        EXPECT_FALSE(w.sync().WantsToSaveToCloud());
    }
    // A record without the conflict flag, or of another file, is not resolved here.
    CloudSaves w;
    // The progress is loaded here, so the refusals below come from the name and the missing flag
    // and not from the check for a load.
    w.progress->LoadPlayerProgress();
    CloudSavedGame other("mandala_history.json");
    other.conflict = true;
    other.content = R"({"completedLevels":["L2"]})";
    w.sync().ConflictsSavedGames(other);
    other.name = "PLAYER_PROGRESS.json";
    other.conflict = false;
    w.sync().ConflictsSavedGames(other);
    EXPECT_TRUE(w.progress->completedLevels.empty());
}

// Drawings are compared by creation time alone, and the cloud's must be strictly later to win. At
// L1 200 beats 100, at L2 100 loses to 200, and at L3 100 against 100 keeps the local one.
TEST(MandalaCloudSync, TheNewerDrawingOfANameWinsNewNamesAreAddedAndNoCloudMapChangesNothing) {
    MandalaController::SavedMandalas local;
    MandalaInputHistory older, newer, same;
    older.creationTimestamp = 100.0;
    newer.creationTimestamp = 200.0;
    newer.points.resize(2);
    same.creationTimestamp = 100.0;
    // This drawing has the same time as the older one, so its five points are what tells them
    // apart in the check for L3.
    same.points.resize(5);
    local.Set("L1", older);
    local.Set("L2", newer);
    local.Set("L3", older);
    MandalaController::SavedMandalas cloud;
    cloud.Set("L1", newer);  // later: replaces
    cloud.Set("L2", older);  // earlier: kept local
    cloud.Set("L3", same);   // equal time: kept local
    cloud.Set("X1", older);  // new
    // Without a cloud map the call must return with the local map untouched.
    MandalaCloudSync::ResolveConflicts(local, nullptr);
    EXPECT_EQ(local.Count(), 3);
    MandalaCloudSync::ResolveConflicts(local, &cloud);
    EXPECT_EQ(local.Keys(), (Strings{"L1", "L2", "L3", "X1"}));
    EXPECT_EQ(local.GetValue("L1"), newer);
    EXPECT_EQ(local.GetValue("L2"), newer);
    EXPECT_EQ(local.GetValue("L3"), older);
    EXPECT_EQ(local.GetValue("X1"), older);
}

// The mandala sync gets a record from the same storage, so its merge works, but the storage does
// not send its file. The content is set by hand because a load for that name would be dropped.
TEST(MandalaCloudSync, AMergeTakesTheCloudsMandalasAndTheStorageCarriesOnlyTheProgressFile) {
    CloudSaves w;
    MandalaCloudSync mandalas;
    ASSERT_NE(mandalas.record(), nullptr);
    EXPECT_EQ(mandalas.record()->localSavePath, MandalaSerializer::GetSavePath());
    MandalaController::SavedMandalas cloud;
    MandalaInputHistory drawing;
    drawing.creationTimestamp = 5.0;
    cloud.Set("L1", drawing);
    mandalas.record()->content = MandalaSerializer::ToJson(cloud);
    mandalas.SetReadyToSave();
    mandalas.SaveAndMerge();
    // The merged drawings land in the controller's static map, not in the sync object.
    EXPECT_TRUE(MandalaController::GetSavedMandalas().ContainsKey("L1"));
    EXPECT_FALSE(mandalas.HasMandalaContent());
    // The wish is gone although no saved report arrives, so for this file its absence does not
    // mean that anything was uploaded.
    EXPECT_FALSE(mandalas.WantsToSaveToCloud());
    EXPECT_TRUE(engine::File::FileExists(MandalaSerializer::GetSavePath()));
    w.Answer();
    EXPECT_TRUE(w.heard.empty());  // not a file of slot 0
}

// This is the full round trip with a copy that carries another device's identifier. The device's
// L1, L3 come first and the cloud's new L2 is added behind them, giving L1, L3, L2.
TEST(ProgressCloudSync, AnotherDevicesCopyIsMergedAndTheUnionGoesUpOverIt) {
    CloudSaves w;
    // Loading comes before the levels are set, because it would replace them, and because
    // conflicts are ignored until the progress is loaded.
    w.progress->LoadPlayerProgress();
    DeviceHas(w, {"L1", "L3"});
    w.SetCloudCopy(R"({"completedLevels":["L1","L2"],"unlockedLevels":["L1","L2"]})");
    w.Fetch();
    w.sync().LoadFromCloud();
    ASSERT_TRUE(w.sync().HasPlayerProgressContent());
    // Read before the merge, which may change the flag. It is used just for the message if the
    // comparison below fails.
    const bool conflict = w.record().conflict;
    w.sync().SaveAndMerge();
    EXPECT_EQ(w.progress->completedLevels, (Strings{"L1", "L3", "L2"}));
    // Three times the usual wait leaves room for more than one answer in a row, should the
    // conflict path need it.
    w.Answer(3 * kAnswerFrames);
    // Either way the union is on both sides: uploaded, or the conflict resolved with the device copy.
    EXPECT_EQ(w.CloudCopy(), w.progress->ToJson()) << (conflict ? "with a conflict" : "without a conflict");
    EXPECT_EQ(w.Slot0Text(), w.progress->ToJson());
}

// Two runs share one data folder. The first uploads L1, then the device's copy is removed, so the
// level can come back by way of the cloud alone.
TEST(ProgressCloudSyncRuns, ALevelCompletedInOneRunComesBackFromTheCloudInTheNext) {
    CloudSaves w;
    w.progress->LoadPlayerProgress();
    w.progress->CompleteLevel(w.l1);
    EXPECT_TRUE(w.sync().WantsToSaveToCloud());
    w.sync().SaveAndMerge();
    w.Answer();
    ASSERT_EQ(w.heard, (Strings{"saved PLAYER_PROGRESS.json "}));
    // The path is asked for while the library still lives. After the restart it is needed before
    // Boot has made a new one.
    const std::string local = w.slots().GetLocalFilePath(w.slot0(), 0);

    // The next run: nothing in memory, the device's save file gone.
    engine::PlayerPrefs::SimulateKill();
    testkit::RestartEngine(w.world.dataFolder());
    engine::File::Delete(local);
    // The list belongs to the fixture, which outlives the restart, so the first run's reports are
    // removed before Boot listens on the new hub.
    w.heard.clear();
    w.Boot();
    w.progress->LoadPlayerProgress();
    // Confirms that the device by itself has nothing left, without which the checks below would
    // prove nothing about the cloud.
    EXPECT_TRUE(w.progress->completedLevels.empty());
    w.Fetch();
    w.sync().LoadFromCloud();
    w.sync().SaveAndMerge();
    // There is no saved entry, because no frames are stepped after the merge and its upload is
    // still unanswered.
    EXPECT_EQ(w.heard, (Strings{"fetched Fetch save game successful", "loaded PLAYER_PROGRESS.json "}));
    EXPECT_EQ(w.progress->completedLevels, (Strings{"L1"}));
    // Slot 0 has the level before any upload is answered, so the device's copy does not depend on
    // the cloud's reply.
    EXPECT_NE(w.Slot0Text().find(R"("completedLevels":["L1"])"), std::string::npos);
}

// The merge rewrites slot 0, and a process that dies in the middle must leave a save that can be
// read. Either list is acceptable, since a lost merge can be repeated from the cloud copy.
TEST(ProgressCloudSyncKill, AMergeThatAddsALevelLeavesSlotZeroWithTheOldOrTheMergedProgress) {
    CloudSaves w;
    testkit::KillCase killCase;
    // As a start does: the slots read from the device's files before the progress.
    const auto boot = [&] {
        w.Boot();
        w.slots().LoadSlotsFromLocalStorage();
        w.progress->LoadPlayerProgress();
    };
    // The starting state has L1 in slot 0, both levels in the cloud and the cloud text already in
    // the record, so the operation under test is the merge and its upload, not the fetch.
    killCase.prepare = [&] {
        boot();
        DeviceHas(w, {"L1"});
        w.SetCloudCopy(R"({"completedLevels":["L1","L2"],"unlockedLevels":["L1","L2"]})");
        w.Fetch();
        w.sync().LoadFromCloud();
    };
    // Stepping the frames belongs to the operation, so the time in which the upload is answered is
    // covered as well as the write on the device.
    killCase.operation = [&] {
        w.sync().SaveAndMerge();
        w.Answer();
    };
    killCase.readBack = [&] {
        // A fresh boot makes the progress come from the files and not from memory. It also
        // replaces w.progress, so the reference below has to be taken after it.
        boot();
        const Strings& done = w.progress->completedLevels;
        // Anything but the two exact lists is torn, and that includes an empty list: losing L1
        // counts as damage, not as an older state.
        return done == Strings{"L1"}         ? testkit::SavedState::Old
               : done == Strings{"L1", "L2"} ? testkit::SavedState::New
                                             : testkit::SavedState::Torn;
    };
    EXPECT_GT(testkit::RunKillTest(w.world.dataFolder(), killCase), 0);
}

}  // namespace
