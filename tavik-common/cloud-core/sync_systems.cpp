/*
 * Each constructor looks up its partner once and keeps the pointer, so a partner registered later
 * is not picked up.
 */
#include "tavik-common/cloud-core/sync_systems.h"

#include "tavik-common/cloud-core/cloud_service.h"

namespace TavikCommon::Cloud::Sync {

SyncCloudSystem::SyncCloudSystem(Core::CloudService& service)
    : _service(&service), _fileStorageSystem(service.GetSystem<SyncFileOperationSystem>()) {}

SyncBaseQueue::SyncBaseQueue(Core::CloudService& service)
    : _service(&service), _syncCloudSystem(service.GetSystem<SyncCloudSystem>()) {}

}  // namespace TavikCommon::Cloud::Sync
