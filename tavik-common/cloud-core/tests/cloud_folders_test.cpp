// The account folder tree, the account folder names, the preference file and the wrapped file operations.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/path_data.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/cloud-core/tests/scripted_cloud.h"
#include "testkit/kill_test.h"

namespace {

using namespace cloudtest;

// Joins with the engine's own rule, so expected paths match what the code under test builds. The
// second part may hold several levels: "sub/c.sav" names a file one folder further down.
std::string Under(const std::string& folder, const std::string& name) {
    return engine::Path::Combine(folder, name);
}

// The folder comes from two device keys. A current account that is absent, or equal to the first
// account, gives "Default"; a different one gives its own encoded folder name. With first "A" and
// current "B" the result is "B", and it stays "B" when no first account is stored. An id that
// can't be a folder name is escaped: "../../x" becomes "%2E%2E%2F%2E%2E%2Fx", one name instead of
// a climb out of the root.
TEST(CloudFolders, TheAccountFolderFollowsTheDeviceAccountKeys) {
    struct Case {
        const char* name;
        const char* defaultAccount;  // null: key absent
        const char* currentAccount;
        // Expected folder name, relative to CloudWorld::Root().
        std::string folder;
    };
    for (const Case& c :
         {Case{"no current account", "A", nullptr, "Default"},
          Case{"nothing stored", nullptr, nullptr, "Default"},
          Case{"current is the first account", "A", "A", "Default"}, Case{"another account", "A", "B", "B"},
          Case{"no first account stored", nullptr, "B", "B"},
          Case{"an id that is no folder name", "A", "../../x", "%2E%2E%2F%2E%2E%2Fx"}}) {
        // A new world for each row. Rows with a null key set nothing, so they depend on starting
        // without the keys that the row before them stored.
        CloudWorld w;
        if (c.defaultAccount != nullptr)
            engine::PlayerPrefs::SetString("DEFAULT_ACCOUNT_KEY", c.defaultAccount);
        if (c.currentAccount != nullptr)
            engine::PlayerPrefs::SetString("CURRENT_ACCOUNT_KEY", c.currentAccount);
        // Asked before a service exists: the static lookup needs nothing but the stored keys.
        EXPECT_EQ(CloudFileSystem::GetPersistentDataPathForCurrentAccount(true),
                  Under(CloudWorld::Root(), c.folder))
            << c.name;
        // Spawned after the keys are in place, because the service settles its folder while it
        // initialises. Its answer has to agree with the static lookup, or the library and code
        // that asks without a service would use different folders.
        CloudService* service = w.Spawn();
        EXPECT_EQ(service->GetPersistentDataPath(), Under(CloudWorld::Root(), c.folder)) << c.name;
        EXPECT_EQ(service->GetPersistentDataPath(),
                  CloudFileSystem::GetPersistentDataPathForCurrentAccount(true));
    }
    CloudWorld w;
    engine::PlayerPrefs::SetString("DEFAULT_ACCOUNT_KEY", "A");
    engine::PlayerPrefs::SetString("CURRENT_ACCOUNT_KEY", "A");
    // The argument decides whether the first account is mapped to "Default". With false the same
    // keys give the folder named after the id, "A".
    EXPECT_EQ(CloudFileSystem::GetPersistentDataPathForCurrentAccount(false), Under(CloudWorld::Root(), "A"));
    // The default account's folder stays "Default" whichever account is current.
    EXPECT_EQ(CloudFileUtils::GetDefaultAccountPersistentData(), Under(CloudWorld::Root(), "Default"));
}

// Ids come from outside the library, so the folder name made from one must be a single legal path
// component, must differ from the names of other ids and must not be the reserved "Default".
TEST(CloudFolders, AccountFolderNamesStayInsideTheRootAndNeverShareAFolder) {
    CloudWorld w;
    // Letters, digits, underscore and hyphen pass through unchanged, so ids made of these keep
    // readable folders.
    for (const char* kept : {"EditorAccount2", "plenvoPlayerID_1", "0", "NoOpPlayerId", "a-b_C"})
        EXPECT_EQ(CloudFileUtils::AccountFolderName(kept), kept);
    // Ids chosen to break a simple encoding. "%41" and "A" would meet if the percent sign were
    // left alone and later decoded. The two long ids differ only at character 301, so cutting them
    // at a length limit would merge them. The id with a zero byte is built with an explicit length
    // of 8, since a plain C string would end after "nul". The empty id needs a name too.
    const std::vector<std::string> unsafe = {"../../x",
                                             "a/b",
                                             "a\\b",
                                             ".",
                                             "..",
                                             "Default",
                                             "%41",
                                             "A",
                                             std::string(300, 'a'),
                                             std::string(300, 'a') + "b",
                                             std::string("nul\0byte", 8),
                                             "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",
                                             "",
                                             "%",
                                             "~"};
    std::set<std::string> names;
    for (const std::string& id : unsafe) {
        const std::string name = CloudFileUtils::AccountFolderName(id);
        // insert reports false in second when the name is already in the set, so two ids that
        // share a folder fail here whichever pair it is.
        EXPECT_TRUE(names.insert(name).second) << "shared folder: " << name;
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name, ".");
        EXPECT_NE(name, "..");
        EXPECT_NE(name, "Default");
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_EQ(name.find('\\'), std::string::npos) << name;
        EXPECT_EQ(name.find('\0'), std::string::npos) << name;
        // 255 is the usual limit for one file name. The 300-character ids therefore have to be
        // shortened, yet still come out different from each other.
        EXPECT_LE(name.size(), 255u) << name;
        const std::string folder = CloudFileUtils::GetAccountPersistentData(id);
        // Checks the full path as well as the name, then really creates the folder, so a name that
        // the file system refuses fails the test too.
        EXPECT_TRUE(engine::Path::IsInside(CloudWorld::Root(), folder)) << folder;
        EXPECT_TRUE(engine::File::CreateDirectory(folder)) << folder;
    }
    // The escape character is itself escaped: "%" becomes "%25" and "41" follows unchanged.
    // Without this an id that already looks escaped could take another id's folder.
    EXPECT_EQ(CloudFileUtils::AccountFolderName("%41"), "%2541");
}

// Startup treats the cache as disposable and the rest of the account folder as the game's
// property: leftovers in the cache go, files beside it stay.
TEST(CloudFolders, InitialisationEmptiesTheCacheAndMakesTheTreeInOrder) {
    CloudWorld w;
    const std::string account = Under(CloudWorld::Root(), "Default");
    const std::string cache = Under(account, "CloudSaveCache");
    // State left by an earlier run, laid down before the service exists: a cached file, a cache
    // subfolder and a file that belongs to the game.
    engine::File::CreateDirectory(Under(cache, "sub"));
    engine::File::WriteAllText(Under(cache, "SaveSlot1_1"), "old cloud copy");
    engine::File::WriteAllText(Under(account, "PLAYER_PROGRESS.json"), "the game's own file");
    std::vector<std::string> made;
    // A finished write shows up as a rename, so recording that step lists completed files in
    // order. Returning true lets every step carry on.
    engine::File::SetStepHookForTests([&](engine::FileStep step, const std::string& path) {
        if (step == engine::FileStep::Renamed) made.push_back(engine::Path::GetFileName(path));
        return true;
    });
    CloudService* service = w.Spawn();
    // The hook refers to a local vector, so it is removed before that vector goes out of scope.
    // Doing it here also keeps later file work out of the list.
    engine::File::SetStepHookForTests(nullptr);
    EXPECT_TRUE(engine::File::DirectoryExists(cache));
    EXPECT_TRUE(engine::File::ListFiles(cache).empty());
    EXPECT_FALSE(engine::File::DirectoryExists(Under(cache, "sub")));
    EXPECT_TRUE(engine::File::DirectoryExists(Under(account, "Preferences")));
    // The wipe stops at the cache folder. If it reached one level higher, the game's own progress
    // file would be lost at each start.
    EXPECT_TRUE(engine::File::FileExists(Under(account, "PLAYER_PROGRESS.json")));
    const PathData* paths = service->GetComponentData<PathData>();
    EXPECT_EQ(paths->GetPersistentDataPath(), account);
    EXPECT_EQ(paths->GetCacheDataPath(), cache);
    EXPECT_EQ(paths->GetPreferencesDataPath(), Under(account, "Preferences"));
    // The temporary path is the engine's own and isn't derived from the account folder.
    EXPECT_EQ(paths->GetTempPath(), engine::Application::GetTemporaryCachePath());
    // The only files written: the new preference file, then the device store it flushes.
    EXPECT_EQ(made, (std::vector<std::string>{"Preferences.dat", "playerprefs.json"}));
}

// Clearing removes files, nested folders and the in-memory list of stored ids, then makes the
// cache and preference folders again so the running service can go on writing.
TEST(CloudFolders, ClearPersistentDataWipesTheAccountFolderAndRebuildsTheTree) {
    CloudWorld w;
    CloudService* service = w.Spawn();
    const std::string account = service->GetPersistentDataPath();
    // Two levels deep, so a wipe that handles just the top level is caught.
    engine::File::CreateDirectory(Under(account, "deep/er"));
    engine::File::WriteAllText(Under(account, "deep/er/f.json"), "x");
    // Saving through the file system's own operation puts an id into the local storage record as
    // well as a file on disk. The last check needs that id to have been there.
    auto meta = TavikCommon::Cloud::Sync::CloudMetadata::Create("");
    ASSERT_EQ(service->GetSystem<TavikCommon::Cloud::Sync::SyncFileOperationSystem>()->Save("SaveSlot1_1",
                                                                                            *meta, {}),
              ResultCode::Success);
    // A second account's folder next to the current one. Clearing is limited to the current
    // account, so this file has to survive.
    const std::string other = Under(CloudWorld::Root(), "B");
    engine::File::CreateDirectory(other);
    engine::File::WriteAllText(Under(other, "keep.sav"), "x");
    service->ClearPersistentData();
    EXPECT_TRUE(engine::File::ListFiles(account).empty());
    EXPECT_FALSE(engine::File::DirectoryExists(Under(account, "deep")));
    EXPECT_TRUE(engine::File::DirectoryExists(Under(account, "CloudSaveCache")));
    EXPECT_TRUE(engine::File::DirectoryExists(Under(account, "Preferences")));
    EXPECT_TRUE(engine::File::FileExists(Under(other, "keep.sav")));
    // The record must be emptied along with the files; otherwise it would list saves that no
    // longer exist on disk.
    EXPECT_TRUE(service->GetComponentData<TavikCommon::Cloud::Sync::LocalStorageData>()->GetIds().empty());
}

// ---- Preferences ----

constexpr const char* kEmptyRecord =
    R"({"_floatValues":{"_keys":[],"_values":[]},"_intValues":{"_keys":[],"_values":[]},"_stringValues":{"_keys":[],"_values":[]}})";

// Initialisation writes the file itself when none is found, so later loads have a valid record to
// read.
TEST(CloudPreferences, AMissingFileIsWrittenAtOnceAsTheEmptyRecord) {
    CloudWorld w;
    CloudService* service = w.Spawn();
    const auto text = engine::File::ReadAllText(service->GetPreferencesPath());
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, kEmptyRecord);
    // The text is compact: three member names take 41 characters, three empty key and value pairs
    // 25 each, and the colons, commas and outer braces 7, which makes 41 + 75 + 7 = 123. Added
    // spacing or a trailing newline would change the size.
    EXPECT_EQ(text->size(), 123u);
    EXPECT_EQ(service->GetPreferencesPath(),
              Under(CloudWorld::Root(), "Default/Preferences/Preferences.dat"));
}

// Loading merges by member, not by key. A member found in the file replaces its whole map,
// dropping keys the file lacks; a member that isn't in the file leaves the map as it was.
TEST(CloudPreferences, EachMemberPresentReplacesItsMapAndAMissingOneLeavesIt) {
    CloudWorld w;
    CloudService* service = w.Spawn();
    CloudPreferences* preferences = service->GetComponentData<CloudPreferences>();
    // These values exist in memory only, as nothing is saved before the load. What survives shows
    // which maps the file replaced.
    preferences->SetInt("NUMBER_OF_SAVE_SLOTS", 3);
    preferences->SetFloat("f", 1.5f);
    preferences->SetString("ActiveSlot", "SaveSlot1");
    preferences->SetString("ChangeTag_a", "t");
    // The file has no float member, so "f" keeps 1.5. The int map becomes just "x", which drops
    // NUMBER_OF_SAVE_SLOTS. The string map becomes just ActiveSlot.
    engine::File::WriteAllText(
        service->GetPreferencesPath(),
        R"({"_intValues":{"_keys":["x"],"_values":[7]},"_stringValues":{"_keys":["ActiveSlot"],"_values":["SaveSlot2"]}})");
    service->LoadPreferences();
    EXPECT_EQ(preferences->GetInt("x", 0), 7);
    EXPECT_FALSE(preferences->ContainsKey("NUMBER_OF_SAVE_SLOTS"));
    EXPECT_EQ(preferences->GetFloat("f", 0.0f), 1.5f);
    EXPECT_EQ(preferences->GetString("ActiveSlot", ""), "SaveSlot2");
    // Change tags live in the string map under "ChangeTag_" plus the id, so replacing that map
    // removes the tag of "a" as well.
    EXPECT_FALSE(preferences->HasChangeTag("a"));
    // An empty file leaves the record too.
    engine::File::WriteAllText(service->GetPreferencesPath(), "");
    service->LoadPreferences();
    EXPECT_EQ(preferences->GetInt("x", 0), 7);
}

TEST(CloudPreferences, ChangeTagsAndTheThreeIndependentMaps) {
    CloudPreferences preferences;
    preferences.SetChangeTag("S1", "v1");
    // An empty tag is ignored and doesn't erase the stored one, so "v1" remains. Forgetting a tag
    // takes RemoveChangeTag.
    preferences.SetChangeTag("S1", "");
    EXPECT_EQ(preferences.GetChangeTag("S1"), "v1");
    EXPECT_EQ(preferences.GetChangeTag("S2"), std::nullopt);
    preferences.RemoveChangeTag("S1");
    EXPECT_FALSE(preferences.HasChangeTag("S1"));

    // One key can hold an int, a string and a float at once, because each type has its own map.
    // Before a string is set, GetString falls back to the default even though the key exists as an
    // int, and the later writes leave the int at 4.
    preferences.SetInt("k", 4);
    EXPECT_TRUE(preferences.ContainsKey("k"));
    EXPECT_EQ(preferences.GetString("k", "default"), "default");
    preferences.SetString("k", "s");
    preferences.SetFloat("k", 2.0f);
    EXPECT_EQ(preferences.GetInt("k", 0), 4);
    // Deleting works across the three maps: "k" was in each of them and one call removes it
    // everywhere.
    preferences.DeleteKey("k");
    EXPECT_FALSE(preferences.ContainsKey("k"));
    preferences.SetInt("k", 1);
    // Reset returns the record to exactly the text that a missing file is given.
    preferences.Reset();
    EXPECT_EQ(preferences.ToJson(), kEmptyRecord);
}

// The order matters when the process dies part way: the preference file is complete before the
// device store is touched.
TEST(CloudPreferences, SavingWritesTheFileThenFlushesTheDeviceStore) {
    CloudWorld w;
    CloudService* service = w.Spawn();
    std::vector<std::string> written;
    engine::File::SetStepHookForTests([&](engine::FileStep step, const std::string& path) {
        if (step == engine::FileStep::Renamed) written.push_back(engine::Path::GetFileName(path));
        return true;
    });
    // Leaves an unsaved change in the device store, so the flush has something to write and the
    // last check has something to observe.
    engine::PlayerPrefs::SetString("CURRENT_ACCOUNT_KEY", "A");
    service->GetComponentData<CloudPreferences>()->SetString("ActiveSlot", "SaveSlot1");
    service->SavePreferences();
    engine::File::SetStepHookForTests(nullptr);
    EXPECT_EQ(written, (std::vector<std::string>{"Preferences.dat", "playerprefs.json"}));
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
}

// A file that can't be read must cost neither the values in memory nor the damaged bytes. The load
// reports one error, keeps the record and sets a copy aside, because the next save overwrites the
// original.
TEST(CloudPreferences, ADamagedFileLeavesTheRecordAndIsKeptBeforeTheNextSave) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::string good = R"({"_stringValues":{"_keys":["ActiveSlot"],"_values":["SaveSlot3"]}})";
    // Damage at several levels. The truncated text stops after 30 characters, inside the first
    // key, at "Ac. The binary text has an explicit length of 11 because it starts with a zero
    // byte. The other three are valid JSON of the wrong form: a number among the strings, two keys
    // with one value, and an array at the top.
    for (const Case& c :
         {Case{"truncated", good.substr(0, 30)}, Case{"binary", std::string("\x00\xff\xfe\x01garbage", 11)},
          Case{"not the record's shape", R"({"_stringValues":{"_keys":["a"],"_values":[1]}})"},
          Case{"lists of unequal length", R"({"_intValues":{"_keys":["a","b"],"_values":[1]}})"},
          Case{"not an object", "[1,2]"}}) {
        CloudWorld w;
        CloudService* service = w.Spawn();
        CloudPreferences* preferences = service->GetComponentData<CloudPreferences>();
        preferences->SetString("ActiveSlot", "SaveSlot1");
        const std::string path = service->GetPreferencesPath();
        engine::File::WriteAllText(path, c.text);
        // Announces the error line beforehand. The count that follows then holds the load to a
        // single report.
        w.world.log().ExpectError("is damaged");
        service->LoadPreferences();
        EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error), 1) << c.name;
        EXPECT_EQ(preferences->GetString("ActiveSlot", ""), "SaveSlot1") << c.name;
        // The copy exists as soon as the load has failed, before anything is saved.
        EXPECT_EQ(engine::File::ReadAllText(path + ".corrupt"), c.text) << c.name;
        // Pausing saves the preferences, which replaces the damaged file with the record from
        // memory. The copy must still hold the damaged text afterwards.
        service->OnApplicationPause(true);
        EXPECT_EQ(engine::File::ReadAllText(path + ".corrupt"), c.text) << c.name;
        EXPECT_NE(engine::File::ReadAllText(path)->find("SaveSlot1"), std::string::npos) << c.name;
    }
}

// ---- Wrapped file operations ----

TEST(CloudFileUtils, OperationsReportFailureAsFalseAndNeverRaise) {
    // The wrappers turn failures into return values, so callers need no exception handling. The
    // folder set up here also holds files that the listing below has to leave out.
    CloudWorld w;
    const std::string root = engine::Application::GetPersistentDataPath();
    const std::string folder = Under(root, "f");
    engine::File::CreateDirectory(Under(folder, "sub"));
    engine::File::WriteAllText(Under(folder, "a.sav"), "a");
    engine::File::WriteAllText(Under(folder, "b.json"), "b");
    engine::File::WriteAllText(Under(folder, "sub/c.sav"), "c");
    // The name contains ".sav" but doesn't end with it. A leftover from an interrupted write must
    // not be taken for a save.
    engine::File::WriteAllText(Under(folder, "d.sav.tmp-1-1"), "killed write");
    // Both outputs start with content, so the failed reads have to clear them. A caller that
    // ignores the result then sees empty data and not the previous contents.
    std::vector<std::uint8_t> bytes{1};
    std::string text = "x";

    EXPECT_FALSE(CloudFileUtils::FileExist(""));
    EXPECT_FALSE(CloudFileUtils::FileDelete(""));
    // Deleting a file that is already gone counts as success, since the wanted state is reached.
    // DeleteFolder differs: a missing folder gives false.
    EXPECT_TRUE(CloudFileUtils::FileDelete(Under(folder, "missing.sav")));
    EXPECT_FALSE(CloudFileUtils::DeleteFolder(""));
    EXPECT_FALSE(CloudFileUtils::DeleteFolder(Under(root, "missing")));
    EXPECT_FALSE(CloudFileUtils::FileReadBytes(Under(folder, "missing"), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(CloudFileUtils::FileReadText(Under(folder, "missing"), text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(CloudFileUtils::FileCopy(Under(folder, "missing"), Under(folder, "x"), true));
    // A missing folder gives an empty list, the same as a folder without matches.
    EXPECT_EQ(CloudFileUtils::GetAllFileByExt(Under(root, "missing"), "sav"), std::vector<std::string>{});
    // The search stays in the top folder, so sub/c.sav is left out, and the extension may be given
    // with or without its dot.
    EXPECT_EQ(CloudFileUtils::GetAllFileByExt(folder, "sav"),
              std::vector<std::string>{Under(folder, "a.sav")});
    EXPECT_EQ(CloudFileUtils::GetAllFileByExt(folder, ".sav"),
              std::vector<std::string>{Under(folder, "a.sav")});

    // A write into a folder that does not exist fails quietly for the caller (the engine logs it).
    w.world.log().ExpectError("missing");
    w.world.log().ExpectError("cannot copy");
    EXPECT_FALSE(CloudFileUtils::FileWriteText(Under(root, "missing/p.dat"), "t"));
    // The destination exists and overwriting is off, so the copy is refused. b.json stands in the
    // way whatever it contains.
    EXPECT_FALSE(CloudFileUtils::FileCopy(Under(folder, "a.sav"), Under(folder, "b.json"), false));
    EXPECT_TRUE(CloudFileUtils::FileWriteBytes(Under(folder, "w.bin"), {1, 2}));
    EXPECT_TRUE(CloudFileUtils::FileReadBytes(Under(folder, "w.bin"), bytes));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_TRUE(CloudFileUtils::DeleteFolder(folder));
    EXPECT_FALSE(engine::File::DirectoryExists(folder));
    // Text with two-byte UTF-8 characters comes back byte for byte, so the conversion doesn't
    // narrow or replace them.
    EXPECT_EQ(CloudFileUtils::ByteArrayToString(CloudFileUtils::StringToByteArray("\xC3\xA9t\xC3\xA9")),
              "\xC3\xA9t\xC3\xA9");
}

// The copy looks at files directly in the source. With none there it reports success and leaves
// the destination alone, so an empty or missing source can't wipe an existing copy.
TEST(CloudFileUtils, DirectoryCopyReplacesTheDestinationOnlyWhenThereAreFilesToCopy) {
    CloudWorld w;
    const std::string root = engine::Application::GetPersistentDataPath();
    const std::string from = Under(root, "from");
    const std::string to = Under(root, "to");
    engine::File::CreateDirectory(Under(from, "sub"));
    engine::File::CreateDirectory(to);
    engine::File::WriteAllText(Under(to, "old"), "o");
    EXPECT_TRUE(CloudFileUtils::DirectoryCopy(from, to));  // only a subfolder: nothing to copy
    EXPECT_TRUE(CloudFileUtils::DirectoryCopy(Under(root, "missing"), to));
    EXPECT_EQ(engine::File::ListFiles(to), std::vector<std::string>{Under(to, "old")});

    // With one file at the top level the destination is now replaced as a whole: "old" disappears
    // and "a" is the only file. The subfolder is not carried over, even though it has a file in
    // it.
    engine::File::WriteAllText(Under(from, "a"), "a");
    engine::File::WriteAllText(Under(from, "sub/b"), "b");
    EXPECT_TRUE(CloudFileUtils::DirectoryCopy(from, to));
    EXPECT_EQ(engine::File::ListFiles(to), std::vector<std::string>{Under(to, "a")});
    EXPECT_FALSE(engine::File::DirectoryExists(Under(to, "sub")));
}

// ---- Kill at every step ----

std::string PreferencesPath() {
    // Spelled out and not asked of the service or the account keys: the test changes the current
    // account to "New", while the service keeps the folder it chose at spawn.
    return Under(CloudWorld::Root(), "Default/Preferences/Preferences.dat");
}

// The three callbacks share the service pointer: prepare fills it, operation uses it, and readBack
// judges the result without it.
TEST(CloudPreferencesKill, SavingOverAnOlderFileLeavesTheOldOrTheNewWhole) {
    CloudWorld w;
    testkit::KillCase killCase;
    CloudService* service = nullptr;
    // Leaves a complete old state in both stores. The service is spawned before the keys are set,
    // so it settles on the "Default" folder, which is where PreferencesPath looks.
    killCase.prepare = [&] {
        RegisterCloudCoreTypes();
        AddConfigResource();
        service = w.world.Spawn<CloudService>("GlobalComponents");
        service->GetComponentData<CloudPreferences>()->SetString("ActiveSlot", "old");
        engine::PlayerPrefs::SetString("CURRENT_ACCOUNT_KEY", "Old");
        engine::PlayerPrefs::SetString("DEFAULT_ACCOUNT_KEY", "Old");
        service->SavePreferences();
    };
    // Changes one value in each store, then saves once, so each store can be told apart as old or
    // new afterwards.
    killCase.operation = [&] {
        service->GetComponentData<CloudPreferences>()->SetString("ActiveSlot", "new");
        engine::PlayerPrefs::SetString("CURRENT_ACCOUNT_KEY", "New");
        service->SavePreferences();
    };
    // Parses the file into a fresh record, because the service's own record already holds the new
    // value whatever reached the disk. A missing or unreadable file counts as torn.
    killCase.readBack = [] {
        CloudPreferences read;
        const auto text = engine::File::ReadAllText(PreferencesPath());
        if (!text || !read.FromJson(*text)) return testkit::SavedState::Torn;
        const std::string slot = read.GetString("ActiveSlot", "");
        const std::string account = engine::PlayerPrefs::GetString("CURRENT_ACCOUNT_KEY");
        // Just the two known values are accepted. Anything else, including the empty default for a
        // lost key, is torn.
        const auto file = slot == "old"   ? testkit::SavedState::Old
                          : slot == "new" ? testkit::SavedState::New
                                          : testkit::SavedState::Torn;
        const auto keys = account == "Old"   ? testkit::SavedState::Old
                          : account == "New" ? testkit::SavedState::New
                                             : testkit::SavedState::Torn;
        if (file == testkit::SavedState::Torn || keys == testkit::SavedState::Torn)
            return testkit::SavedState::Torn;
        // Both stores are whole at this point but may disagree. A stop after the preference file
        // and before the device store leaves slot "new" with account "Old", which is reported as
        // mixed.
        return file == keys ? file : testkit::SavedState::Mixed;
    };
    killCase.filesIndependent = true;  // the preference file, then the device store
    EXPECT_GT(testkit::RunKillTest(w.world.dataFolder(), killCase), 0);
}

}  // namespace
