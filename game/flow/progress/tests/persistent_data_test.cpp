/*
 * Checks a key-value store that keeps strings, floats, ints and bools in separate maps and saves
 * them as one JSON file per store name. Data travels through the disk: one PersistentData object
 * saves, or the test writes the JSON by hand, and another object of the same name loads it. The
 * folder follows the signed-in account and must exist before Save, so tests that save successfully
 * first call World::SaveFolder or AddCloud.
 */
#include "game/flow/progress/persistent_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "game/flow/progress/tests/progress_fixture.h"

namespace {

using progress::World;

TEST(PersistentData, MapsAreIndependentAndDefaultsApplyToAbsentKeys) {
    World w;
    PersistentData store("S");
    EXPECT_EQ(store.GetInt("k", 7), 7);
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k", 7), 3);
    // The int under "k" is invisible to the other three getters, so each falls back to the default
    // it was given.
    EXPECT_EQ(store.GetFloat("k", 0.0f), 0.0f);
    EXPECT_EQ(store.GetString("k", "none"), "none");
    EXPECT_TRUE(store.GetBool("k", true));
    store.SetInt("k", 4);  // replaced in place, not appended
    EXPECT_EQ(store.intDictionary().Count(), 1);
}

TEST(PersistentData, TheFileHoldsExactlyTheFourMapsAndReadsBackInOrder) {
    World w;
    World::SaveFolder();
    PersistentData store("VarrowTimeTracker");
    store.SetFloat("CurrentLevelTimeMins_L1", 5.0f);
    store.SetInt("CurrentChunk_L1", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.GetFileLocation(),
              engine::Path::Combine(PersistentData::GetSaveFolder(), "VarrowTimeTracker.json"));
    // Pins the format on disk: compact text, maps in the order string, float, int, bool, an empty
    // map as two empty arrays, and a whole float as 5.0, which keeps it distinct from the int 2.
    EXPECT_EQ(
        World::Read(store.GetFileLocation()),
        R"({"_stringDictionary":{"_keys":[],"_values":[]},"_floatDictionary":{"_keys":["CurrentLevelTimeMins_L1"],"_values":[5.0]},"_intDictionary":{"_keys":["CurrentChunk_L1"],"_values":[2]},"_boolDictionary":{"_keys":[],"_values":[]}})");

    // "b" goes in before "a" so that insertion order and sorted order differ; the keys must come
    // back in insertion order.
    store.SetString("b", "two");
    store.SetString("a", "one");
    store.SetBool("flag", true);
    store.SetInt("z", -1);
    ASSERT_TRUE(store.Save());
    PersistentData fresh("VarrowTimeTracker");
    fresh.Load();
    EXPECT_EQ(fresh.stringDictionary().Keys(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(fresh.stringDictionary().Values(), (std::vector<std::string>{"two", "one"}));
    EXPECT_EQ(fresh.floatDictionary().Values(), std::vector<float>{5.0f});
    EXPECT_EQ(fresh.intDictionary().Keys(), (std::vector<std::string>{"CurrentChunk_L1", "z"}));
    EXPECT_EQ(fresh.intDictionary().Values(), (std::vector<int>{2, -1}));
    EXPECT_TRUE(fresh.GetBool("flag", false));
}

TEST(PersistentData, AMapAbsentFromTheFileKeepsItsContents) {
    World w;
    World::SaveFolder();
    PersistentData store("S");
    ASSERT_TRUE(engine::File::WriteAllText(store.GetFileLocation(),
                                           R"({"_intDictionary":{"_keys":["n"],"_values":[9]}})"));
    // Set in memory only. The file names just the int map, so Load leaves this float alone but
    // drops "old".
    store.SetFloat("f", 1.5f);
    store.SetInt("old", 1);
    store.Load();
    EXPECT_EQ(store.GetFloat("f", 0.0f), 1.5f);
    EXPECT_EQ(store.GetInt("n", 0), 9);
    EXPECT_EQ(store.GetInt("old", 0), 0);  // a map present is replaced whole
}

TEST(PersistentData, LoadOfAMissingFileLeavesTheStoreAsItWas) {
    World w;
    PersistentData store("S");
    store.SetInt("k", 3);
    store.Load();
    EXPECT_EQ(store.GetInt("k", 0), 3);
}

TEST(PersistentData, AStoreBelongsToTheAccountFolderItWasSavedIn) {
    World w;
    w.AddCloud();
    PersistentData store("S");
    store.SetInt("k", 3);
    ASSERT_TRUE(store.Save());
    const std::string savedAt = store.GetFileLocation();
    World::SwitchAccount("B");
    PersistentData other("S");
    other.Load();
    EXPECT_EQ(other.GetInt("k", 0), 0);
    EXPECT_NE(other.GetFileLocation(), savedAt);
    // The same object, built under account B, now reads the first account's file: the location is
    // worked out from the current account at each call, not fixed in the constructor.
    World::SwitchAccount(World::kFirstAccount);
    other.Load();
    EXPECT_EQ(other.GetInt("k", 0), 3);
}

TEST(PersistentData, WithoutACloudServiceTheSaveFolderIsTheDefaultAccountFolder) {
    World w;
    EXPECT_EQ(PersistentData::GetSaveFolder(),
              engine::Path::Combine(engine::Application::GetPersistentDataPath(), "CloudSave/Default"));
}

TEST(PersistentData, SaveIntoAMissingFolderCreatesNothingAndLeavesNoTemporary) {
    World w;
    w.world.log().ExpectError("does not exist");
    PersistentData store("S");
    store.SetInt("k", 1);
    EXPECT_FALSE(store.Save());
    // Save does not build the folder tree itself, so callers must have made the folder beforehand.
    EXPECT_FALSE(engine::File::Exists(
        engine::Path::Combine(engine::Application::GetPersistentDataPath(), "CloudSave")));
    EXPECT_TRUE(engine::File::ListFiles(engine::Application::GetPersistentDataPath()).empty());
}

// A number JSON cannot hold never reaches a file, and one out of range in a file reads as 0, so a store
// always loads at the next start.
TEST(PersistentData, FloatsStayFiniteThroughSetSaveAndLoad) {
    World w;
    World::SaveFolder();
    PersistentData store("S");
    store.SetFloat("f", 2.0f);
    // The infinity is refused and 2.0 stays; the NaN is refused and adds no key. That gives one
    // entry and two warnings.
    store.SetFloat("f", std::numeric_limits<float>::infinity());
    store.SetFloat("g", std::nanf(""));
    EXPECT_EQ(store.GetFloat("f", 0.0f), 2.0f);
    EXPECT_EQ(store.floatDictionary().Count(), 1);
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Warning, "finite"), 2);

    // 1e39 is above the largest float, about 3.4e38. "big" is then present with the value 0, which
    // is why the lookup gives 0 and not the default 7.
    ASSERT_TRUE(engine::File::WriteAllText(
        store.GetFileLocation(), R"({"_floatDictionary":{"_keys":["big","ok"],"_values":[1e39,0.5]}})"));
    PersistentData loaded("S");
    loaded.Load();
    EXPECT_EQ(loaded.GetFloat("big", 7.0f), 0.0f);
    EXPECT_EQ(loaded.GetFloat("ok", 0.0f), 0.5f);
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Warning, "out of range"), 1);
    ASSERT_TRUE(loaded.Save());
    PersistentData again("S");
    again.Load();
    EXPECT_EQ(again.floatDictionary().Values(), (std::vector<float>{0.0f, 0.5f}));
}

}  // namespace
