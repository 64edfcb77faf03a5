#include "tavik-common/cloud-core/sync_upload_system.h"

#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_records.h"

namespace TavikCommon::Cloud::Sync {

using Core::ResultCode;

void SyncUploadSystem::Initialise() {
    SyncBaseQueue::Initialise();
    _localStorage = _service->GetComponentData<LocalStorageData>();
    _config = _service->GetCloudConfig();
}

void SyncUploadSystem::UploadIds(const std::vector<std::string>& ids, Core::SyncResponse callback) {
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
    std::string path;
    if (_localStorage != nullptr) path = _localStorage->GetPath(id).value_or(std::string());
    if (path.empty())
        if (const auto* files = _service->GetSystem<SyncFileOperationSystem>())
            path = files->GenerateLocalStoragePathFromId(id);
    _baseCloudSystem->Commit(
        Core::CloudFileData(id, path), [this, ticket](ResultCode code, const Core::CloudResponseData& data) {
            if (!Accept(ticket, data, "commit")) return;
            if (Core::ResultCodeUtils::IsSuccess(code))
                if (auto* preferences = _service->GetComponentData<Core::CloudPreferences>())
                    preferences->SetChangeTag(*data.FirstFileDataId(),
                                              data.FirstFileDataChangeTag().value_or(""));
            OnQueueOperationTerminated(code);
        });
}

}  // namespace TavikCommon::Cloud::Sync
