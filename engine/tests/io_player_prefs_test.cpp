/*
 * Drives a static key-value store through set, save and reload, and checks what is held in memory
 * against what is in its JSON file. Setters and deletions change memory at once, Save writes the
 * file, and SimulateKill drops the memory and brings back what the file holds, so a set, Save,
 * SimulateKill, get sequence proves that a value reached the disk. The store is shared by the
 * whole process, so the fixture resets it around each test and points it at a file in a temporary
 * folder before the body runs. The remaining tests cover damaged, absent and unwritable files, a
 * store with no path, and several threads at once.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "engine/io/temporary_folder.h"
#include "testkit/log_capture.h"

namespace engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // The reset comes first because values and path are static and could remain from an earlier
    // test; Configure then gives this test its own file.
    void SetUp() override {
        PlayerPrefs::ResetForTests();
        PlayerPrefs::Configure(storePath);
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        Application::ResetForTests();
    }

    // Reads the disk directly, bypassing the store's memory. An unreadable file gives a null value
    // and unparsable text gives a discarded one, because the false argument turns parse exceptions
    // off.
    nlohmann::json StoredFile() const {
        const auto text = File::ReadAllText(storePath);
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }

    testkit::LogCapture log;
    TemporaryFolder folder{"prefs-test"};
    // Initialised from folder, so it must stay declared after it: members are built in declaration
    // order.
    std::string storePath = folder.Combine("prefs/playerprefs.json");
};

TEST_F(PlayerPrefsTest, OnlySavedValuesSurviveAKill) {
    PlayerPrefs::SetString("CURRENT_ACCOUNT_KEY", "first");
    EXPECT_EQ(PlayerPrefs::GetString("CURRENT_ACCOUNT_KEY"), "first") << "visible in the process at once";
    EXPECT_FALSE(File::Exists(storePath)) << "nothing reaches the disk before Save";

    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(StoredFile()["string"]["CURRENT_ACCOUNT_KEY"], "first");

    PlayerPrefs::SetString("CURRENT_ACCOUNT_KEY", "second");
    PlayerPrefs::SetInt("AudioOn", 0);
    // From here memory and file disagree: memory holds "second" and AudioOn, while the file still
    // holds "first" and no AudioOn.
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(StoredFile()["string"]["CURRENT_ACCOUNT_KEY"], "first");

    PlayerPrefs::SimulateKill();
    EXPECT_EQ(PlayerPrefs::GetString("CURRENT_ACCOUNT_KEY"), "first");
    EXPECT_FALSE(PlayerPrefs::HasKey("AudioOn"));
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
}

TEST_F(PlayerPrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "text");

    // Getters match on the stored type and never convert between types here: the int 7 is not
    // readable as 7.0f or "7", and the caller's default comes back instead.
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("none", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("none"), "");

    // Setting another type replaces the key rather than adding a second entry.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    // The reload shows that the replacement also holds in the file. Had the old int entry been
    // saved beside the text, the key would have two types, which the loader treats as corruption.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SimulateKill();
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, EveryValueComesBackFromTheFileExactly) {
    // Edge values for a text format: JSON has no literal for infinity, and the smallest denormal
    // and the largest float are lost if too few digits are written.
    const float floats[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < std::size(floats); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    // Kept out of the array because NaN is checked by kind, not by bit pattern.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetInt("min", std::numeric_limits<std::int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<std::int32_t>::max());
    // Quotes and a newline in the key, and UTF-8 bytes and JSON-like text in the value, must be
    // escaped on writing and restored on reading.
    PlayerPrefs::SetString("quoted \"key\"\n", "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 {\"x\":1}");
    PlayerPrefs::SetString("", "empty key");

    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SimulateKill();

    // Bits are compared because -0.0f == 0.0f is true, so a plain comparison would not notice a
    // lost sign.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << i;
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetString("quoted \"key\"\n"), "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 {\"x\":1}");
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
}

TEST_F(PlayerPrefsTest, DeletionsAreDurableOnlyAfterSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // The deletion was never saved, so the reload brings "a" back from the file; the DeleteAll
    // below is saved and therefore lasts.
    PlayerPrefs::SimulateKill();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SimulateKill();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, ACorruptFileLoadsEmptyWithOneErrorAndStaysUntilSave) {
    // One bad entry condemns the whole file: in the sixth text "a":1 is valid by itself, yet the
    // key must be absent after loading. The fifth number is 2^32, which would become 0 if cut to
    // 32 bits.
    const char* corrupt[] = {
        "{\"format\":1,\"int\":{\"a\":1",                             // cut off mid-write by another tool
        "[1,2,3]",                                                    // not an object
        "{\"int\":{\"a\":1}}",                                        // no format marker
        "{\"format\":1,\"int\":{\"a\":\"one\"}}",                     // wrong type in a section
        "{\"format\":1,\"int\":{\"a\":4294967296}}",                  // does not fit 32 bits
        "{\"format\":1,\"int\":{\"a\":1},\"string\":{\"a\":\"x\"}}",  // one key, two types
        "",
    };
    log.ExpectError("PlayerPrefs:");
    for (std::size_t i = 0; i < std::size(corrupt); ++i) {
        const char* content = corrupt[i];
        SCOPED_TRACE(content);
        // Makes the count below belong to this pass alone.
        log.Clear();
        ASSERT_TRUE(File::CreateDirectory(Path::GetDirectoryName(storePath)));
        ASSERT_TRUE(File::WriteAllText(storePath, content));
        PlayerPrefs::Configure(storePath);

        // Counted before any getter is called, so Configure itself must read the file and report
        // the damage.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        // Each damaged store gets a numbered copy of its own; the earlier copies stay as they were.
        const std::string copy = storePath + ".corrupt" + (i == 0 ? "" : "." + std::to_string(i + 1));
        // For i = 0 the name ends in ".corrupt", for i = 1 in ".corrupt.2", and for the last text,
        // i = 6, in ".corrupt.7".
        EXPECT_EQ(File::ReadAllText(copy), content) << "a copy is kept for inspection";
        EXPECT_EQ(File::ReadAllText(storePath + ".corrupt"), corrupt[0]);
        EXPECT_TRUE(log.Contains(copy));
        PlayerPrefs::SetInt("a", 5);
        EXPECT_EQ(File::ReadAllText(storePath), content) << "untouched before Save";

        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(StoredFile()["int"]["a"], 5);
        File::Delete(storePath);
    }
}

TEST_F(PlayerPrefsTest, CorruptCopiesAreANumberedSetThatIsNeverOverwritten) {
    log.ExpectError("PlayerPrefs:");
    ASSERT_TRUE(File::CreateDirectory(Path::GetDirectoryName(storePath)));
    ASSERT_TRUE(File::WriteAllText(storePath, "first damage"));
    PlayerPrefs::Load();
    PlayerPrefs::Load();  // the same damage again: no second copy
    EXPECT_EQ(File::ListFiles(Path::GetDirectoryName(storePath), "*.corrupt*").size(), 1u);

    // With the plain ".corrupt" file from above, numbers 2 to 8 bring the set to eight, which is
    // its limit, so the next damage finds no free name.
    for (int n = 2; n <= 8; ++n)
        ASSERT_TRUE(
            File::WriteAllText(storePath + ".corrupt." + std::to_string(n), "older " + std::to_string(n)));
    log.Clear();
    ASSERT_TRUE(File::WriteAllText(storePath, "ninth damage"));
    PlayerPrefs::Load();
    EXPECT_EQ(log.Count(LogLevel::Error, "no copy was made"), 1);
    EXPECT_EQ(File::ReadAllText(storePath + ".corrupt"), "first damage");
    EXPECT_EQ(File::ReadAllText(storePath + ".corrupt.8"), "older 8");
    // The pattern matches the plain and the numbered copies but not the store file, so eight means
    // that no ninth copy appeared.
    EXPECT_EQ(File::ListFiles(Path::GetDirectoryName(storePath), "*.corrupt*").size(), 8u);
    EXPECT_EQ(File::ReadAllText(storePath), "ninth damage") << "the store itself waits for the next Save";
}

TEST_F(PlayerPrefsTest, AMissingFileStartsEmptyWithoutAnyLine) {
    // Neither the file nor its folder exists. That counts as a first start rather than damage, so
    // no log line of any level is expected.
    PlayerPrefs::Configure(folder.Combine("never/written.json"));
    EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheUnsavedValues) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());

    // Make the file's place unusable: its name is now a folder.
    ASSERT_TRUE(File::Delete(storePath));
    // A folder at the store's own path makes the write fail whatever rights the process has.
    ASSERT_TRUE(File::CreateDirectory(storePath));
    PlayerPrefs::SetInt("a", 2);
    log.ExpectError("cannot write");
    EXPECT_FALSE(PlayerPrefs::Save());
    // The unsaved mark must survive the failure, so that a later Save still knows there is
    // something to write.
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, ClearingThePersistentFolderKeepsPreferences) {
    ASSERT_TRUE(Application::UseDataFolder(folder.Path()));
    const std::string persistent = Application::GetPersistentDataPath();
    // The deletion loop below empties the persistent folder, so the preferences survive it only
    // while their file lies outside.
    EXPECT_FALSE(Path::IsInside(persistent, PlayerPrefs::StorePath()));

    PlayerPrefs::SetInt("FORCE_LANGUAGE", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_TRUE(File::WriteAllText(Path::Combine(persistent, "progress.json"), "{}"));
    for (const auto& path : File::ListFiles(persistent)) ASSERT_TRUE(File::Delete(path));
    EXPECT_TRUE(File::ListFiles(persistent).empty());

    PlayerPrefs::SimulateKill();
    EXPECT_EQ(PlayerPrefs::GetInt("FORCE_LANGUAGE"), 3);
}

TEST_F(PlayerPrefsTest, SaveWithoutAStoreFileWarnsAndKeepsValuesInMemory) {
    // Undoes the Configure call made in SetUp, leaving the store without a path.
    PlayerPrefs::ResetForTests();
    PlayerPrefs::SetInt("a", 1);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Configure"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, ThreadsMaySetAndSaveTogether) {
    constexpr int kThreads = 4;
    constexpr int kKeys = 200;
    // Each thread writes its own 200 keys and saves at k = 0, 50, 100 and 150, so sixteen saves
    // may overlap with sets. The lambda takes t by value because the loop changes it while threads
    // run.
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int k = 0; k < kKeys; ++k) {
                PlayerPrefs::SetInt("t" + std::to_string(t) + "_" + std::to_string(k), k);
                if (k % 50 == 0) PlayerPrefs::Save();
            }
        });
    for (auto& thread : threads) thread.join();
    // Needed after the joins: a thread's last save is at k = 150, so its keys from 151 on may not
    // be on disk yet.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SimulateKill();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "_" + std::to_string(kKeys - 1), -1),
                  kKeys - 1);
    // The loop above samples one key per thread; this count of 4 * 200 = 800 shows that no other
    // key was lost.
    EXPECT_EQ(StoredFile()["int"].size(), static_cast<std::size_t>(kThreads * kKeys));
}

}  // namespace
}  // namespace engine
