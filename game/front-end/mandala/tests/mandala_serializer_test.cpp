// The mandala file: its exact form, what reads back, and what a damaged file leaves.

#include "game/front-end/mandala/mandala_serializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "game/flow/progress/damaged_file.h"
#include "game/flow/progress/tests/progress_fixture.h"
#include "tavik-common/cloud-core/cloud_service.h"

namespace {

using progress::World;

// Values such as 12.345678 and 0.1 have no exact binary form, so they show whether the text holds
// enough digits to give back the same float. The normalised position is the input divided by 6,
// for example 5 / 6 = 0.8333333 in the file.
MandalaInputPoint Point(float x, float y, float length) {
    MandalaInputPoint point;
    point.inputPosition = {x, y, 0.0f};
    point.normalisedPosition = {x / 6.0f, y / 6.0f, 0.0f};
    point.lineLength = length;
    point.polarAngle = 12.345678f;
    point.polarDistance = 0.1f;
    return point;
}

// Level_B is set before Level_A so that a writer which sorted the names would be caught. One third
// and 1e-7 test the digits and the small exponents, and the second mandala keeps its default
// timestamp.
MandalaController::SavedMandalas TwoMandalas() {
    MandalaController::SavedMandalas all;
    MandalaInputHistory first;
    first.creationTimestamp = 1706968509.123456;
    first.points = {Point(0.0f, 5.0f, 0.0f), Point(1.0f / 3.0f, 4.9f, 0.35f)};
    all.Set("Level_B", first);
    MandalaInputHistory second;
    second.points = {Point(-2.0f, 1e-7f, 0.0f)};
    all.Set("Level_A", second);
    return all;
}

TEST(MandalaFile, TwoMandalasWriteTheFileMembersInOrderAndReadBackExactly) {
    World w;
    MandalaController::GetSavedMandalas() = TwoMandalas();
    MandalaController::SaveMandalasToDisk();
    const std::string text = World::Read(MandalaSerializer::GetSavePath()).value_or("");
    // Only the beginning is compared as text, up to the end of the first point. That fixes the
    // member order, the absence of spaces and the form of whole floats (0.0, not 0); the rest is
    // covered by reading it back.
    const std::string start =
        R"({"_keys":["Level_B","Level_A"],"_values":[{"creationTimestamp":1706968509.123456,"points":[)"
        R"({"inputPosition":{"x":0.0,"y":5.0,"z":0.0},"normalisedPosition":{"x":0.0,"y":0.8333333,"z":0.0},)"
        R"("lineLength":0.0,"polarAngle":12.345678,"polarDistance":0.1},)";
    EXPECT_EQ(text.substr(0, start.size()), start);

    // An entry that is only in memory must be gone after the load: loading replaces the whole
    // store and does not merge into it.
    MandalaController::GetSavedMandalas().Set("Stale", {});
    MandalaController::LoadMandalasFromDisk();
    const MandalaController::SavedMandalas& loaded = MandalaController::GetSavedMandalas();
    EXPECT_EQ(loaded.Keys(), (std::vector<std::string>{"Level_B", "Level_A"}));
    EXPECT_EQ(loaded.Values(), TwoMandalas().Values());  // floats and the double, bit for bit
}

TEST(MandalaFile, EmptyMissingAndPartialFiles) {
    World w;
    EXPECT_EQ(MandalaSerializer::GetSavePath(),
              engine::Path::Combine(PersistentData::GetSaveFolder(), "mandala_history.json"));

    // No file: empty, quietly. The save makes the missing folders.
    MandalaController::GetSavedMandalas().Set("Stale", {});
    MandalaController::LoadMandalasFromDisk();
    EXPECT_EQ(MandalaController::GetSavedMandalas().Count(), 0);
    // The load must not have made the folder, or the save that follows would not show that it
    // makes the folder itself.
    ASSERT_FALSE(engine::File::Exists(PersistentData::GetSaveFolder()));
    MandalaController::SaveMandalasToDisk();
    EXPECT_EQ(World::Read(MandalaSerializer::GetSavePath()), std::string(R"({"_keys":[],"_values":[]})"));
    MandalaController::LoadMandalasFromDisk();
    EXPECT_EQ(MandalaController::GetSavedMandalas().Count(), 0);

    // A member missing from a point keeps its default.
    ASSERT_TRUE(engine::File::WriteAllText(MandalaSerializer::GetSavePath(),
                                           R"({"_keys":["L"],"_values":[{"points":[{"lineLength":2.5}]}]})"));
    MandalaController::LoadMandalasFromDisk();
    // The file gives neither a timestamp nor any point member but the length, so all the others
    // must equal those of a freshly made point.
    const MandalaInputHistory line = MandalaController::GetSavedMandalas().GetValue("L");
    ASSERT_EQ(line.points.size(), 1u);
    MandalaInputPoint expected;
    expected.lineLength = 2.5f;
    EXPECT_EQ(line.points[0], expected);
    EXPECT_EQ(line.creationTimestamp, 0.0);
}

// The store is static and survives a change of account. The load therefore has to empty it when
// the new account has no file, or the next save would write the old account's drawings under the
// new one.
TEST(MandalaFile, AnAccountWithoutAFileKeepsNoMandalaOfThePreviousOne) {
    World w;
    MandalaController::GetSavedMandalas() = TwoMandalas();
    MandalaController::SaveMandalasToDisk();
    w.AddCloud();
    World::SwitchAccount("SomeoneElse");
    // Makes sure that the save path really moved with the account; otherwise the load would read
    // back the file just written.
    ASSERT_FALSE(engine::File::Exists(MandalaSerializer::GetSavePath()));
    auto* progress = w.world.Spawn<PlayerProgressService>("Progress");
    // The mandalas are never loaded directly here: the progress load has to do it as part of its
    // own work.
    progress->LoadPlayerProgress();
    EXPECT_EQ(MandalaController::GetSavedMandalas().Count(), 0);
}

// Both files are damaged so that each load reports an error, and the order of the two messages
// gives the order of the loads.
TEST(MandalaFile, TheProgressLoadReadsTheMandalasBeforeTheProgress) {
    World w;
    World::SaveFolder();
    ASSERT_TRUE(engine::File::WriteAllText(MandalaSerializer::GetSavePath(), "not json"));
    ASSERT_TRUE(engine::File::WriteAllText(PlayerProgressService::GetFileLocation(), "not json either"));
    w.world.log().ExpectError("The mandala file");
    w.world.log().ExpectError("The stored progress in");
    w.world.Spawn<PlayerProgressService>("Progress")->LoadPlayerProgress();
    const std::vector<std::string> errors = w.world.log().Messages(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("The mandala file"), std::string::npos);
    EXPECT_NE(errors[1].find("The stored progress in"), std::string::npos);
}

TEST(MandalaFile, AFailedWriteKeepsTheOldFileAndTheRestOfTheProgressSave) {
    World w;
    MandalaController::GetSavedMandalas() = TwoMandalas();
    MandalaController::SaveMandalasToDisk();
    const std::string path = MandalaSerializer::GetSavePath();
    const auto before = World::Read(path);
    // Memory now differs from the file, so a write that went through would leave an empty store on
    // disk and the comparison below would fail.
    MandalaController::GetSavedMandalas().Clear();
    // Returning false makes a step fail. Only the AllWritten step of the mandala file is refused,
    // so the other files of the same save go through as usual.
    engine::File::SetStepHookForTests([&](engine::FileStep step, const std::string& target) {
        return !(step == engine::FileStep::AllWritten && target == path);
    });
    w.world.log().ExpectError("The mandalas could not be written to");
    w.world.log().AllowError(path);  // the file layer's own line
    auto* progress = w.world.Spawn<PlayerProgressService>("Progress");
    progress->SavePlayerProgress(false);
    // The hook holds references to locals of this test, so it has to be gone before they are, and
    // before the files are looked at.
    engine::File::ResetForTests();
    EXPECT_EQ(World::Read(path), before);
    // A failed mandala write must not stop the save: this file belongs to another part of the
    // progress and still has to appear.
    EXPECT_TRUE(engine::File::Exists(progress->repeatedCompletionData().GetFileLocation()));
}

// One damaged text with what should survive it. The reason is a part of the expected error
// message, and the timestamp belongs to the first kept name, left at 0 where the text gives none.
struct DamagedCase {
    const char* name;
    const char* text;
    std::vector<std::string> keptNames;
    const char* reason;
    double firstTimestamp = 0.0;
};

class DamagedMandalaFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedMandalaFile, LoadsWhatItCanKeepsTheFileAsideAndTheProgressStillLoads) {
    const DamagedCase& c = GetParam();
    World w;
    World::SaveFolder();
    const std::string path = MandalaSerializer::GetSavePath();
    ASSERT_TRUE(engine::File::WriteAllText(path, c.text));
    ASSERT_TRUE(engine::File::WriteAllText(PlayerProgressService::GetFileLocation(),
                                           R"({"completedLevels":["L1"]})"));
    // Announced before the load, since that is when the error is logged.
    w.world.log().ExpectError(c.reason);

    auto* progress = w.world.Spawn<PlayerProgressService>("Progress");
    progress->LoadPlayerProgress();
    EXPECT_EQ(MandalaController::GetSavedMandalas().Keys(), c.keptNames);
    // When nothing is kept there is no first name to look up.
    if (!c.keptNames.empty()) {
        EXPECT_EQ(MandalaController::GetSavedMandalas().GetValue(c.keptNames[0]).creationTimestamp,
                  c.firstTimestamp);
    }
    EXPECT_EQ(progress->completedLevels, std::vector<std::string>{"L1"});
    // Exactly one message for each damaged file, even where several entries are dropped.
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error, "Mandala The mandala file"), 1);
    // The next save replaces the file, but the damaged one stays beside it.
    progress->SavePlayerProgress(false);
    // The text must match in full, including the parts that could not be loaded, since the save
    // has just replaced the original at its path.
    EXPECT_EQ(World::Read(DamagedFile::CopyName(path, 1)), std::string(c.text));
}

// Names and mandalas are paired by position and the surplus on either side is dropped: three names
// with two mandalas keep A and B. Of a repeated name the first mandala stays, so A keeps timestamp
// 1 and not 3. A points member of the wrong kind still leaves A in the store. The row names become
// test names, for which GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMandalaFile,
    testing::Values(
        DamagedCase{"NotJson", "{\"_keys\":[\"L\"", {}, "none of its mandalas is loaded"},
        DamagedCase{"MoreNames",
                    R"({"_keys":["A","B","C"],"_values":[{},{}]})",
                    {"A", "B"},
                    "3 names with 2 mandalas"},
        DamagedCase{"MoreMandalas", R"({"_keys":["A"],"_values":[{},{}]})", {"A"}, "1 names with 2 mandalas"},
        DamagedCase{
            "RepeatedName",
            R"({"_keys":["A","B","A"],"_values":[{"creationTimestamp":1},{},{"creationTimestamp":3}]})",
            {"A", "B"},
            "1 repeated names",
            1.0},
        DamagedCase{"WrongKind",
                    R"({"_keys":["A"],"_values":[{"points":7}]})",
                    {"A"},
                    "1 of its mandalas are loaded"}),
    [](const testing::TestParamInfo<DamagedCase>& row) { return std::string(row.param.name); });

}  // namespace
