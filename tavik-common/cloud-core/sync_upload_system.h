#pragma once
// SyncUploadSystem: commits local save files to the cloud, one id at a time. A success stores the cloud's new
// change tag of the id.

#include <string>
#include <vector>

#include "tavik-common/cloud-core/sync_base_queue.h"

namespace TavikCommon::Cloud::Core {
class CloudConfig;
}

namespace TavikCommon::Cloud::Sync {

class SyncUploadSystem : public SyncBaseQueue {
  public:
    using SyncBaseQueue::SyncBaseQueue;

    void Initialise() override;
    const char* Name() const override { return "SyncUploadSystem"; }

    /// Queues the ids as one batch while fewer batches than CloudConfig.maxUploadLimit wait or run;
    /// otherwise tells the callback FailureExceededUploadLimit with the ids and queues nothing.
    void UploadIds(const std::vector<std::string>& ids, Core::SyncResponse callback);
    void UploadId(const std::string& id, Core::SyncResponse callback);

  protected:
    void OnQueueOperation(const std::string& id, std::uint64_t ticket) override;

  private:
    Core::CloudConfig* _config = nullptr;
};

}  // namespace TavikCommon::Cloud::Sync
