// The account's save files: names, listing, save and load results, conflicts and their resolutions.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/clock.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/path_data.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_file_reader.h"
#include "tavik-common/cloud-core/sync_file_writer.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/cloud-core/tests/scripted_cloud.h"
#include "testkit/kill_test.h"

namespace {

using namespace cloudtest;
using namespace TavikCommon::Cloud::Sync;
using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string Account() {
    return engine::Path::Combine(CloudWorld::Root(), "Default");
}
// The cache lies inside the account folder, so the two copies of an id share a file name and
// differ only by folder.
std::string Cache() {
    return engine::Path::Combine(Account(), "CloudSaveCache");
}
std::string In(const std::string& folder, const std::string& name) {
    return engine::Path::Combine(folder, name);
}

/// A save file with the payload, written as the library writes them; the device is the one named.
void WriteSave(const std::string& path, const std::string& payload, const std::string& device = "dev") {
    engine::File::CreateDirectory(engine::Path::GetDirectoryName(path));
    const std::string own = engine::Application::GetDeviceUniqueIdentifier();
    // The device id goes into the metadata from the application's setting, so it is switched while
    // the record is made and written, then put back for the code that follows.
    engine::Application::SetDeviceUniqueIdentifier(device);
    auto meta = CloudMetadata::Create("");
    ASSERT_TRUE(SyncFileWriter::WriteFile(path, *meta, Text(payload)));
    engine::Application::SetDeviceUniqueIdentifier(own);
}

std::string Payload(const std::string& path) {
    std::shared_ptr<CloudMetadata> meta;
    Bytes data;
    // A marker text in place of a failure lets the caller's comparison print what went wrong.
    if (!SyncFileReader::ReadFile(path, meta, data)) return "<unreadable>";
    return std::string(data.begin(), data.end());
}

// A world with the service already running and shortcuts to its parts. Members are initialised in
// the order they are declared, so service has to stay first: the references below it are taken
// through that pointer.
struct Storage : CloudWorld {
    CloudService* service = Spawn();
    SyncFileOperationSystem& files = *service->GetSystem<SyncFileOperationSystem>();
    LocalStorageData& local = *service->GetComponentData<LocalStorageData>();
    LocalCacheData& cache = *service->GetComponentData<LocalCacheData>();
    CloudPreferences& preferences = *service->GetComponentData<CloudPreferences>();

    /// The id saved locally with the payload and its cloud copy in the cache.
    void Conflicted(const std::string& id, const std::string& localPayload, const std::string& cloudPayload) {
        auto meta = CloudMetadata::Create("");
        // Plain Success is required here, so the id must not be in conflict already: call this
        // once per id until the conflict is resolved.
        ASSERT_EQ(files.Save(id, *meta, Text(localPayload)), ResultCode::Success);
        const std::string cloud = In(engine::Application::GetTemporaryCachePath(), id);
        WriteSave(cloud, cloudPayload, "other device");
        // The false leaves the conflicted flag unset. HasConflict still answers true afterwards,
        // because it does not depend on that flag: an id held both locally and in the cache is
        // enough.
        files.CopyAndAddFileToCache(id, cloud, false);
    }
};

TEST(LocalStorage, FileNamesTakeTheExtensionWithOrWithoutItsDot) {
    for (const char* extension : {".sav", "sav", "s.av"}) {
        CloudWorld w(false);
        // The extension is set before Spawn so that the service starts with it. All three
        // spellings must give ".sav": "s.av" loses its inner dot and gets one in front.
        AddConfigResource()->SaveFileExtension = extension;
        CloudService* service = w.Spawn();
        auto& files = *service->GetSystem<SyncFileOperationSystem>();
        EXPECT_EQ(files.GenerateLocalStoragePathFromId("SaveSlot1_1"), In(Account(), "SaveSlot1_1.sav"))
            << extension;
        EXPECT_EQ(files.GenerateCacheStoragePathFromId("SaveSlot1_1"), In(Cache(), "SaveSlot1_1.sav"))
            << extension;
    }
}

TEST(LocalStorage, RefreshListsOnlySaveFilesThatReadAndLeavesTheRestOnDisk) {
    CloudWorld w(false);
    AddConfigResource();
    WriteSave(In(Account(), "SaveSlot1_1.sav"), "good");
    WriteSave(In(Account(), "Other.json"), "other extension");
    // A single byte cannot hold the two-byte metadata length, so this file has the right extension
    // but does not read.
    engine::File::WriteAllText(In(Account(), "SaveSlot2_1.sav"), "\x05");
    // The name does not end in the save extension, so the listing passes over it without trying to
    // read it.
    engine::File::WriteAllText(In(Account(), "SaveSlot3_1.sav.tmp-99999-1"), "a killed write");
    WriteSave(In(Cache(), "SaveSlot1_1.sav"), "a cloud copy from the last run");
    // The folder is read while the service spawns, so the expected error has to be announced
    // before Spawn.
    w.world.log().ExpectError(In(Account(), "SaveSlot2_1.sav"));
    CloudService* service = w.Spawn();
    // One error for five files on disk: the ones with another ending are skipped silently, and the
    // damaged one is reported once.
    EXPECT_EQ(w.world.log().Count(engine::LogLevel::Error), 1);
    const auto& local = *service->GetComponentData<LocalStorageData>();
    EXPECT_EQ(local.GetIds(), std::vector<std::string>{"SaveSlot1_1"});
    EXPECT_EQ(local.GetPath("SaveSlot1_1"), In(Account(), "SaveSlot1_1.sav"));
    // The copy left in the cache folder is not taken over, so a new run starts without conflicts
    // from the last one.
    EXPECT_TRUE(service->GetComponentData<LocalCacheData>()->GetIds().empty());
    EXPECT_TRUE(engine::File::FileExists(In(Account(), "SaveSlot2_1.sav")));
    EXPECT_TRUE(engine::File::FileExists(In(Account(), "Other.json")));
}

TEST(LocalStorage, SaveLoadAndDeleteResults) {
    Storage s;
    auto meta = CloudMetadata::Create("");
    std::shared_ptr<CloudMetadata> read;
    // Starts with a byte in it so that the check for an empty output shows that Load cleared it.
    Bytes data{1};

    // Not held: empty outputs.
    EXPECT_EQ(s.files.Load("SaveSlot1_1", read, data), ResultCode::FailureItemNotInLocal);
    EXPECT_EQ(read, nullptr);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(s.files.Load("SaveSlot1_1", read), ResultCode::FailureItemNotInLocal);

    // A failed write leaves the id registered.
    engine::File::FailNextWriteForTests();
    s.world.log().ExpectError("SaveSlot1_1.sav");
    EXPECT_EQ(s.files.Save("SaveSlot1_1", *meta, Text("lost")), ResultCode::Failure);
    EXPECT_TRUE(s.local.ContainsId("SaveSlot1_1"));
    // The id is registered but has no file, which gives Failure. FailureItemNotInLocal is kept for
    // ids that are not registered, as in the first loads above.
    EXPECT_EQ(s.files.Load("SaveSlot1_1", read, data), ResultCode::Failure);

    EXPECT_EQ(s.files.Save("SaveSlot1_1", *meta, Text("one")), ResultCode::Success);
    EXPECT_EQ(s.files.Load("SaveSlot1_1", read, data), ResultCode::Success);
    EXPECT_EQ(data, Text("one"));
    EXPECT_EQ(s.files.Load("SaveSlot1_1", read), ResultCode::Success);

    // Unreadable metadata: the metadata-only load fails.
    engine::File::WriteAllText(*s.local.GetPath("SaveSlot1_1"), "\x01");
    s.world.log().ExpectError("does not read");
    EXPECT_EQ(s.files.Load("SaveSlot1_1", read), ResultCode::Failure);

    // Delete of an id not held still drops its change tag.
    s.preferences.SetChangeTag("Nothing", "t");
    EXPECT_EQ(s.files.Delete("Nothing"), ResultCode::FailureItemNotInLocal);
    EXPECT_FALSE(s.preferences.HasChangeTag("Nothing"));
}

TEST(LocalStorage, AnIdInConflictSavesAndLoadsTheLocalFileWithSuccessWithConflict) {
    Storage s;
    s.Conflicted("SaveSlot1_1", "local", "cloud");
    std::shared_ptr<CloudMetadata> read;
    Bytes data;
    EXPECT_TRUE(s.files.HasConflict("SaveSlot1_1"));
    EXPECT_EQ(s.files.Load("SaveSlot1_1", read, data), ResultCode::SuccessWithConflict);
    EXPECT_EQ(data, Text("local"));
    EXPECT_EQ(s.files.Load("SaveSlot1_1", read), ResultCode::SuccessWithConflict);
    auto meta = CloudMetadata::Create("");
    // Saving does not settle a conflict: the new payload goes to the local file, the cloud copy
    // stays in the cache, and the result still says so.
    EXPECT_EQ(s.files.Save("SaveSlot1_1", *meta, Text("local 2")), ResultCode::SuccessWithConflict);
    EXPECT_EQ(Payload(In(Account(), "SaveSlot1_1.sav")), "local 2");

    // Deleting removes the local file, the cached copy and the tag together.
    s.preferences.SetChangeTag("SaveSlot1_1", "t");
    // Both tags are planted so that Delete has something to remove on each side: the change tag
    // lives in the preferences, the record tag in the cache data.
    s.cache.SetRecordTag("SaveSlot1_1", "cloud tag");
    EXPECT_EQ(s.files.Delete("SaveSlot1_1"), ResultCode::Success);
    EXPECT_FALSE(engine::File::FileExists(In(Account(), "SaveSlot1_1.sav")));
    EXPECT_FALSE(engine::File::FileExists(In(Cache(), "SaveSlot1_1.sav")));
    EXPECT_FALSE(s.preferences.HasChangeTag("SaveSlot1_1"));
    EXPECT_FALSE(s.local.ContainsId("SaveSlot1_1"));
    EXPECT_FALSE(s.cache.ContainsId("SaveSlot1_1"));
    EXPECT_EQ(s.cache.GetRecordTag("SaveSlot1_1"), std::nullopt);
}

TEST(LocalStorage, ResolutionsEndTheConflict) {
    {
        Storage s;
        s.Conflicted("SaveSlot1_1", "local", "cloud");
        // Moves the clock on so that a rewritten stamp can be told from the one made by the save.
        engine::Clock::AdvanceSimulated(1000);
        s.files.ResolveLocal("SaveSlot1_1");
        std::shared_ptr<CloudMetadata> read;
        Bytes data;
        ASSERT_EQ(s.files.Load("SaveSlot1_1", read, data), ResultCode::Success);
        EXPECT_EQ(data, Text("local"));
        // ResolveLocal does more than drop the cloud copy: it writes the local save again with the
        // current time, 1000 ticks after the start, and keeps the payload.
        EXPECT_EQ(read->GetDateTime(), testkit::TestWorld::kStartTicks + 1000);
        EXPECT_EQ(read->DeviceUniqueID(), "dev");
        EXPECT_FALSE(engine::File::FileExists(In(Cache(), "SaveSlot1_1.sav")));
    }
    {
        Storage s;
        s.Conflicted("SaveSlot1_1", "local", "cloud");
        // Read before resolving, since the cached entry is gone afterwards.
        const Bytes cloudBytes = *engine::File::ReadAllBytes(In(Cache(), "SaveSlot1_1.sav"));
        s.files.ResolveWithCloud("SaveSlot1_1");
        // The cloud file arrives byte for byte, with its own stamp and device id. Writing it
        // through the normal save would have put this device's id in it, which the check on "other
        // device" below would catch.
        EXPECT_EQ(*engine::File::ReadAllBytes(In(Account(), "SaveSlot1_1.sav")), cloudBytes);
        EXPECT_FALSE(s.cache.ContainsId("SaveSlot1_1"));
        std::shared_ptr<CloudMetadata> read;
        Bytes data;
        ASSERT_EQ(s.files.Load("SaveSlot1_1", read, data), ResultCode::Success);
        EXPECT_EQ(read->DeviceUniqueID(), "other device");
    }
    {
        Storage s;
        s.Conflicted("SaveSlot1_1", "local", "cloud");
        CloudMetadata merged;
        EXPECT_TRUE(s.files.ResolveMerge("SaveSlot1_1", merged, Text("merged")));
        EXPECT_EQ(Payload(In(Account(), "SaveSlot1_1.sav")), "merged");
        EXPECT_FALSE(s.files.HasConflict("SaveSlot1_1"));
        s.Conflicted("SaveSlot2_1", "x", "y");
        // With the local id gone the cloud copy is all that is left, and merging is refused.
        s.local.RemoveId("SaveSlot2_1");
        EXPECT_FALSE(s.files.ResolveMerge("SaveSlot2_1", merged, Text("m")));
        EXPECT_FALSE(s.cache.ContainsId("SaveSlot2_1"));  // the cache entry goes first
    }
}

TEST(LocalStorage, CacheOperations) {
    Storage s;
    // The first copy below names a source that does not exist, so the errors it may log are
    // allowed without being required.
    s.world.log().AllowError("cannot copy");
    s.world.log().AllowError("does not exist");
    s.files.CopyAndAddFileToCache("Missing", In(engine::Application::GetTemporaryCachePath(), "nothing"),
                                  false);
    // The id is entered in the cache with its target path even though nothing was copied. Holding
    // an id therefore does not prove that its file exists.
    EXPECT_EQ(s.cache.GetPath("Missing"), In(Cache(), "Missing.sav"));
    EXPECT_FALSE(s.cache.HasConflictedFlag("Missing"));

    s.Conflicted("SaveSlot1_1", "local", "cloud");
    // Source and target are the same file here. The copy must leave it intact, which the later
    // check for the payload "cloud" confirms, and the true now sets the conflicted flag.
    s.files.CopyAndAddFileToCache("SaveSlot1_1", In(Cache(), "SaveSlot1_1.sav"), true);
    EXPECT_TRUE(s.files.HasConflictedFlag("SaveSlot1_1"));
    s.cache.SetRecordTag("SaveSlot1_1", "v9");

    std::shared_ptr<CloudMetadata> localMeta, cloudMeta;
    Bytes localData, cloudData;
    // Only the copy with the extension is in the cache: no raw copy.
    EXPECT_FALSE(s.files.GetConflictFromCacheRaw("SaveSlot1_1", cloudMeta, cloudData));
    // The raw copy is stored under the bare id without the extension, beside the normal one, and
    // the two are read independently.
    WriteSave(In(Cache(), "SaveSlot1_1"), "raw");
    EXPECT_TRUE(s.files.GetConflictFromCacheRaw("SaveSlot1_1", cloudMeta, cloudData));
    EXPECT_EQ(cloudData, Text("raw"));

    EXPECT_TRUE(s.files.GetConflict("SaveSlot1_1", localMeta, localData, cloudMeta, cloudData));
    EXPECT_EQ(localData, Text("local"));
    EXPECT_EQ(cloudData, Text("cloud"));
    // The result tells whether both reads ended alike, not whether a conflict exists: two failures
    // also give true. Callers have to look at the outputs or ask HasConflict.
    EXPECT_TRUE(s.files.GetConflict("Unknown", localMeta, localData, cloudMeta, cloudData));  // neither reads
    auto meta = CloudMetadata::Create("");
    s.files.Save("LocalOnly", *meta, Text("l"));
    EXPECT_FALSE(
        s.files.GetConflict("LocalOnly", localMeta, localData, cloudMeta, cloudData));  // only one reads
    // The side that did read is still handed out when the result is false.
    EXPECT_EQ(localData, Text("l"));

    s.preferences.SetChangeTag("SaveSlot1_1", "v1");
    // The tag last stored for the id is compared with the one given: v1 matches v1 and not v2.
    // Missing never had a tag stored, so its comparison is false.
    EXPECT_TRUE(s.files.CompareLocalChangeTagWithCloud("SaveSlot1_1", "v1"));
    EXPECT_FALSE(s.files.CompareLocalChangeTagWithCloud("SaveSlot1_1", "v2"));
    EXPECT_FALSE(s.files.CompareLocalChangeTagWithCloud("Missing", ""));

    s.files.RemoveIdFromCache("SaveSlot1_1");
    EXPECT_FALSE(s.cache.ContainsId("SaveSlot1_1"));
    EXPECT_FALSE(s.cache.HasConflictedFlag("SaveSlot1_1"));
    EXPECT_EQ(s.cache.GetRecordTag("SaveSlot1_1"), std::nullopt);
    EXPECT_FALSE(engine::File::FileExists(In(Cache(), "SaveSlot1_1.sav")));
    // Leaving the cache clears the id, flag, record tag and file, but the local save stays
    // registered.
    EXPECT_TRUE(s.local.ContainsId("SaveSlot1_1"));
}

TEST(LocalStorage, AnIdThatIsNoFileNameReachesNoFile) {
    Storage s;
    s.world.log().ExpectError("is not a file name");
    auto meta = CloudMetadata::Create("");
    // This is where "../x" would end up if it were joined to the account folder: Default/../x.sav
    // is x.sav in the root.
    const std::string outside = In(CloudWorld::Root(), "x.sav");
    for (const std::string& id : std::vector<std::string>{"../x", "a/b", "..", std::string("x\0y", 3)}) {
        EXPECT_EQ(s.files.Save(id, *meta, Text("p")), ResultCode::Failure) << id;
        // The ids must be refused as targets as well as in Save, so both copy calls are tried.
        // Neither registers the id, and the file outside is never created.
        s.files.CopyAndAddFileToCache(id, outside, true);
        s.files.CopyAndAddFileToLocalStorage(id, outside);
        EXPECT_FALSE(s.local.ContainsId(id)) << id;
        EXPECT_FALSE(s.cache.ContainsId(id)) << id;
    }
    EXPECT_FALSE(engine::File::FileExists(outside));
}

TEST(LocalStorage, ASaveOverAFileThatDoesNotReadKeepsItBeside) {
    Storage s;
    const std::string path = In(Account(), "SaveSlot1_1.sav");
    WriteSave(path, "the player's older save");
    Bytes truncated = *engine::File::ReadAllBytes(path);
    // Forty bytes hold the two length bytes and 38 bytes of metadata, fewer than the length
    // promises, so the file no longer reads.
    truncated.resize(40);
    engine::File::WriteAllBytes(path, truncated);
    s.world.log().ExpectError("it is kept as " + path + ".corrupt");
    auto meta = CloudMetadata::Create("");
    EXPECT_EQ(s.files.Save("SaveSlot1_1", *meta, Text("new")), ResultCode::Success);
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error), 1);
    // The unreadable bytes are kept exactly as they were, so whatever is left of the older save is
    // not lost when the new one takes its name.
    EXPECT_EQ(*engine::File::ReadAllBytes(path + ".corrupt"), truncated);
    EXPECT_EQ(Payload(path), "new");
    // A readable file is replaced without a copy.
    EXPECT_EQ(s.files.Save("SaveSlot1_1", *meta, Text("newer")), ResultCode::Success);
    EXPECT_FALSE(engine::File::FileExists(path + ".corrupt.2"));
}

// ---- Kill at every step: replacing an older local file ----

constexpr std::int64_t kLater = 10'000'000;

// Runs one replacing operation under the kill test and requires that the local save is afterwards
// either the old file or the new one, whole. prepare builds the starting state, operation does the
// work and readBack judges what is on disk. The service pointer is shared by reference: prepare
// sets it and operation relies on it.
void KillOver(const char* operation) {
    CloudWorld w(false);
    testkit::KillCase killCase;
    CloudService* service = nullptr;
    killCase.prepare = [&] {
        RegisterCloudCoreTypes();
        engine::Application::SetDeviceUniqueIdentifier("dev");
        AddConfigResource();
        service = w.world.Spawn<CloudService>("GlobalComponents");
        auto meta = CloudMetadata::Create("");
        ASSERT_EQ(service->GetSystem<SyncFileOperationSystem>()->Save("SaveSlot1_1", *meta, Text("old")),
                  ResultCode::Success);
    };
    killCase.operation = [&] {
        auto& files = *service->GetSystem<SyncFileOperationSystem>();
        const std::string cloud = In(engine::Application::GetTemporaryCachePath(), "SaveSlot1_1");
        // The cloud copy and its cache entry are made inside the operation, so an interruption
        // here is covered too. The local file has not been touched yet and must still count as
        // Old.
        WriteSave(cloud, "cloud", "other device");
        files.CopyAndAddFileToCache("SaveSlot1_1", cloud, true);
        // Makes the stamp written by ResolveLocal differ from that of the old save.
        engine::Clock::AdvanceSimulated(kLater);
        // The name is a plain C string. Wrapping one side in std::string compares the characters
        // and not the pointers.
        if (operation == std::string("ResolveLocal")) files.ResolveLocal("SaveSlot1_1");
        if (operation == std::string("ResolveWithCloud")) files.ResolveWithCloud("SaveSlot1_1");
        if (operation == std::string("CopyAndAddFileToLocalStorage"))
            files.CopyAndAddFileToLocalStorage("SaveSlot1_1", cloud);
    };
    // New: the cloud's copy, or for ResolveLocal the old payload with a later stamp.
    killCase.readBack = [operation] {
        std::shared_ptr<CloudMetadata> meta;
        Bytes data;
        // ReadFile also returns false for a missing file, so deleting the old save before the new
        // one is in place counts as torn.
        if (!SyncFileReader::ReadFile(In(Account(), "SaveSlot1_1.sav"), meta, data))
            return testkit::SavedState::Torn;
        // ResolveLocal keeps the payload "old", so the stamp alone separates its old file from its
        // new one.
        const bool restamped = meta->GetDateTime() == testkit::TestWorld::kStartTicks + kLater;
        if (data == Text("old") && !restamped) return testkit::SavedState::Old;
        // Payload and metadata must both fit the new state. A mixture, such as the payload "cloud"
        // with this device's id, falls through to Torn.
        if (operation == std::string("ResolveLocal")
                ? data == Text("old") && restamped
                : data == Text("cloud") && meta->DeviceUniqueID() == "other device")
            return testkit::SavedState::New;
        return testkit::SavedState::Torn;
    };
    EXPECT_GT(testkit::RunKillTest(w.world.dataFolder(), killCase), 0) << operation;
}

TEST(LocalStorageKill, ResolveLocal) {
    KillOver("ResolveLocal");
}
TEST(LocalStorageKill, ResolveWithCloud) {
    KillOver("ResolveWithCloud");
}
TEST(LocalStorageKill, CopyAndAddFileToLocalStorage) {
    KillOver("CopyAndAddFileToLocalStorage");
}

}  // namespace
