#pragma once
// SyncFileOperationSystem: all work on the current account's save files: the local saves in the account
// folder and the cloud copies in the cache folder. An id is in conflict exactly while both hold it. It never
// talks to the cloud.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/cloud_metadata.h"
#include "tavik-common/cloud-core/container_interfaces.h"
#include "tavik-common/cloud-core/result_code.h"

namespace TavikCommon::Cloud::Core {
class CloudConfig;
class CloudService;
}  // namespace TavikCommon::Cloud::Core

namespace TavikCommon::Cloud::Sync {

class FileStorageData;
class LocalCacheData;
class LocalStorageData;

class SyncFileOperationSystem : public Core::IInitialiseSystem, public Core::ISystem {
  public:
    using Bytes = std::vector<std::uint8_t>;
    using Metadata = std::shared_ptr<CloudMetadata>;

    explicit SyncFileOperationSystem(Core::CloudService& service) : _service(&service) {}

    /// Takes the configuration (the extension without its dots) and re-reads both file lists.
    void Initialise() override;
    void Reset() override {}

    void RefreshAll();
    /// Lists the "*.<extension>" files directly in basePath whose metadata reads, by file name without the
    /// extension. Files that do not read stay on disk, unlisted.
    void Refresh(FileStorageData& storage, const std::string& basePath);

    std::string GenerateLocalStoragePathFromId(const std::string& id) const;
    std::string GenerateCacheStoragePathFromId(const std::string& id) const;

    /// Registers the id (before writing, kept when the write fails), then writes. A local file that is there
    /// but does not read is first kept beside as "<file>.corrupt".
    Core::ResultCode Save(const std::string& id, CloudMetadata& metadata, const Bytes& data);
    Core::ResultCode Load(const std::string& id, Metadata& metadata, Bytes& data);
    /// The metadata only.
    Core::ResultCode Load(const std::string& id, Metadata& metadata);
    Core::ResultCode Delete(const std::string& id);
    /// Deletes the local file and the cached copy and forgets the id and its change tag; whether the local
    /// file was deleted.
    bool RemoveId(const std::string& id);
    void RemoveIdFromCache(const std::string& id);

    bool HasConflict(const std::string& id) const;
    bool HasConflictedFlag(const std::string& id) const;
    /// True when both copies read or neither did.
    bool GetConflict(const std::string& id, Metadata& localMetadata, Bytes& localData,
                     Metadata& cloudMetadata, Bytes& cloudData);
    bool GetConflictFromCache(const std::string& id, Metadata& cloudMetadata, Bytes& cloudData);
    /// The raw copy a back end left in the cache folder under the bare id.
    bool GetConflictFromCacheRaw(const std::string& id, Metadata& cloudMetadata, Bytes& cloudData);
    static bool IsValidFile(const std::string& filepath);
    bool CompareLocalChangeTagWithCloud(const std::string& id, const std::string& cloudChangeTag) const;

    /// Registers the cache name also when the copy failed.
    void CopyAndAddFileToCache(const std::string& id, const std::string& path, bool addConflictedFlag);
    void CopyAndAddFileToLocalStorage(const std::string& id, const std::string& path);

    /// Keeps the local save: re-stamps it and drops the cached copy.
    void ResolveLocal(const std::string& id);
    /// Takes the cloud's copy as the local file, byte for byte, and drops the cache entry.
    void ResolveWithCloud(const std::string& id);
    /// Drops the cache entry first, then writes the merged save; false without a local path or on a failed
    /// write.
    bool ResolveMerge(const std::string& id, CloudMetadata& meta, const Bytes& data);

    const std::string& Extension() const { return _extension; }

  private:
    LocalStorageData* Local() const;
    LocalCacheData* Cache() const;
    void Mount() const;
    void Unmount() const;
    void KeepUnreadableFile(const std::string& path) const;

    Core::CloudService* _service;
    Core::CloudConfig* _config = nullptr;
    std::string _extension = "sav";
};

}  // namespace TavikCommon::Cloud::Sync
