#pragma once
// The sync systems' records. SyncCloudState is whole; the local storage and cache maps are filled by the
// local save storage's work (SyncFileOperationSystem).

#include <string>
#include <unordered_map>

#include "tavik-common/cloud-core/container_interfaces.h"

namespace TavikCommon::Cloud::Sync {

/// Whether cloud requests may go out.
class SyncCloudState : public Core::IComponentData {
  public:
    explicit SyncCloudState(bool blocked = false) : _blockedCloudRequests(blocked) {}
    void SetBlockedCloudRequests(bool value) { _blockedCloudRequests = value; }
    void SetForceOffline(bool value) { _forceOffline = value; }
    /// True when either flag is set.
    bool GetBlockedCloudRequests() const { return _blockedCloudRequests || _forceOffline; }
    /// Clears the blocked flag only.
    void Reset() override { _blockedCloudRequests = false; }

  private:
    bool _blockedCloudRequests = false;
    bool _forceOffline = false;
};

/// Save-file id to file path.
class FileStorageData : public Core::IComponentData {
  public:
    void Reset() override { _fileStorage.clear(); }

  protected:
    std::unordered_map<std::string, std::string> _fileStorage;
};

/// The account folder's save files.
class LocalStorageData : public FileStorageData {};

/// The cache folder's cloud copies.
class LocalCacheData : public FileStorageData {};

}  // namespace TavikCommon::Cloud::Sync
