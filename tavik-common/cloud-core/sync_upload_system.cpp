/*
 * Lets a batch of ids into the inherited queue while there is room, and commits each id the queue
 * hands back.
 */
#include "tavik-common/cloud-core/sync_upload_system.h"

#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_service.h"

namespace TavikCommon::Cloud::Sync {

using Core::ResultCode;

void SyncUploadSystem::Initialise() {
    SyncBaseQueue::Initialise();
    _config = _service->GetCloudConfig();
}

void SyncUploadSystem::UploadIds(const std::vector<std::string>& ids, Core::SyncResponse callback) {
    // Without a config the limit is 1: a call passes at a count of 0 and is refused at 1.
    const int limit = _config != nullptr ? _config->maxUploadLimit : 1;
    if (QueueCount() < limit) {
        AddIds(ids, std::move(callback));
        return;
    }
    if (callback) callback(ResultCode::FailureExceededUploadLimit, ids);
}

void SyncUploadSystem::UploadId(const std::string& id, Core::SyncResponse callback) {
    UploadIds(std::vector<std::string>{id}, std::move(callback));
}

void SyncUploadSystem::OnQueueOperation(const std::string& id, std::uint64_t ticket) {
    // The ticket is captured by value because the answer may come after this call has returned; it
    // ties the answer to the operation that asked.
    _baseCloudSystem->Commit(Core::CloudFileData(id, LocalPathFor(id)),
                             [this, ticket](ResultCode code, const Core::CloudResponseData& data) {
                                 EndUploadAnswer(ticket, code, data, "commit");
                             });
}

}  // namespace TavikCommon::Cloud::Sync
