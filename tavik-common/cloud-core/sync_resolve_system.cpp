#include "tavik-common/cloud-core/sync_resolve_system.h"

#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_records.h"

namespace TavikCommon::Cloud::Sync {

using Core::ResultCode;

void SyncResolveSystem::OnQueueOperation(const std::string& id, std::uint64_t ticket) {
    std::string path;
    if (const auto* local = _service->GetComponentData<LocalStorageData>())
        path = local->GetPath(id).value_or(std::string());
    if (path.empty())
        if (const auto* files = _service->GetSystem<SyncFileOperationSystem>())
            path = files->GenerateLocalStoragePathFromId(id);
    _baseCloudSystem->Resolve(
        Core::CloudFileData(id, path), [this, ticket](ResultCode code, const Core::CloudResponseData& data) {
            if (!Accept(ticket, data, "resolve")) return;
            if (Core::ResultCodeUtils::IsSuccess(code))
                if (auto* preferences = _service->GetComponentData<Core::CloudPreferences>())
                    preferences->SetChangeTag(*data.FirstFileDataId(),
                                              data.FirstFileDataChangeTag().value_or(""));
            OnQueueOperationTerminated(code);
        });
}

}  // namespace TavikCommon::Cloud::Sync
