/*
 * Sends each queued id to the back end as a delete request and, once the base queue accepts the
 * answer, ends the id with the answer's code.
 */
#include "tavik-common/cloud-core/sync_delete_system.h"

#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/sync_records.h"

namespace TavikCommon::Cloud::Sync {

void SyncDeleteSystem::OnQueueOperation(const std::string& id, std::uint64_t ticket) {
    // Stays empty when no local record is left; the request goes out by id all the same.
    std::string path;
    if (const auto* local = _service->GetComponentData<LocalStorageData>())
        path = local->GetPath(id).value_or(std::string());
    _baseCloudSystem->Delete(Core::CloudFileData(id, path),
                             [this, ticket](Core::ResultCode code, const Core::CloudResponseData& data) {
                                 if (Accept(ticket, data, "delete")) OnQueueOperationTerminated(code);
                             });
}

}  // namespace TavikCommon::Cloud::Sync
