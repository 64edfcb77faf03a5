/*
 * Drives a tracker with a clock that moves in whole minutes and compares its running counts with
 * what reached the store file. The running count is the clock less a start mark in memory, while
 * the file is read through a separate store object, so the two can be checked against each other.
 * The cases take a level through load, chunk changes, quit, resume and finish, then cover a
 * missing file, a change of account, and focus and quit notices.
 */
#include "game/flow/progress/time_tracker.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/flow/progress/tests/progress_fixture.h"
#include "testkit/case_name.h"

namespace {

using progress::World;

// Game time moves a minute a frame, so the cases read in whole minutes.
struct Clocked : World {
    TimeTracker* tracker = nullptr;
    Clocked() {
        // The largest allowed delta and the fixed step are set to the same 60 seconds as the
        // frame, so the three settings agree on a one-minute step.
        engine::Time::SetFrameTime(60.0f);
        engine::Time::SetMaximumDeltaTime(60.0f);
        engine::Time::SetFixedDeltaTime(60.0f);
        SaveFolder();
        tracker = world.Spawn<TimeTracker>("GlobalComponents");
    }
    // Steps forward to an exact time, so the argument must be a multiple of 60 that has not passed
    // yet: 90 would stop at 120 and fail the check. The assertion leaves this helper only, and the
    // test goes on.
    void At(float seconds) {
        while (engine::Time::time() < seconds) world.Step();
        ASSERT_EQ(engine::Time::time(), seconds);
    }
    // Loads a new store from disk, so values the tracker has set but not saved do not show.
    static PersistentData Stored() {
        PersistentData stored(TimeTracker::kStoreName);
        stored.Load();
        return stored;
    }
};

TEST(TimeTracker, AQuitLevelResumesItsCountWhereItStopped) {
    Clocked c;
    c.At(120);
    c.tracker->OnLevelLoad("L");
    c.tracker->OnChunkFinished("L");
    // The level began at minute 2 and is quit at minute 7, which saves 5 minutes and chunk 1
    // before the chunk in memory drops to 0.
    c.At(420);
    c.tracker->OnLevelQuit("L");
    EXPECT_EQ(c.tracker->currentChunk(), 0);
    EXPECT_EQ(Clocked::Stored().GetFloat("CurrentLevelTimeMins_L", -1), 5.0f);
    EXPECT_EQ(Clocked::Stored().GetInt("CurrentChunk_L", -1), 1);

    // Resetting another level writes under that level's keys and leaves the saved values of L
    // alone.
    c.tracker->ResetAllTimes("FrontEnd");
    c.At(600);
    // At minute 10 the start mark is put at 10 - 5 = 5. The three minutes spent away are not
    // counted, and one more minute of play gives 11 - 5 = 6.
    c.tracker->OnLevelResume("L");
    EXPECT_EQ(c.tracker->MinsPlayingCurrentLevel(), 5.0f);
    EXPECT_EQ(c.tracker->currentChunk(), 1);
    c.At(660);
    EXPECT_EQ(c.tracker->MinsPlayingCurrentLevel(), 6.0f);
}

TEST(TimeTracker, FinishingALevelAddsItsMinutesToTheTotalAndZeroesItsSavedCount) {
    Clocked c;
    c.tracker->timeData.SetFloat("TotalGameTimeMins", 10.0f);
    c.At(60);
    c.tracker->ResetAllTimes("L");
    c.tracker->OnChunkFinished("L");
    c.At(240);
    c.tracker->SaveAllTimes("L");
    // The total becomes 10 + (4 - 1) = 13. The SaveAllTimes just before has already stored those 3
    // minutes for the level, and they must not be added twice.
    c.tracker->OnLevelFinished("L");
    const PersistentData stored = Clocked::Stored();
    EXPECT_EQ(stored.GetFloat("TotalGameTimeMins", -1), 13.0f);
    EXPECT_EQ(stored.GetFloat("CurrentLevelTimeMins_L", -1), 0.0f);
    EXPECT_EQ(stored.GetInt("CurrentChunk_L", -1), 0);
    EXPECT_EQ(c.tracker->SavedTotalGameTimeMins(), 13.0f);
}

TEST(TimeTracker, ChunksCountUpInMemoryAndAResetSavesChunkZero) {
    Clocked c;
    c.tracker->ResetAllTimes("L");
    c.tracker->OnChunkFinished("L");
    c.At(60);
    c.tracker->OnChunkFinished("L");
    EXPECT_EQ(c.tracker->currentChunk(), 2);
    EXPECT_EQ(c.tracker->MinsPlayingCurrentChunk(), 0.0f);
    EXPECT_EQ(TimeTracker::KEY_CURRENTCHUNKTIME(), "CurrentChunkTimeMins_L_Chunk2");
    c.tracker->OnChunkFinished("L");
    c.tracker->SaveAllTimes("L");
    EXPECT_EQ(Clocked::Stored().GetInt("CurrentChunk_L", -1), 3);
    c.tracker->ResetAllTimes("L");
    // The chunk number in memory outlives the reset, so the zeroed chunk minutes land under Chunk3
    // although the saved chunk number is 0.
    EXPECT_EQ(c.tracker->currentChunk(), 3);
    EXPECT_EQ(Clocked::Stored().GetInt("CurrentChunk_L", -1), 0);
    EXPECT_EQ(Clocked::Stored().GetFloat("CurrentChunkTimeMins_L_Chunk3", -1), 0.0f);
}

TEST(TimeTracker, WithoutAStoreFileEverySavedValueIsZero) {
    Clocked c;
    c.tracker->LoadAllTimes("L");
    EXPECT_EQ(c.tracker->SavedCurrentLevelTimeMins(), 0.0f);
    EXPECT_EQ(c.tracker->SavedCurrentChunkTimeMins(), 0.0f);
    EXPECT_EQ(c.tracker->SavedTotalGameTimeMins(), 0.0f);
    EXPECT_EQ(c.tracker->SavedCurrentChunk(), 0);
    EXPECT_EQ(c.tracker->MinsPlayingCurrentLevel(), 0.0f);
}

// A new account starts from its own minutes, not the previous account's.
TEST(TimeTracker, AChangeOfAccountReadsTheNewAccountsStore) {
    // Built on World and not on Clocked, whose constructor spawns the tracker: the cloud service
    // has to exist before the tracker awakes, or the tracker does not subscribe to account
    // changes.
    World w;
    engine::Time::SetFrameTime(60.0f);
    engine::Time::SetMaximumDeltaTime(60.0f);
    engine::Time::SetFixedDeltaTime(60.0f);
    w.AddCloud();
    auto* tracker = w.world.Spawn<TimeTracker>("GlobalComponents");
    tracker->ResetAllTimes("L");
    w.world.Step(3);
    tracker->SaveAllTimes("L");
    tracker->timeData.SetFloat("TotalGameTimeMins", 9.0f);
    World::SwitchAccount("Second");
    EXPECT_EQ(tracker->SavedTotalGameTimeMins(), 0.0f);
    EXPECT_EQ(tracker->SavedCurrentLevelTimeMins(), 0.0f);
    // The tracker's level is still L, so the same keys are looked up in the first account's store:
    // the 3 saved minutes return, and the total of 9 set only in memory does not.
    World::SwitchAccount(World::kFirstAccount);
    EXPECT_EQ(tracker->SavedCurrentLevelTimeMins(), 3.0f);
    EXPECT_EQ(tracker->SavedTotalGameTimeMins(), 0.0f);  // never saved
}

// One row per situation; acts says whether the notices are expected to touch the store and the
// start marks.
struct NoticeCase {
    const char* name;
    bool flowService;
    const char* scenePath;
    bool acts;
};

class TimeTrackerNotices : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(TimeTrackerNotices, FocusAndQuitActOnlyWhileALevelIsPlayed) {
    Clocked c;
    const NoticeCase& p = GetParam();
    if (!p.flowService) engine::Object::DestroyImmediate(c.flow);
    World::InScene(p.scenePath);
    engine::SceneManager::GetActiveScene()->name = "";
    c.At(120);
    c.tracker->OnApplicationFocus(false);
    EXPECT_EQ(engine::File::Exists(Clocked::Stored().GetFileLocation()), p.acts);
    // The start mark is still 0, so a save at minute 2 stores 2. The default -1 shows that no key
    // was written.
    EXPECT_EQ(Clocked::Stored().GetFloat("CurrentLevelTimeMins_L1", -1), p.acts ? 2.0f : -1.0f);
    c.At(240);
    c.tracker->OnApplicationFocus(true);
    // Regaining focus at minute 4 puts the mark at 4 - 2 = 2, so the count reads 2; without a
    // level the mark stays at 0 and the count reads 4.
    EXPECT_EQ(c.tracker->MinsPlayingCurrentLevel(), p.acts ? 2.0f : 4.0f);
    c.tracker->OnApplicationQuit();
    EXPECT_EQ(Clocked::Stored().GetFloat("CurrentLevelTimeMins_L1", -1), p.acts ? 2.0f : -1.0f);
}

// The first row has both a flow service and a level. The other two take away one of them each, and
// either lack is enough to silence the notices.
INSTANTIATE_TEST_SUITE_P(Cases, TimeTrackerNotices,
                         ::testing::Values(NoticeCase{"InALevel", true, "s/L1a.json", true},
                                           NoticeCase{"NoGameFlow", false, "s/L1a.json", false},
                                           NoticeCase{"NoLevelName", true, "", false}),
                         testkit::CaseName());

}  // namespace
