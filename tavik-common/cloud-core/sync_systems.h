#pragma once
// The sync system and its four request queues, as the service builds them. Their constructors make the
// look-ups that fix the service's build order (the sync system needs the file bookkeeping, each queue the
// sync system); the synchronisation work itself is added with the sync systems' own issue.

#include "tavik-common/cloud-core/container_interfaces.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"

namespace TavikCommon::Cloud::Core {
class CloudService;
}

namespace TavikCommon::Cloud::Sync {

class SyncCloudSystem : public Core::IInitialiseSystem, public Core::ISystem, public Core::IExecuteSystem {
  public:
    explicit SyncCloudSystem(Core::CloudService& service);
    void Initialise() override {}
    void Reset() override {}
    void Execute() override {}
    /// The file bookkeeping the constructor found; none when it was built out of order.
    SyncFileOperationSystem* FileStorageSystem() const { return _fileStorageSystem; }

  private:
    Core::CloudService* _service;
    SyncFileOperationSystem* _fileStorageSystem;
};

class SyncBaseQueue : public Core::IInitialiseSystem,
                      public Core::ISystem,
                      public Core::IRequestExecuteSystem {
  public:
    explicit SyncBaseQueue(Core::CloudService& service);
    void Initialise() override {}
    void Reset() override {}
    void RequestExecute() override {}
    /// The sync system the constructor found; none when it was built out of order.
    SyncCloudSystem* SyncCloud() const { return _syncCloudSystem; }

  protected:
    Core::CloudService* _service;
    SyncCloudSystem* _syncCloudSystem;
};

class SyncUploadSystem : public SyncBaseQueue {
    using SyncBaseQueue::SyncBaseQueue;
};
class SyncDownloadSystem : public SyncBaseQueue {
    using SyncBaseQueue::SyncBaseQueue;
};
class SyncDeleteSystem : public SyncBaseQueue {
    using SyncBaseQueue::SyncBaseQueue;
};
class SyncResolveSystem : public SyncBaseQueue {
    using SyncBaseQueue::SyncBaseQueue;
};

}  // namespace TavikCommon::Cloud::Sync
