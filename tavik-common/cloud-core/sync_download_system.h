#pragma once
// SyncDownloadSystem: fetches save files from the cloud, one id at a time, and decides for each fetched copy
// whether it becomes the local file, confirms it, or is kept aside as a conflict (the fetch rule). It also
// fetches the cloud's listing for a full synchronisation, when no id of its own is out.

#include <optional>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/sync_base_queue.h"

namespace TavikCommon::Cloud::Core {
class CloudConfig;
}

namespace TavikCommon::Cloud::Sync {

class SyncFileOperationSystem;

class SyncDownloadSystem : public SyncBaseQueue {
  public:
    using SyncBaseQueue::SyncBaseQueue;

    void Initialise() override;
    const char* Name() const override { return "SyncDownloadSystem"; }
    /// Also forgets that a listing fetch is out, but keeps it pending with its callback: it is sent again.
    void Reset() override {
        SyncBaseQueue::Reset();
        _listingOut = false;
    }
    /// Sends the head batch's next id, or else the pending listing fetch.
    void RequestExecute() override;

    void DownloadIds(const std::vector<std::string>& ids, Core::SyncResponse callback) {
        AddIds(ids, std::move(callback));
    }
    void DownloadId(const std::string& id, Core::SyncResponse callback) { AddId(id, std::move(callback)); }
    /// Marks a listing fetch pending, restricted to the ids when given; while one is pending or running the
    /// callback is told Failure with no ids at once. The pending fetch and its callback outlive a reset.
    void DownloadAll(const std::optional<std::vector<std::string>>& onlySelectedIds,
                     Core::SyncResponse callback);
    bool IsRequestAllIds() const { return _isRequestAllIds; }

    /// The fetch rule: the result an id's fetch ends with, after the local file, change tag and cache work.
    Core::ResultCode OnFetchedId(Core::ResultCode result, const Core::CloudResponseData& data);

  protected:
    void OnQueueOperation(const std::string& id, std::uint64_t ticket) override;

  private:
    void OnFetchAllIds(std::uint64_t ticket, Core::ResultCode result, const Core::CloudResponseData& data);

    SyncFileOperationSystem* _storageFileSystem = nullptr;
    Core::CloudConfig* _cloudConfig = nullptr;
    bool _isRequestAllIds = false;
    bool _listingOut = false;
    Core::SyncResponse _downloadAddCallbackStash;
    std::optional<std::vector<std::string>> _selectedIds;
};

}  // namespace TavikCommon::Cloud::Sync
