/*
 * Keeps two id-to-path maps, one for the account folder and one for the cache folder, in step with
 * the save files on disk. Both maps belong to the service and are fetched anew by each method that
 * needs them. Initialise has to run before other calls can use the configured extension, which
 * decides what a scan finds and which path a new id gets. Save and Load then go through the local
 * map to the writer and reader, and a cache entry for the same id turns their success into
 * SuccessWithConflict. The Resolve methods end that state by removing the cache entry.
 */
#include "tavik-common/cloud-core/sync_file_operation_system.h"

#include <algorithm>

#include "engine/io/file_stream.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "tavik-common/cloud-core/base_cloud_config.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/path_data.h"
#include "tavik-common/cloud-core/sync_file_reader.h"
#include "tavik-common/cloud-core/sync_file_writer.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::Sync {
namespace {

using Core::ResultCode;

constexpr const char* kCategory = "SyncFileOperationSystem";
// Bounds the search for a free name in KeepUnreadableFile: once ".corrupt" and ".corrupt.2" to
// ".corrupt.8" all exist, no further copy is made.
constexpr int kMaxCorruptCopies = 8;

// Whether the file's metadata reads, without a log line.
bool ReadsQuietly(const std::string& path) {
    engine::FileStream stream;
    std::shared_ptr<CloudMetadata> meta;
    // The optional reason argument is left out, because KeepUnreadableFile logs its own line about
    // the file.
    return stream.Open(path) && SyncFileReader::ReadFileMetadataFromStream(stream, meta);
}

// Ids name files in the account and cache folders and may come from the cloud's listing: a separator or a
// dot name would reach outside them.
bool IsBareName(const std::string& id) {
    // The dot names are compared whole, so "..a" passes while ".." does not. A NUL is refused
    // because C-style file calls would stop at it and use a shorter name than the one checked.
    if (!id.empty() && id != "." && id != ".." && id.find('/') == std::string::npos &&
        id.find('\0') == std::string::npos)
        return true;
    D::Error(kCategory, "The save-file id", id, "is not a file name; nothing was written or read for it.");
    return false;
}

}  // namespace

LocalStorageData* SyncFileOperationSystem::Local() const {
    return _service->GetComponentData<LocalStorageData>();
}

LocalCacheData* SyncFileOperationSystem::Cache() const {
    return _service->GetComponentData<LocalCacheData>();
}

// Does nothing without a platform configuration or a mount drive, so Save and Load can call it
// unconditionally. They hold their result until after Unmount, so that an early return cannot skip
// it.
void SyncFileOperationSystem::Mount() const {
    if (const Core::BaseCloudConfig* platform = _service->GetComponentData<Core::BaseCloudConfig>())
        if (platform->MountDrive != nullptr) platform->MountDrive->Mount();
}

void SyncFileOperationSystem::Unmount() const {
    if (const Core::BaseCloudConfig* platform = _service->GetComponentData<Core::BaseCloudConfig>())
        if (platform->MountDrive != nullptr) platform->MountDrive->Unmount();
}

void SyncFileOperationSystem::Initialise() {
    _config = _service->GetCloudConfig();
    if (_config != nullptr) {
        _extension = _config->SaveFileExtension;
        // The path generators add the dot themselves, so ".sav" is stored as "sav". Inner dots go
        // as well: "a.b" becomes "ab".
        std::erase(_extension, '.');
    }
    // Has to follow the extension, since both scans select files by it.
    RefreshAll();
}

void SyncFileOperationSystem::RefreshAll() {
    const Core::PathData* paths = _service->GetComponentData<Core::PathData>();
    // Without path data both maps keep their present entries; they are not cleared.
    if (paths == nullptr) return;
    if (LocalStorageData* local = Local()) Refresh(*local, paths->GetPersistentDataPath());
    if (LocalCacheData* cache = Cache()) Refresh(*cache, paths->GetCacheDataPath());
}

void SyncFileOperationSystem::Refresh(FileStorageData& storage, const std::string& basePath) {
    // Clearing first drops ids whose files have gone from disk. For the cache it also drops the
    // conflict flags and record tags, which a scan does not bring back.
    storage.Clear();
    for (const std::string& file : Core::CloudFileUtils::GetAllFileByExt(basePath, _extension)) {
        std::shared_ptr<CloudMetadata> meta;
        // The metadata serves only as a test and is thrown away. An id that fails it is missing
        // from the map, so Load answers FailureItemNotInLocal for it.
        if (SyncFileReader::ReadFileMetadata(file, meta))
            storage.AddFile(engine::Path::GetFileNameWithoutExtension(file), file);
    }
}

// With the extension "sav", the id "slot1" gives "slot1.sav" in the account folder. The id is not
// checked here; Save and CopyAndAddFileToLocalStorage run IsBareName first.
std::string SyncFileOperationSystem::GenerateLocalStoragePathFromId(const std::string& id) const {
    const Core::PathData* paths = _service->GetComponentData<Core::PathData>();
    return engine::Path::Combine(paths != nullptr ? paths->GetPersistentDataPath() : std::string(),
                                 id + "." + _extension);
}

std::string SyncFileOperationSystem::GenerateCacheStoragePathFromId(const std::string& id) const {
    const Core::PathData* paths = _service->GetComponentData<Core::PathData>();
    return engine::Path::Combine(paths != nullptr ? paths->GetCacheDataPath() : std::string(),
                                 id + "." + _extension);
}

void SyncFileOperationSystem::KeepUnreadableFile(const std::string& path) const {
    if (!Core::CloudFileUtils::FileExist(path) || ReadsQuietly(path)) return;
    for (int n = 1; n <= kMaxCorruptCopies; ++n) {
        // For "slot1.sav" the first copy is "slot1.sav.corrupt" and the second
        // "slot1.sav.corrupt.2". Names already taken are skipped, so earlier copies survive.
        const std::string copy = path + ".corrupt" + (n == 1 ? std::string() : "." + std::to_string(n));
        if (engine::File::Exists(copy)) continue;
        if (engine::File::Copy(path, copy, false)) {
            D::Error(kCategory, "The save file", path, "does not read; it is kept as", copy,
                     "before a new save replaces it.");
            return;
        }
        // A failed copy ends the search instead of trying the next number, and shares the error
        // line below with the case that all names are taken.
        break;
    }
    D::Error(kCategory, "The save file", path,
             "does not read and no copy of it could be kept; a new save replaces it.");
}

ResultCode SyncFileOperationSystem::Save(const std::string& id, CloudMetadata& metadata, const Bytes& data) {
    LocalStorageData* local = Local();
    if (local == nullptr || !IsBareName(id)) return ResultCode::Failure;
    // A listed id keeps its recorded path. The entry made here also guarantees that the GetPath
    // result below holds a value.
    if (!local->ContainsId(id)) local->AddFile(id, GenerateLocalStoragePathFromId(id));
    const std::string path = *local->GetPath(id);
    // A file the library cannot read may still be the player's only copy of an older save.
    KeepUnreadableFile(path);
    Mount();
    const bool written = SyncFileWriter::WriteFile(path, metadata, data);
    Unmount();
    if (!written) return ResultCode::Failure;
    // A conflict does not stop the save. The data is already written, and the code tells the
    // caller that a cloud copy still awaits a decision.
    return HasConflict(id) ? ResultCode::SuccessWithConflict : ResultCode::Success;
}

ResultCode SyncFileOperationSystem::Load(const std::string& id, Metadata& metadata, Bytes& data) {
    // The outputs are emptied before any check, so a failure cannot leave values from an earlier
    // load in them.
    metadata.reset();
    data.clear();
    const LocalStorageData* local = Local();
    if (local == nullptr || !local->ContainsId(id)) return ResultCode::FailureItemNotInLocal;
    Mount();
    const bool read = SyncFileReader::ReadFile(*local->GetPath(id), metadata, data);
    Unmount();
    if (!read) return ResultCode::Failure;
    return HasConflict(id) ? ResultCode::SuccessWithConflict : ResultCode::Success;
}

ResultCode SyncFileOperationSystem::Load(const std::string& id, Metadata& metadata) {
    metadata.reset();
    const LocalStorageData* local = Local();
    if (local == nullptr || !local->ContainsId(id)) return ResultCode::FailureItemNotInLocal;
    // Stops after the metadata, so a damaged payload goes unnoticed here.
    if (!SyncFileReader::ReadFileMetadata(*local->GetPath(id), metadata)) return ResultCode::Failure;
    return HasConflict(id) ? ResultCode::SuccessWithConflict : ResultCode::Success;
}

ResultCode SyncFileOperationSystem::Delete(const std::string& id) {
    // Done before the local check so that an id without a local file loses its change tag too.
    if (Core::CloudPreferences* preferences = _service->GetComponentData<Core::CloudPreferences>())
        preferences->RemoveChangeTag(id);
    const LocalStorageData* local = Local();
    if (local == nullptr || !local->ContainsId(id)) return ResultCode::FailureItemNotInLocal;
    return RemoveId(id) ? ResultCode::Success : ResultCode::Failure;
}

bool SyncFileOperationSystem::RemoveId(const std::string& id) {
    LocalStorageData* local = Local();
    bool deleted = false;
    if (local != nullptr) {
        // The path has to be fetched before the entry is erased. The entry then goes even if the
        // deletion fails, and a later Refresh lists the file again if it still reads.
        if (const auto path = local->GetPath(id)) deleted = Core::CloudFileUtils::FileDelete(*path);
        local->RemoveId(id);
    }
    RemoveIdFromCache(id);
    if (Core::CloudPreferences* preferences = _service->GetComponentData<Core::CloudPreferences>())
        preferences->RemoveChangeTag(id);
    return deleted;
}

void SyncFileOperationSystem::RemoveIdFromCache(const std::string& id) {
    LocalCacheData* cache = Cache();
    if (cache == nullptr) return;
    if (const auto path = cache->GetPath(id)) Core::CloudFileUtils::FileDelete(*path);
    // The cache's override also erases the id's conflict flag and record tag, so neither can carry
    // over to a later copy of the same id.
    cache->RemoveId(id);
}

bool SyncFileOperationSystem::HasConflict(const std::string& id) const {
    const LocalStorageData* local = Local();
    const LocalCacheData* cache = Cache();
    // Looks at the two maps only, not at the disk, so the answer is as current as the last refresh
    // or registration.
    return local != nullptr && cache != nullptr && local->ContainsId(id) && cache->ContainsId(id);
}

bool SyncFileOperationSystem::HasConflictedFlag(const std::string& id) const {
    const LocalCacheData* cache = Cache();
    // Independent of HasConflict: a copy cached with addConflictedFlag false can be in conflict
    // without carrying this flag.
    return cache != nullptr && cache->HasConflictedFlag(id);
}

bool SyncFileOperationSystem::GetConflict(const std::string& id, Metadata& localMetadata, Bytes& localData,
                                          Metadata& cloudMetadata, Bytes& cloudData) {
    localMetadata.reset();
    localData.clear();
    cloudMetadata.reset();
    cloudData.clear();
    bool localRead = false;
    if (const LocalStorageData* local = Local(); local != nullptr && local->ContainsId(id))
        localRead = SyncFileReader::ReadFile(*local->GetPath(id), localMetadata, localData);
    const bool cloudRead = GetConflictFromCache(id, cloudMetadata, cloudData);
    // Two failed reads also give true, so the caller must test the metadata pointers before using
    // them. If only the local copy reads, the result is false but the local outputs are filled.
    return localRead == cloudRead;
}

bool SyncFileOperationSystem::GetConflictFromCache(const std::string& id, Metadata& cloudMetadata,
                                                   Bytes& cloudData) {
    cloudMetadata.reset();
    cloudData.clear();
    const LocalCacheData* cache = Cache();
    const auto path = cache != nullptr ? cache->GetPath(id) : std::nullopt;
    return path.has_value() && SyncFileReader::ReadFile(*path, cloudMetadata, cloudData);
}

bool SyncFileOperationSystem::GetConflictFromCacheRaw(const std::string& id, Metadata& cloudMetadata,
                                                      Bytes& cloudData) {
    cloudMetadata.reset();
    cloudData.clear();
    const Core::PathData* paths = _service->GetComponentData<Core::PathData>();
    if (paths == nullptr || !IsBareName(id)) return false;
    // The raw copy has no extension and is not looked up in the map: "slot1" is read from "slot1",
    // not "slot1.sav". As the id goes straight into a path, it is checked here.
    const std::string raw = engine::Path::Combine(paths->GetCacheDataPath(), id);
    return Core::CloudFileUtils::FileExist(raw) && SyncFileReader::ReadFile(raw, cloudMetadata, cloudData);
}

bool SyncFileOperationSystem::IsValidFile(const std::string& filepath) {
    std::shared_ptr<CloudMetadata> meta;
    return SyncFileReader::ReadFileMetadata(filepath, meta);
}

bool SyncFileOperationSystem::CompareLocalChangeTagWithCloud(const std::string& id,
                                                             const std::string& cloudChangeTag) const {
    const Core::CloudPreferences* preferences = _service->GetComponentData<Core::CloudPreferences>();
    const auto tag = preferences != nullptr ? preferences->GetChangeTag(id) : std::nullopt;
    // An id with no stored tag counts as different from the cloud.
    return tag.has_value() && *tag == cloudChangeTag;
}

void SyncFileOperationSystem::CopyAndAddFileToCache(const std::string& id, const std::string& path,
                                                    bool addConflictedFlag) {
    if (!IsBareName(id)) return;
    const std::string cachePath = GenerateCacheStoragePathFromId(id);
    Core::CloudFileUtils::FileCopy(path, cachePath, true);
    if (LocalCacheData* cache = Cache()) {
        cache->AddFile(id, cachePath);
        // With addConflictedFlag false, a flag set earlier stays; this call does not clear it.
        if (addConflictedFlag) cache->AddConflictedFlag(id);
    }
}

void SyncFileOperationSystem::CopyAndAddFileToLocalStorage(const std::string& id, const std::string& path) {
    if (!IsBareName(id)) return;
    const std::string localPath = GenerateLocalStoragePathFromId(id);
    // An unreadable file there is not listed as the id's, but may be the player's only older save.
    KeepUnreadableFile(localPath);
    Core::CloudFileUtils::FileCopy(path, localPath, true);
    // Replaces any path recorded for the id, so the map points at the file just copied.
    if (LocalStorageData* local = Local()) local->AddFile(id, localPath);
}

void SyncFileOperationSystem::ResolveLocal(const std::string& id) {
    Metadata meta;
    Bytes data;
    if (const LocalStorageData* local = Local(); local != nullptr && local->ContainsId(id)) {
        const std::string path = *local->GetPath(id);
        // The payload goes back unchanged; the rewrite serves to renew the stamp in the metadata.
        // A file that does not read is left as it is.
        if (SyncFileReader::ReadFile(path, meta, data)) SyncFileWriter::WriteFile(path, *meta, data);
    }
    RemoveIdFromCache(id);
}

void SyncFileOperationSystem::ResolveWithCloud(const std::string& id) {
    if (const LocalCacheData* cache = Cache())
        if (const auto path = cache->GetPath(id)) CopyAndAddFileToLocalStorage(id, *path);
    // Has to come after the copy, because it deletes the cached file that the copy reads from.
    RemoveIdFromCache(id);
}

bool SyncFileOperationSystem::ResolveMerge(const std::string& id, CloudMetadata& meta, const Bytes& data) {
    // The merged data must be complete before the call, since the cloud copy is deleted here.
    // Unlike Save, this method does not create a local entry for an unknown id.
    RemoveIdFromCache(id);
    const LocalStorageData* local = Local();
    const auto path = local != nullptr ? local->GetPath(id) : std::nullopt;
    return path.has_value() && SyncFileWriter::WriteFile(*path, meta, data);
}

}  // namespace TavikCommon::Cloud::Sync
