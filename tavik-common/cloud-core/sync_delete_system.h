#pragma once
// SyncDeleteSystem: deletes save files from the cloud, one id at a time. The local file is gone before the
// id is queued.

#include <string>
#include <vector>

#include "tavik-common/cloud-core/sync_base_queue.h"

namespace TavikCommon::Cloud::Sync {

class SyncDeleteSystem : public SyncBaseQueue {
  public:
    using SyncBaseQueue::SyncBaseQueue;

    const char* Name() const override { return "SyncDeleteSystem"; }
    void DeleteIds(const std::vector<std::string>& ids, Core::SyncResponse callback) {
        AddIds(ids, std::move(callback));
    }
    void DeleteId(const std::string& id, Core::SyncResponse callback) { AddId(id, std::move(callback)); }

  protected:
    void OnQueueOperation(const std::string& id, std::uint64_t ticket) override;
};

}  // namespace TavikCommon::Cloud::Sync
