// Saves killed at every step of the file layer: the next start reads the old state whole or the new one
// whole, and what a killed write left behind is never read as a store.

#include <gtest/gtest.h>

#include "engine/io/player_prefs.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "game/flow/progress/tests/progress_fixture.h"
#include "testkit/kill_test.h"

namespace {

using progress::World;
using testkit::SavedState;

// Torn outranks the rest, so one damaged part condemns the whole read. Two parts that agree keep
// their state, and parts that are each whole but of different age give Mixed: Old with New is
// Mixed, Old with Torn is Torn.
SavedState Combine(SavedState a, SavedState b) {
    if (a == SavedState::Torn || b == SavedState::Torn) return SavedState::Torn;
    return a == b ? a : SavedState::Mixed;
}

TEST(SaveKill, ProgressWithoutACloudServiceKeepsEachFileWhole) {
    World w;
    // The three phases go through this one helper and spawn a service of their own, so the
    // read-back judges what LoadPlayerProgress found on disk and not lists left in an earlier
    // service's memory.
    const auto spawn = [&] { return w.world.Spawn<PlayerProgressService>("GlobalComponents"); };
    testkit::KillCase killCase;
    killCase.prepare = [&] {
        PlayerProgressService* service = spawn();
        service->completedLevels = {"L1"};
        service->SetNumTimesLevelHasBeenCompleted("L1", 1);
        service->SavePlayerProgress(false);
    };
    // Loading first matters: L2 is appended to the L1 that was saved, which gives the {L1, L2} the
    // read-back takes for New. The unlocked list and the L1 counter change too, so the record and
    // the counters can both be told apart by age.
    killCase.operation = [&] {
        PlayerProgressService* service = spawn();
        service->LoadPlayerProgress();
        service->completedLevels.push_back("L2");
        service->unlockedLevels = {"L1", "L2", "L3"};
        service->SetNumTimesLevelHasBeenCompleted("L1", 2);
        service->SavePlayerProgress(true);
    };
    killCase.readBack = [&] {
        PlayerProgressService* service = spawn();
        service->LoadPlayerProgress();
        // The record is Old or New only when both of its lists agree on it. {L1, L2} with an empty
        // unlocked list fits neither pair and counts as Torn, because both lists are expected to
        // change together.
        const auto& done = service->completedLevels;
        const SavedState record =
            done == std::vector<std::string>{"L1"} && service->unlockedLevels.empty() ? SavedState::Old
            : done == std::vector<std::string>{"L1", "L2"} && service->unlockedLevels.size() == 3
                ? SavedState::New
                : SavedState::Torn;
        // The counter is judged apart from the record. A new record beside a count still at 1
        // combines to Mixed, while a count of 0 or 3 was written by neither phase and is Torn.
        const int count = service->GetNumTimesLevelHasBeenFinished("L1");
        return Combine(record, count == 1   ? SavedState::Old
                               : count == 2 ? SavedState::New
                                            : SavedState::Torn);
    };
    killCase.filesIndependent = true;  // the record first, then the mandalas, then the counters
    // 18 is three times the 6 expected of the cases below that save a single store, in line with
    // the three files written one after another here.
    EXPECT_EQ(testkit::RunKillTest(w.world.dataFolder(), killCase), 18);
}

TEST(SaveKill, PlayTimeSave) {
    World w;
    testkit::KillCase killCase;
    // The old state is one int and no floats, so the float count alone separates it from a tracker
    // save. The assertion is fatal to this lambda only: a failure returns from it, not from the
    // test.
    killCase.prepare = [] {
        World::SaveFolder();
        PersistentData store(TimeTracker::kStoreName);
        store.SetInt("CurrentChunk_L", 1);
        ASSERT_TRUE(store.Save());
    };
    // The tracker reads the old store as it awakes. The chunk is then set in memory, and
    // SaveAllTimes puts it in the store along with the level minutes and the chunk minutes.
    killCase.operation = [&] {
        auto* tracker = w.world.Spawn<TimeTracker>("GlobalComponents");
        tracker->SetCurrentChunk(4);
        tracker->SaveAllTimes("L");
    };
    killCase.readBack = [] {
        PersistentData store(TimeTracker::kStoreName);
        store.Load();
        const int chunk = store.GetInt("CurrentChunk_L", -1);
        if (chunk == 1 && store.floatDictionary().Count() == 0) return SavedState::Old;
        // The two floats are CurrentLevelTimeMins_L and CurrentChunkTimeMins_L_Chunk4;
        // SaveAllTimes leaves the total alone, so a third would be wrong. Chunk 4 with no floats,
        // or a missing chunk read as -1, falls through to Torn.
        if (chunk == 4 && store.floatDictionary().Count() == 2) return SavedState::New;
        return SavedState::Torn;
    };
    EXPECT_EQ(testkit::RunKillTest(w.world.dataFolder(), killCase), 6);
}

TEST(SaveKill, StoreSaveOverAnOlderFile) {
    World w;
    testkit::KillCase killCase;
    killCase.prepare = [] {
        World::SaveFolder();
        PersistentData store("S");
        store.SetInt("k", 1);
        store.SetString("s", "old");
        ASSERT_TRUE(store.Save());
    };
    // The save changes an int, changes a string and adds a bool, so three of the store's
    // dictionaries have to move from old to new together.
    killCase.operation = [] {
        PersistentData store("S");
        store.Load();
        store.SetInt("k", 2);
        store.SetString("s", std::string(5000, 'n'));  // long enough that half a write is visibly half
        store.SetBool("b", true);
        store.Save();
    };
    killCase.readBack = [] {
        PersistentData store("S");
        store.Load();
        // The defaults 0, empty and false match neither state's values, so a store that reads as
        // empty ends up as Torn. The length check on the string also rejects one that was cut
        // short.
        if (store.GetInt("k", 0) == 1 && store.GetString("s", "") == "old" &&
            store.boolDictionary().Count() == 0)
            return SavedState::Old;
        if (store.GetInt("k", 0) == 2 && store.GetString("s", "").size() == 5000 && store.GetBool("b", false))
            return SavedState::New;
        return SavedState::Torn;
    };
    EXPECT_EQ(testkit::RunKillTest(w.world.dataFolder(), killCase), 6);
}

TEST(SaveKill, PreferenceSave) {
    World w;
    testkit::KillCase killCase;
    killCase.prepare = [] {
        // The player id goes in first, because the prefix is taken from it when a shared key is
        // used; AudioOn is thus stored as P_AudioOn.
        engine::PlayerPrefs::SetString("PlenvoGamerID", "P");
        SharedPlayerPrefs::SetInt("AudioOn", 1);
        SharedPlayerPrefs::Save();
    };
    // One save has to carry a changed per-player value, a new per-player key and a new global key.
    killCase.operation = [] {
        SharedPlayerPrefs::SetInt("AudioOn", 0);
        SharedPlayerPrefs::SetInt("FORCE_LANGUAGE", 3);
        engine::PlayerPrefs::SetInt("Global", 7);
        SharedPlayerPrefs::Save();
    };
    killCase.readBack = [] {
        // The id is checked before the shared reads, since without it they would look for _AudioOn
        // instead of P_AudioOn and report a missing key for the wrong reason.
        if (engine::PlayerPrefs::GetString("PlenvoGamerID") != "P") return SavedState::Torn;
        const int audio = SharedPlayerPrefs::GetInt("AudioOn", -1);
        const bool rest =
            SharedPlayerPrefs::HasKey("FORCE_LANGUAGE") && engine::PlayerPrefs::GetInt("Global") == 7;
        // Old requires both added keys to be absent, and New requires both to be there. Audio 0
        // without Global, for example, is a partial save and is Torn.
        if (audio == 1 && !SharedPlayerPrefs::HasKey("FORCE_LANGUAGE") &&
            !engine::PlayerPrefs::HasKey("Global"))
            return SavedState::Old;
        if (audio == 0 && rest) return SavedState::New;
        return SavedState::Torn;
    };
    EXPECT_EQ(testkit::RunKillTest(w.world.dataFolder(), killCase), 6);
}

}  // namespace
