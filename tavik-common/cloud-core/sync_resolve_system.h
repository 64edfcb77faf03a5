#pragma once
// SyncResolveSystem: tells the cloud which copy of a conflicted id (one the cloud itself reported) wins, by
// sending the local file. A success stores the cloud's new change tag of the id.

#include <string>
#include <vector>

#include "tavik-common/cloud-core/sync_base_queue.h"

namespace TavikCommon::Cloud::Sync {

class SyncResolveSystem : public SyncBaseQueue {
  public:
    using SyncBaseQueue::SyncBaseQueue;

    const char* Name() const override { return "SyncResolveSystem"; }
    void ResolveIds(const std::vector<std::string>& ids, Core::SyncResponse callback) {
        AddIds(ids, std::move(callback));
    }
    void ResolveId(const std::string& id, Core::SyncResponse callback) { AddId(id, std::move(callback)); }

  protected:
    void OnQueueOperation(const std::string& id, std::uint64_t ticket) override;
};

}  // namespace TavikCommon::Cloud::Sync
