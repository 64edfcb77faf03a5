/*
 * Switches the library offline through the service's shared SyncCloudState; without that state,
 * initialising does nothing.
 */
#include "tavik-common/cloud-core/offline_cloud_system.h"

#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/sync_records.h"

namespace TavikCommon::Cloud::Offline {

void OfflineCloudSystem::Initialise() {
    if (auto* state = _service->GetComponentData<Sync::SyncCloudState>()) state->SetForceOffline(true);
}

}  // namespace TavikCommon::Cloud::Offline
