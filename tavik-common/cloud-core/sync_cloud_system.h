#pragma once
// SyncCloudSystem: the sync face of the library (ISyncCloud). It does the local file work at once and queues
// the cloud work on the four request queues, which it steps once per frame unless the library is offline or
// its requests are blocked: the download queue (with the listing fetch), then one id each of the upload,
// delete and resolve queues. It also takes the conflicts the back end reports.

#include <optional>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/container_interfaces.h"
#include "tavik-common/cloud-core/i_base_cloud.h"
#include "tavik-common/cloud-core/i_sync_cloud.h"

namespace TavikCommon::Cloud::Core {
class BaseCloudSystem;
class CloudConfig;
class CloudService;
}  // namespace TavikCommon::Cloud::Core

namespace TavikCommon::Cloud::Sync {

class SyncDeleteSystem;
class SyncDownloadSystem;
class SyncFileOperationSystem;
class SyncCloudState;
class SyncResolveSystem;
class SyncUploadSystem;

class SyncCloudSystem : public ISyncCloud,
                        public Core::IInitialiseSystem,
                        public Core::ISystem,
                        public Core::IExecuteSystem {
  public:
    explicit SyncCloudSystem(Core::CloudService& service);

    /// Takes the back end, the queues and the configuration, and joins the back end's conflict callback
    /// (after any callback already there).
    void Initialise() override;
    /// Leaves the back end's conflict callback as it was before Initialise.
    void Reset() override;
    void Execute() override;

    void SyncAll(Core::SyncResponse callback) override;
    void SyncWithIds(const std::vector<std::string>& ids, Core::SyncResponse callback) override;
    /// A full synchronisation, restricted to the ids when given. Offline or blocked: Success with no ids.
    void InternalDownloadAll(const std::optional<std::vector<std::string>>& onlySelectedIds,
                             Core::SyncResponse callback);

    const ConflictCallback& OnConflict() const override { return _onConflict; }
    void SetOnConflict(ConflictCallback callback) override { _onConflict = std::move(callback); }

    bool Save(const std::string& id, CloudMetadata& metadata, const Bytes& data,
              Core::SyncResponse commitCallback, bool saveLocallyOnly) override;
    bool Load(const std::string& id, Metadata& metadata, Bytes& data) override;
    bool Load(const std::string& id, Metadata& metadata) override;
    void Delete(const std::string& id, Core::SyncResponse callback) override;
    bool GetConflict(const std::string& id, Metadata& localMetadata, Bytes& localData,
                     Metadata& cloudMetadata, Bytes& cloudData) override;
    bool HasConflict(const std::string& id) override;
    void ResolveWithLocal(const std::string& id, Core::SyncResponse resolveCallback) override;
    void ResolveWithCloud(const std::string& id, Core::SyncResponse resolveCallback) override;
    void ResolveWithMerge(const std::string& id, CloudMetadata& localMetadata, const Bytes& localData,
                          Core::SyncResponse resolveCallback) override;
    std::vector<std::string> GetIds() override;
    std::vector<std::string> GetConflictIds() override;

    /// A conflict the cloud found itself: its copy is cached with the conflicted flag and its tag, then
    /// OnConflict is told.
    void OnConflicted(const Core::CloudResponseData& responseData);

    /// Offline (forced by the back end) or blocked.
    bool IsOfflineOrBlocked() const;
    SyncDownloadSystem* DownloadSystem() const { return _downloadSystem; }
    /// The file bookkeeping the constructor found; none when it was built out of order.
    SyncFileOperationSystem* FileStorageSystem() const { return _fileStorageSystem; }

  private:
    /// Uploads the local ids (of the running synchronisation's selection) the listing did not bring down.
    void OnInternalDownloadAllFinished(Core::ResultCode result, const std::vector<std::string>& ids);

    Core::CloudService* _service;
    SyncFileOperationSystem* _fileStorageSystem;
    Core::BaseCloudSystem* _baseCloudSystem = nullptr;
    SyncUploadSystem* _uploadSystem = nullptr;
    SyncDownloadSystem* _downloadSystem = nullptr;
    SyncDeleteSystem* _deleteSystem = nullptr;
    SyncResolveSystem* _resolveSystem = nullptr;
    Core::CloudConfig* _cloudConfig = nullptr;
    // Taken at every initialisation: the per-frame check runs without a look-up.
    SyncCloudState* _state = nullptr;
    ConflictCallback _onConflict;
    // The selection of the running synchronisation; set only when one is accepted, so that a refused call
    // cannot change what the running one uploads.
    std::optional<std::vector<std::string>> _localIdsToSync;
    // What the back end's conflict callback was before this system joined it.
    bool _attached = false;
    Core::ConflictAction _previousConflictAction;
};

}  // namespace TavikCommon::Cloud::Sync
