/*
 * Funnels the five public cloud operations through PerformOperation, which records the request's
 * id in the service's Requests component and then calls the back end's Perform... override. The
 * back end later answers through an OnInternal... completion, which removes the id and runs the
 * caller's callback. Conflicts take a separate route, through the stored conflict action. The last
 * two methods only work out and test a file path for tools.
 */
#include "tavik-common/cloud-core/base_cloud_system.h"

#include "engine/io/path.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/path_data.h"
#include "tavik-common/cloud-core/requests.h"

namespace TavikCommon::Cloud::Core {

void BaseCloudSystem::Fetch(const CloudFileData& data, ResponseDelegate callback) {
    PerformOperation(data, &BaseCloudSystem::PerformFetch, std::move(callback));
}

void BaseCloudSystem::Delete(const CloudFileData& data, ResponseDelegate callback) {
    PerformOperation(data, &BaseCloudSystem::PerformDelete, std::move(callback));
}

void BaseCloudSystem::Commit(const CloudFileData& data, ResponseDelegate callback) {
    PerformOperation(data, &BaseCloudSystem::PerformCommit, std::move(callback));
}

void BaseCloudSystem::Resolve(const CloudFileData& data, ResponseDelegate callback) {
    PerformOperation(data, &BaseCloudSystem::PerformResolve, std::move(callback));
}

void BaseCloudSystem::FetchAllIds(ResponseDelegate callback) {
    // The completion releases this request by CLOUD_SPECIAL_FETCH_ALL_KEY, so the data made here
    // must carry that id, or a second listing would be refused.
    PerformOperation(CloudFileData::CreateFetchAllIds(), &BaseCloudSystem::PerformFetchAllIds,
                     std::move(callback));
}

void BaseCloudSystem::PerformOperation(const CloudFileData& data, Operation operation,
                                       ResponseDelegate callback) {
    // Without a Requests component nothing is tracked, and the operation still runs.
    Requests* requests = _cloudService->GetComponentData<Requests>();
    // The check is by id, not by kind: a Commit of "a" while a Fetch of "a" is pending gets
    // Failure.
    if (requests != nullptr && requests->HasRequest(data.Id)) {
        if (callback) callback(ResultCode::Failure, CloudResponseData(data.Id));
        return;
    }
    // Recorded before the call, since a back end that answers at once would otherwise remove the
    // id before it was added and leave it blocked.
    if (requests != nullptr) requests->Add(data);
    (this->*operation)(data, std::move(callback));
}

void BaseCloudSystem::RemoveRequest(const std::string& id) {
    if (id.empty()) return;
    if (Requests* requests = _cloudService->GetComponentData<Requests>()) requests->Remove(id);
}

void BaseCloudSystem::ForgetFirst(const CloudResponseData& data) {
    // Only the first file's id is released, so a back end must put the requested id first, in
    // failed responses too.
    if (const auto id = data.FirstFileDataId()) RemoveRequest(*id);
}

void BaseCloudSystem::OnInternalCommited(ResultCode code, const CloudResponseData& data,
                                         const ResponseDelegate& callback) {
    // Released whatever the code, so the callback can retry a failed commit straight away.
    ForgetFirst(data);
    if (callback) callback(code, data);
}

void BaseCloudSystem::OnInternalDeleted(ResultCode code, const CloudResponseData& data,
                                        const ResponseDelegate& callback) {
    ForgetFirst(data);
    if (callback) callback(code, data);
}

void BaseCloudSystem::OnInternalResolved(ResultCode code, const CloudResponseData& data,
                                         const ResponseDelegate& callback) {
    ForgetFirst(data);
    if (callback) callback(code, data);
}

void BaseCloudSystem::OnInternalFetched(ResultCode code, const CloudResponseData& data,
                                        const ResponseDelegate& callback) {
    // The id still counts as in flight while the callback runs, so a Commit or Delete of it from
    // there is refused as well.
    if (callback) callback(code, data);
    ForgetFirst(data);
}

void BaseCloudSystem::OnInternalFetchedAllIds(ResultCode code, const CloudResponseData& data,
                                              const ResponseDelegate& callback) {
    RemoveRequest(CloudConstant::CLOUD_SPECIAL_FETCH_ALL_KEY);
    if (callback) callback(code, data);
}

void BaseCloudSystem::OnInternalConflicted(ResultCode /*code*/, const CloudResponseData& data) {
    // No request is released here; the operation still has to end through its own completion.
    if (_conflictAction) _conflictAction(data);
}

std::string BaseCloudSystem::EditorTestConflictSaveSlotPath(const std::string& slotID) const {
    const PathData* paths = _cloudService->GetComponentData<PathData>();
    const CloudConfig* config = _cloudService->GetCloudConfig();
    // With no config the extension is empty but the dot stays, so "a" gives "a.".
    const std::string extension = config != nullptr ? config->SaveFileExtension : std::string();
    return engine::Path::Combine(paths != nullptr ? paths->EditorConflictFolderPath : std::string(),
                                 slotID + "." + extension);
}

bool BaseCloudSystem::EditorContainsConflictSaveSlots(const std::string& slotID) const {
    return CloudFileUtils::FileExist(EditorTestConflictSaveSlotPath(slotID));
}

}  // namespace TavikCommon::Cloud::Core
