// Damaged store and progress files: one error line naming the file, a defined result, the bytes kept
// beside the file before the next save replaces it, and never a crash.

#include <gtest/gtest.h>

#include <string>

#include "engine/io/file_system.h"
#include "game/flow/progress/damaged_file.h"
#include "game/flow/progress/tests/progress_fixture.h"
#include "testkit/case_name.h"

namespace {

using progress::World;

struct DamageCase {
    const char* name;
    // A std::string, not a C string, so that a text may hold zero bytes.
    std::string text;
};

const std::string kTruncated = R"({"_intDictionary":{"_keys":["n"],"_values":[9)";
// The explicit length 5 keeps the leading zero byte; without it the string would end there and be
// empty. The two appended bytes make seven.
const std::string kBinary = std::string("\x00\xff\xfe{\x01", 5) + "\x80\x81";

// The key "n" carries 9 wherever a text has it, while the test holds 1 in memory, so a reader that
// applied the good part before meeting the damage would show up as 9 or as a second key.
std::vector<DamageCase> StoreDamage() {
    return {
        {"Truncated", kTruncated},
        {"Binary", kBinary},
        {"StringAmongInts", R"({"_intDictionary":{"_keys":["n","m"],"_values":[9,"x"]}})"},
        {"UnequalLists", R"({"_intDictionary":{"_keys":["n","m"],"_values":[9]}})"},
        {"NotAnObject", R"([1,2,3])"},
    };
}

class DamagedStore : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, LeavesTheStoreAsItWasAndKeepsTheBytesBeforeTheNextSave) {
    World w;
    w.world.log().ExpectError("is damaged");
    World::SaveFolder();
    PersistentData store("S");
    store.SetInt("n", 1);
    const std::string path = store.GetFileLocation();
    ASSERT_TRUE(engine::File::WriteAllText(path, GetParam().text));
    store.Load();
    EXPECT_EQ(store.GetInt("n", 0), 1);
    EXPECT_EQ(store.intDictionary().Count(), 1);
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error), 1);
    // The count before allows one error in all; this one proves that it names the file.
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, path), 1);
    ASSERT_TRUE(store.Save());
    // Checked only after Save has replaced the damaged file, so the bytes must come from the copy.
    EXPECT_EQ(engine::File::ReadAllText(DamagedFile::CopyName(path, 1)), GetParam().text);
    // Loading the same damage again keeps no second copy.
    ASSERT_TRUE(engine::File::WriteAllText(path, GetParam().text));
    store.Load();
    EXPECT_FALSE(engine::File::Exists(DamagedFile::CopyName(path, 2)));
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore, ::testing::ValuesIn(StoreDamage()), testkit::CaseName());

TEST(DamagedStore, APlayTimeStoreDamagedAtBootLeavesTheTrackerEmptyAndWorking) {
    World w;
    w.world.log().ExpectError("VarrowTimeTracker.json");
    World::SaveFolder();
    // The damage has to be on disk before the tracker is spawned, since the test is about what it
    // reads while starting.
    ASSERT_TRUE(
        engine::File::WriteAllText(PersistentData("VarrowTimeTracker").GetFileLocation(), kTruncated));
    auto* tracker = w.world.Spawn<TimeTracker>("GlobalComponents");
    EXPECT_EQ(TimeTracker::Instance().Get(), tracker);
    EXPECT_EQ(tracker->timeData.floatDictionary().Count() + tracker->timeData.intDictionary().Count(), 0);
    tracker->ResetAllTimes("L1");
    // A second store object sees only what reached the disk. Had the damaged text still been
    // there, its count would be 0.
    PersistentData saved("VarrowTimeTracker");
    saved.Load();
    EXPECT_EQ(saved.intDictionary().Count(), 1);  // the next save replaced the damaged file
}

// These texts name L1 or L2 while the record under test holds L0, so a partial read is visible.
// 4294967296 is 2^32, which would wrap to scene 0 if cut to 32 bits instead of being refused.
std::vector<DamageCase> ProgressDamage() {
    return {
        {"Truncated", R"({"completedLevels":["L1")"},
        {"NotUtf8", "{\"completedLevels\":[\"L\xff\xfe\"]}"},
        {"NotAnObject", R"("hello")"},
        {"WrongKind", R"({"completedLevels":"L1"})"},
        {"BadEntry", R"({"levelsInProgress":[{"levelName":"L2","currentSceneIndex":"one"}]})"},
        {"IndexTooLarge", R"({"levelsInProgress":[{"levelName":"L2","currentSceneIndex":4294967296}]})"},
    };
}

class DamagedProgress : public ::testing::TestWithParam<DamageCase> {
  protected:
    // Shared by the file and cloud tests: keptBeside is the path that the error must name and from
    // which the copy's name is built. The loaded flag is expected even though nothing was read.
    void ExpectKept(World& w, PlayerProgressService& service, const std::string& keptBeside) {
        EXPECT_TRUE(service.LoadedPlayerProgress);
        EXPECT_EQ(service.completedLevels, std::vector<std::string>{"L0"});
        EXPECT_EQ(service.levelsInProgress.size(), 0u);
        EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, keptBeside), 1);
        EXPECT_EQ(engine::File::ReadAllText(DamagedFile::CopyName(keptBeside, 1)), GetParam().text);
    }
};

TEST_P(DamagedProgress, ALocalFileLeavesTheRecordAndKeepsItsBytes) {
    World w;
    w.world.log().ExpectError("is damaged");
    World::SaveFolder();
    auto* service = w.world.Spawn<PlayerProgressService>("GlobalComponents");
    // Set in memory only, after spawning, so L0 can survive the load only if the damaged text
    // leaves the record alone.
    service->completedLevels = {"L0"};
    ASSERT_TRUE(engine::File::WriteAllText(PlayerProgressService::GetFileLocation(), GetParam().text));
    service->LoadPlayerProgress();
    ExpectKept(w, *service, PlayerProgressService::GetFileLocation());
}

TEST_P(DamagedProgress, ASlotPayloadLeavesTheRecordAndKeepsItsBytesBesideTheSlotFile) {
    World w;
    w.world.log().ExpectError("is damaged");
    auto slots = w.AddCloud();
    slots->SetSlot0Text(GetParam().text);
    auto* service = w.world.Spawn<PlayerProgressService>("GlobalComponents");
    service->completedLevels = {"L0"};
    service->LoadPlayerProgress();
    // The payload came from the slot and not from a file, yet its copy is looked for beside the
    // slot's local path.
    ExpectKept(w, *service, slots->GetLocalFilePath(&slots->slots[0], 0));
}

// Runs both tests above on each of the six texts, twelve runs in all.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedProgress, ::testing::ValuesIn(ProgressDamage()), testkit::CaseName());

}  // namespace
