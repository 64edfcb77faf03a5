/*
 * Works through batches of ids in order, one operation at a time. ConsumeQueueItem sends the
 * current id of the head batch through OnQueueOperation; its answer is checked by Accept, and
 * OnQueueOperationTerminated records the result and moves on. After the last id, FinishHeadBatch
 * reports and removes the batch. _requestIdsList and _callbackList run in parallel, so they must
 * grow and shrink together.
 */
#include "tavik-common/cloud-core/sync_base_queue.h"

#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/requests.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "tavik-common/cloud-core/sync_cloud_system.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::Sync {

using Core::ResultCode;

SyncBaseQueue::SyncBaseQueue(Core::CloudService& service)
    : _service(&service), _syncCloudSystem(service.GetSystem<SyncCloudSystem>()) {}

// Until this has found the back end, ConsumeQueueItem sends nothing.
void SyncBaseQueue::Initialise() {
    _baseCloudSystem = _service->GetSystem<Core::BaseCloudSystem>();
}

// _lastTicket is left alone, so operations begun after a reset do not reuse earlier numbers. The
// raised _resets tells a running FinishHeadBatch that its batch is gone.
void SyncBaseQueue::Reset() {
    _requestIdsList.clear();
    _callbackList.clear();
    _successIdsIndices.clear();
    _conflictsIdsIndices.clear();
    _innerListIndex = 0;
    _isExecuting = false;
    _sentId.clear();
    ++_resets;
}

bool SyncBaseQueue::ConsumeQueueItem() {
    if (_isExecuting || _requestIdsList.empty() || _baseCloudSystem == nullptr) return false;
    const std::vector<std::string>& batch = _requestIdsList.front();
    if (_innerListIndex >= static_cast<int>(batch.size())) return false;
    // A copy: a back end that answers inside the send finishes (and removes) the batch before it returns.
    const std::string id = batch[static_cast<std::size_t>(_innerListIndex)];
    // Another queue's operation on this id is out: wait for it rather than have the back end refuse.
    if (const Core::Requests* requests = _service->GetComponentData<Core::Requests>();
        requests != nullptr && requests->HasRequest(id))
        return false;
    // The id and the ticket are set before the send, because the answer may arrive inside it and
    // is checked against both.
    _sentId = id;
    const std::uint64_t ticket = BeginOperation();
    OnQueueOperation(id, ticket);
    return true;
}

std::uint64_t SyncBaseQueue::BeginOperation() {
    _isExecuting = true;
    _ticket = ++_lastTicket;
    return _ticket;
}

// Null and empty lists are answered at once and not queued. An empty batch at the head would block
// the queue, since ConsumeQueueItem finds no item in it and nothing would finish it.
void SyncBaseQueue::AddIds(const std::vector<std::string>* ids, Core::SyncResponse callback) {
    if (ids == nullptr) {
        if (callback) callback(ResultCode::Failure, {});
        return;
    }
    if (ids->empty()) {
        if (callback) callback(ResultCode::Success, *ids);
        return;
    }
    _requestIdsList.push_back(*ids);
    _callbackList.push_back(std::move(callback));
}

void SyncBaseQueue::AddId(const std::string& id, Core::SyncResponse callback) {
    AddIds(std::vector<std::string>{id}, std::move(callback));
}

// The ticket is checked first, because a late answer can name the very id that is out now. A
// refused answer leaves the queue's state untouched.
bool SyncBaseQueue::Accept(std::uint64_t ticket, const Core::CloudResponseData& data,
                           const char* operation) const {
    const std::string answered = data.FirstFileDataId().value_or("<no id>");
    if (!IsCurrent(ticket)) {
        D::Error(Name(), "dropped an answer to a", operation, "of", answered,
                 "that is no longer out (answered twice, or sent before a reset).");
        return false;
    }
    if (answered != _sentId) {
        D::Error(Name(), "dropped an answer to a", operation, "that names", answered, "while", _sentId,
                 "is out; the queue waits for its own answer.");
        return false;
    }
    return true;
}

void SyncBaseQueue::OnQueueOperationTerminated(ResultCode result) {
    _isExecuting = false;
    _sentId.clear();
    if (_requestIdsList.empty()) return;
    // For results Success, Failure and SuccessWithConflict in a batch of three, the success
    // indices become 0 and 2 and the conflict indices 2.
    if (Core::ResultCodeUtils::IsSuccess(result)) _successIdsIndices.push_back(_innerListIndex);
    if (result == ResultCode::SuccessWithConflict) _conflictsIdsIndices.push_back(_innerListIndex);
    _lastResult = result;
    ++_innerListIndex;
    if (_innerListIndex >= static_cast<int>(_requestIdsList.front().size())) FinishHeadBatch();
}

void SyncBaseQueue::FinishHeadBatch() {
    // Copies: the callbacks may queue new batches or reset the queue.
    const std::vector<std::string> batch = _requestIdsList.front();
    const Core::SyncResponse callback = _callbackList.front();
    std::vector<std::string> successIds;
    std::vector<std::string> conflictIds;
    for (const int index : _successIdsIndices) successIds.push_back(batch[static_cast<std::size_t>(index)]);
    for (const int index : _conflictsIdsIndices)
        conflictIds.push_back(batch[static_cast<std::size_t>(index)]);
    const std::uint64_t resets = _resets;

    if (callback) {
        // A batch of several counts as a success if at least one id succeeded, and lists only
        // those; a single id passes on its exact result code.
        if (batch.size() > 1)
            callback(successIds.empty() ? ResultCode::Failure : ResultCode::Success, successIds);
        else
            callback(_lastResult, successIds);
    }
    // Conflicts are announced after the batch callback, and the handler is fetched anew for each
    // id because a callback may replace it.
    if (_syncCloudSystem != nullptr)
        for (const std::string& id : conflictIds)
            if (const ConflictCallback onConflict = _syncCloudSystem->OnConflict()) onConflict(id);

    if (resets != _resets) return;  // the queue was emptied meanwhile
    // The batch stays at the head during the callbacks with its index at the end, so a
    // ConsumeQueueItem call from one of them sends nothing. Batches queued meanwhile went to the
    // back, so this removes the right one.
    _requestIdsList.pop_front();
    _callbackList.pop_front();
    _successIdsIndices.clear();
    _conflictsIdsIndices.clear();
    _innerListIndex = 0;
}

// The recorded path comes first and the generated one is the fallback; the result is empty if
// neither is available.
std::string SyncBaseQueue::LocalPathFor(const std::string& id) const {
    std::string path;
    if (const auto* local = _service->GetComponentData<LocalStorageData>())
        path = local->GetPath(id).value_or(std::string());
    if (path.empty())
        if (const auto* files = _service->GetSystem<SyncFileOperationSystem>())
            path = files->GenerateLocalStoragePathFromId(id);
    return path;
}

void SyncBaseQueue::EndUploadAnswer(std::uint64_t ticket, Core::ResultCode code,
                                    const Core::CloudResponseData& data, const char* operation) {
    if (!Accept(ticket, data, operation)) return;
    // The change tag is stored before the operation is ended, so callbacks run from there already
    // see it. Accept has matched the answered id to the sent one, which is why it is dereferenced
    // here; a missing tag is stored as an empty string.
    if (Core::ResultCodeUtils::IsSuccess(code))
        if (auto* preferences = _service->GetComponentData<Core::CloudPreferences>())
            preferences->SetChangeTag(*data.FirstFileDataId(), data.FirstFileDataChangeTag().value_or(""));
    OnQueueOperationTerminated(code);
}

}  // namespace TavikCommon::Cloud::Sync
