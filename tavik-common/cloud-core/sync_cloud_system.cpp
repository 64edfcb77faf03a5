/*
 * Does the local file work of saving, deleting and resolving first, then hands the cloud half to
 * one of four queues, which Execute steps once per call. A full synchronisation has two halves:
 * the download system lists the cloud and fetches ids, then the local ids it did not report are
 * uploaded. Conflicts reported by the back end arrive through a callback chained onto its own and
 * are cached with their tag for the ResolveWith methods. Initialise must come before any cloud
 * work, since the constructor finds only the file system. While requests are blocked, the cloud
 * half is skipped and counts as Success.
 */
#include "tavik-common/cloud-core/sync_cloud_system.h"

#include <algorithm>

#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "tavik-common/cloud-core/sync_delete_system.h"
#include "tavik-common/cloud-core/sync_download_system.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/cloud-core/sync_resolve_system.h"
#include "tavik-common/cloud-core/sync_upload_system.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::Sync {

using Core::ResultCode;

namespace {
constexpr const char* kCategory = "SyncCloudSystem";

// Puts the id in the list whatever the result, and accepts an empty callback, so callers can pass
// on what they were given unchecked.
void Tell(const Core::SyncResponse& callback, ResultCode result, const std::string& id) {
    if (callback) callback(result, {id});
}
}  // namespace

// The file system is looked up here and not again in Initialise, so it must already be registered;
// with a null pointer, Save, Load and the resolve methods fail.
SyncCloudSystem::SyncCloudSystem(Core::CloudService& service)
    : _service(&service), _fileStorageSystem(service.GetSystem<SyncFileOperationSystem>()) {}

void SyncCloudSystem::Initialise() {
    _baseCloudSystem = _service->GetSystem<Core::BaseCloudSystem>();
    _uploadSystem = _service->GetSystem<SyncUploadSystem>();
    _downloadSystem = _service->GetSystem<SyncDownloadSystem>();
    _deleteSystem = _service->GetSystem<SyncDeleteSystem>();
    _resolveSystem = _service->GetSystem<SyncResolveSystem>();
    _cloudConfig = _service->GetCloudConfig();
    _state = _service->GetComponentData<SyncCloudState>();
    // The look-ups above are renewed at every call, but the callback is joined once: wrapping it
    // again without a Reset would run OnConflicted twice for one conflict.
    if (_baseCloudSystem == nullptr || _attached) return;
    _previousConflictAction = _baseCloudSystem->conflictAction();
    // The lambda keeps its own copy of the earlier callback and runs it first. It also holds this
    // object, which must therefore stay alive until Reset takes the lambda out.
    _baseCloudSystem->conflictAction() =
        [this, previous = _previousConflictAction](const Core::CloudResponseData& data) {
            if (previous) previous(data);
            OnConflicted(data);
        };
    _attached = true;
}

void SyncCloudSystem::Reset() {
    if (!_attached) return;
    if (_baseCloudSystem != nullptr) _baseCloudSystem->conflictAction() = _previousConflictAction;
    _previousConflictAction = nullptr;
    _attached = false;
}

// Without a state component, as before Initialise, nothing counts as blocked.
bool SyncCloudSystem::IsOfflineOrBlocked() const {
    return _state != nullptr && _state->GetBlockedCloudRequests();
}

void SyncCloudSystem::Execute() {
    if (IsOfflineOrBlocked()) return;
    // The download queue is stepped through RequestExecute because its override also sends a
    // pending listing. It goes before the upload queue, so an upload queued by a fetch that is
    // answered within the call can leave in the same frame.
    if (_downloadSystem != nullptr) _downloadSystem->RequestExecute();
    if (_uploadSystem != nullptr) _uploadSystem->ConsumeQueueItem();
    if (_deleteSystem != nullptr) _deleteSystem->ConsumeQueueItem();
    if (_resolveSystem != nullptr) _resolveSystem->ConsumeQueueItem();
}

void SyncCloudSystem::SyncAll(Core::SyncResponse callback) {
    InternalDownloadAll(std::nullopt, std::move(callback));
}

void SyncCloudSystem::SyncWithIds(const std::vector<std::string>& ids, Core::SyncResponse callback) {
    InternalDownloadAll(ids, std::move(callback));
}

void SyncCloudSystem::InternalDownloadAll(const std::optional<std::vector<std::string>>& onlySelectedIds,
                                          Core::SyncResponse callback) {
    if (IsOfflineOrBlocked() || _downloadSystem == nullptr) {
        if (callback) callback(ResultCode::Success, {});
        return;
    }
    // Refused while one runs: a refused call must not change the selection the running one uploads by.
    if (_downloadSystem->IsRequestAllIds()) {
        if (callback) callback(ResultCode::Failure, {});
        return;
    }
    // No value selects every id, while an empty list selects none: the listing filter and the
    // later upload then both find no match.
    _localIdsToSync = onlySelectedIds;
    _downloadSystem->DownloadAll(
        onlySelectedIds,
        [this, callback = std::move(callback)](ResultCode result, const std::vector<std::string>& ids) {
            // The caller hears of the downloads before the uploads are queued. Those uploads carry
            // no callback, so their results do not reach it.
            if (callback) callback(result, ids);
            OnInternalDownloadAllFinished(result, ids);
        });
}

void SyncCloudSystem::OnInternalDownloadAllFinished(ResultCode result, const std::vector<std::string>& ids) {
    const std::optional<std::vector<std::string>>& selection = _localIdsToSync;
    // After a failed listing, an id's absence says nothing about the cloud, so nothing is
    // uploaded. After an empty but successful one, every selected local id is.
    if (result != ResultCode::Success || _uploadSystem == nullptr) return;
    std::vector<std::string> upload;
    for (const std::string& id : GetIds()) {
        // With local ids a, b and c, a selection of a and b, and a download that reported a, only
        // b is uploaded: c was not selected and a has just been fetched.
        if (selection && std::find(selection->begin(), selection->end(), id) == selection->end()) continue;
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        upload.push_back(id);
    }
    // Requests may have become blocked while the downloads ran, so this is asked again. The list
    // is not kept; the next synchronisation works it out afresh.
    if (!upload.empty() && !IsOfflineOrBlocked()) _uploadSystem->UploadIds(upload, nullptr);
}

bool SyncCloudSystem::Save(const std::string& id, CloudMetadata& metadata, const Bytes& data,
                           Core::SyncResponse commitCallback, bool saveLocallyOnly) {
    // The return value speaks only of this local write. After true, the callback can still bring a
    // failure from the cloud half.
    if (_fileStorageSystem == nullptr ||
        !Core::ResultCodeUtils::IsSuccess(_fileStorageSystem->Save(id, metadata, data))) {
        Tell(commitCallback, ResultCode::Failure, id);
        return false;
    }
    if (saveLocallyOnly || IsOfflineOrBlocked() || _uploadSystem == nullptr) {
        Tell(commitCallback, ResultCode::Success, id);
        return true;
    }
    // A missing configuration counts as safe commit being off, and without a download queue there
    // is no way to compare, so the id goes straight to the upload queue.
    if (_cloudConfig == nullptr || !_cloudConfig->useSafeCommit() || _downloadSystem == nullptr) {
        _uploadSystem->UploadId(id, std::move(commitCallback));
        return true;
    }
    // Safe commit: the cloud's copy is compared first, and a conflict is reported instead of overwritten.
    _downloadSystem->AddId(id, [this, id, commitCallback = std::move(commitCallback)](
                                   ResultCode result, const std::vector<std::string>&) {
        // A cloud without the file has nothing to overwrite, so a first save goes on to the upload
        // just as after Success. SuccessWithConflict takes the other branch: the upload is held
        // back and the caller is told that code.
        if (result == ResultCode::Success || result == ResultCode::FailureItemNotInCloud)
            _uploadSystem->UploadId(id, commitCallback);
        else
            Tell(commitCallback, result, id);
    });
    return true;
}

bool SyncCloudSystem::Load(const std::string& id, Metadata& metadata, Bytes& data) {
    return _fileStorageSystem != nullptr &&
           Core::ResultCodeUtils::IsSuccess(_fileStorageSystem->Load(id, metadata, data));
}

bool SyncCloudSystem::Load(const std::string& id, Metadata& metadata) {
    return _fileStorageSystem != nullptr &&
           Core::ResultCodeUtils::IsSuccess(_fileStorageSystem->Load(id, metadata));
}

void SyncCloudSystem::Delete(const std::string& id, Core::SyncResponse callback) {
    // The result of the local deletion is not looked at; the callback tells how the cloud deletion
    // ended, or Success when that is skipped.
    if (_fileStorageSystem != nullptr) _fileStorageSystem->Delete(id);
    if (!IsOfflineOrBlocked() && _deleteSystem != nullptr)
        _deleteSystem->DeleteId(id, std::move(callback));
    else
        Tell(callback, ResultCode::Success, id);
}

bool SyncCloudSystem::GetConflict(const std::string& id, Metadata& localMetadata, Bytes& localData,
                                  Metadata& cloudMetadata, Bytes& cloudData) {
    return _fileStorageSystem != nullptr &&
           _fileStorageSystem->GetConflict(id, localMetadata, localData, cloudMetadata, cloudData);
}

bool SyncCloudSystem::HasConflict(const std::string& id) {
    return _fileStorageSystem != nullptr && _fileStorageSystem->HasConflict(id);
}

void SyncCloudSystem::ResolveWithLocal(const std::string& id, Core::SyncResponse resolveCallback) {
    if (_fileStorageSystem == nullptr) return Tell(resolveCallback, ResultCode::Failure, id);
    // Read before the resolution touches the file records, because it picks the queue below: a
    // conflict reported by the back end is flagged and goes to the resolve queue, while one found
    // by a fetch is not and needs only an upload.
    const bool flagged = _fileStorageSystem->HasConflictedFlag(id);
    _fileStorageSystem->ResolveLocal(id);
    if (IsOfflineOrBlocked()) return Tell(resolveCallback, ResultCode::Success, id);
    if (flagged)
        _resolveSystem->ResolveId(id, std::move(resolveCallback));
    else
        _uploadSystem->UploadId(id, std::move(resolveCallback));
}

void SyncCloudSystem::ResolveWithCloud(const std::string& id, Core::SyncResponse resolveCallback) {
    if (_fileStorageSystem == nullptr) return Tell(resolveCallback, ResultCode::Failure, id);
    const bool flagged = _fileStorageSystem->HasConflictedFlag(id);
    const auto* cache = _service->GetComponentData<LocalCacheData>();
    // The tag cached with the cloud's copy becomes the id's own as that copy is taken. With 5
    // stored and 7 in the cloud, leaving 5 would make the next fetch suspect a conflict again.
    if (const auto tag = cache != nullptr ? cache->GetRecordTag(id) : std::nullopt)
        if (auto* preferences = _service->GetComponentData<Core::CloudPreferences>())
            preferences->SetChangeTag(id, *tag);
    _fileStorageSystem->ResolveWithCloud(id);
    // The device now takes what the cloud holds, so there is nothing to upload; only a flagged
    // conflict still has to be settled with the back end.
    if (flagged && !IsOfflineOrBlocked())
        _resolveSystem->ResolveId(id, std::move(resolveCallback));
    else
        Tell(resolveCallback, ResultCode::Success, id);
}

void SyncCloudSystem::ResolveWithMerge(const std::string& id, CloudMetadata& localMetadata,
                                       const Bytes& localData, Core::SyncResponse resolveCallback) {
    if (_fileStorageSystem == nullptr) return Tell(resolveCallback, ResultCode::Failure, id);
    const bool flagged = _fileStorageSystem->HasConflictedFlag(id);
    // A merge that was not stored ends here, so neither queue is given an id whose local file
    // lacks the merged data.
    if (!_fileStorageSystem->ResolveMerge(id, localMetadata, localData))
        return Tell(resolveCallback, ResultCode::Failure, id);
    if (IsOfflineOrBlocked()) return Tell(resolveCallback, ResultCode::Success, id);
    if (flagged)
        _resolveSystem->ResolveId(id, std::move(resolveCallback));
    else
        _uploadSystem->UploadId(id, std::move(resolveCallback));
}

std::vector<std::string> SyncCloudSystem::GetIds() {
    const auto* local = _service->GetComponentData<LocalStorageData>();
    if (local == nullptr) return {};
    std::vector<std::string> ids = local->GetIds();
    // Sorting makes the order independent of the storage's own; the uploads after a
    // synchronisation follow it.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::string> SyncCloudSystem::GetConflictIds() {
    std::vector<std::string> ids = GetIds();
    // Filtering the local ids keeps them sorted, and leaves out a conflict whose id has no local
    // record.
    std::erase_if(ids, [this](const std::string& id) { return !HasConflict(id); });
    return ids;
}

void SyncCloudSystem::OnConflicted(const Core::CloudResponseData& responseData) {
    const std::string id = responseData.FirstFileDataId().value_or(std::string());
    if (id.empty() || _fileStorageSystem == nullptr) {
        D::Error(kCategory, "The back end reported a conflict without a save-file id; it was ignored.");
        return;
    }
    const std::string path = responseData.FirstFileDataPath().value_or(std::string());
    // Without the cloud's copy there is nothing to show the player or to resolve with.
    if (path.empty() || !Core::CloudFileUtils::FileExist(path)) {
        D::Error(kCategory, "The back end reported a conflict of", id,
                 "without a readable copy of the cloud's file",
                 "(" + (path.empty() ? std::string("no path") : path) + "); it was ignored.");
        return;
    }
    // The flag set here is what later sends the resolution to the resolve queue; the fetch rule
    // passes false instead.
    _fileStorageSystem->CopyAndAddFileToCache(id, path, true);
    // The tag stays with the cached copy, because the id's stored tag must go on describing the
    // local file until ResolveWithCloud takes the other one.
    if (auto* cache = _service->GetComponentData<LocalCacheData>())
        cache->SetRecordTag(id, responseData.FirstFileDataChangeTag().value_or(std::string()));
    // Called through a copy, so the handler may replace itself with SetOnConflict while it runs.
    // The cached file and its tag are in place by now, so it may also resolve the conflict at
    // once.
    if (const ConflictCallback onConflict = _onConflict) onConflict(id);
}

}  // namespace TavikCommon::Cloud::Sync
