/*
 * Sends a queued id's local file to the cloud and passes the answer to EndUploadAnswer with its
 * ticket.
 */
#include "tavik-common/cloud-core/sync_resolve_system.h"

#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_service.h"

namespace TavikCommon::Cloud::Sync {

using Core::ResultCode;

void SyncResolveSystem::OnQueueOperation(const std::string& id, std::uint64_t ticket) {
    // The callback captures this, so the queue must still exist when the answer comes.
    _baseCloudSystem->Resolve(Core::CloudFileData(id, LocalPathFor(id)),
                              [this, ticket](ResultCode code, const Core::CloudResponseData& data) {
                                  EndUploadAnswer(ticket, code, data, "resolve");
                              });
}

}  // namespace TavikCommon::Cloud::Sync
