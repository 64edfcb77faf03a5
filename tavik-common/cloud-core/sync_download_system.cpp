/*
 * Fetches queued ids and settles what each copy means for the device. DownloadAll only marks a
 * listing as pending; RequestExecute sends it when no id can go out and nothing is running, and
 * OnFetchAllIds turns the answer into a batch on the same queue. Listing and ids share the base
 * queue's ticket and executing mark, so they never overlap. OnFetchedId then compares change tags
 * and time stamps, and its result ends the id.
 */
#include "tavik-common/cloud-core/sync_download_system.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "tavik-common/cloud-core/base_cloud_system.h"
#include "tavik-common/cloud-core/cloud_config.h"
#include "tavik-common/cloud-core/cloud_constant.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_preferences.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/result_code_utils.h"
#include "tavik-common/cloud-core/sync_file_operation_system.h"
#include "tavik-common/cloud-core/sync_file_reader.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::Sync {

using Core::CloudConstant;
using Core::ResultCode;

// As this device's id, this value switches off the device comparison in OnFetchedId.
constexpr const char* kNotADevice = "n/a";

void SyncDownloadSystem::Initialise() {
    SyncBaseQueue::Initialise();
    _storageFileSystem = _service->GetSystem<SyncFileOperationSystem>();
    _cloudConfig = _service->GetCloudConfig();
}

void SyncDownloadSystem::RequestExecute() {
    // Queued ids go before the listing. ConsumeQueueItem also gives false while an operation is
    // out, so IsExecuting is asked separately; otherwise the listing would start on top of a
    // running fetch.
    if (ConsumeQueueItem() || !_isRequestAllIds || IsExecuting() || _baseCloudSystem == nullptr) return;
    const std::uint64_t ticket = BeginOperation();
    // Set before the call, since a back end may answer within it and OnFetchAllIds drops an answer
    // when no listing is marked as out.
    _listingOut = true;
    _baseCloudSystem->FetchAllIds([this, ticket](ResultCode code, const Core::CloudResponseData& data) {
        OnFetchAllIds(ticket, code, data);
    });
}

void SyncDownloadSystem::DownloadAll(const std::optional<std::vector<std::string>>& onlySelectedIds,
                                     Core::SyncResponse callback) {
    if (_isRequestAllIds) {
        if (callback) callback(ResultCode::Failure, {});
        return;
    }
    _isRequestAllIds = true;
    _selectedIds = onlySelectedIds;
    _downloadAddCallbackStash = std::move(callback);
}

void SyncDownloadSystem::OnFetchAllIds(std::uint64_t ticket, ResultCode result,
                                       const Core::CloudResponseData& data) {
    if (!_listingOut || !IsCurrent(ticket)) {
        D::Error(Name(),
                 "dropped an answer to a listing fetch that is no longer out (answered twice, or sent",
                 "before a reset).");
        return;
    }
    // All state is cleared, and the callback and selection are moved out, before anything is
    // called. A completion can therefore start another DownloadAll without being refused or having
    // its new callback wiped.
    EndOperation();
    _listingOut = false;
    _isRequestAllIds = false;
    const Core::SyncResponse completion = std::exchange(_downloadAddCallbackStash, {});
    const std::optional<std::vector<std::string>> selection = std::exchange(_selectedIds, std::nullopt);
    // Only Success counts here: a listing answered with a conflict is not a listing.
    if (result != ResultCode::Success) {
        if (completion) completion(ResultCode::Failure, {});
        return;
    }
    // Selected ids that the cloud does not list are not fetched: a selection of a and b against a
    // listing of b and c leaves only b.
    std::vector<std::string> ids;
    for (const Core::CloudFileData& file : data.Filedata())
        if (!selection || std::find(selection->begin(), selection->end(), file.Id) != selection->end())
            ids.push_back(file.Id);
    // Having nothing to fetch is a Success, which lets the synchronisation go on to upload the
    // local ids.
    if (ids.empty()) {
        if (completion) completion(ResultCode::Success, ids);
    } else if (ids.size() == 1) {
        // Any code that IsSuccess accepts is passed on as plain Success, because the upload half
        // runs on nothing else. The id is named with it, so that half does not upload the file
        // just fetched.
        AddId(ids.front(), [completion, id = ids.front()](ResultCode code, const std::vector<std::string>&) {
            if (!completion) return;
            if (Core::ResultCodeUtils::IsSuccess(code))
                completion(ResultCode::Success, {id});
            else
                completion(ResultCode::Failure, {});
        });
    } else {
        AddIds(ids, completion);
    }
}

void SyncDownloadSystem::OnQueueOperation(const std::string& id, std::uint64_t ticket) {
    _baseCloudSystem->Fetch(Core::CloudFileData(id),
                            [this, ticket](ResultCode code, const Core::CloudResponseData& data) {
                                // Checked before OnFetchedId, which changes files and tags: a
                                // dropped answer must leave no trace in them.
                                if (!Accept(ticket, data, "fetch")) return;
                                OnQueueOperationTerminated(OnFetchedId(code, data));
                            });
}

ResultCode SyncDownloadSystem::OnFetchedId(ResultCode result, const Core::CloudResponseData& data) {
    if (result != ResultCode::Success) return result;
    const std::string id = data.FirstFileDataId().value_or(std::string());
    const std::string path = data.FirstFileDataPath().value_or(std::string());
    const std::string tag = data.FirstFileDataChangeTag().value_or(std::string());
    if (path.empty() || !Core::CloudFileUtils::FileExist(path))
        return ResultCode::FailureServerReturnNoBinary;
    // No save file is empty (the metadata length alone takes two bytes): an empty blob is what a store
    // gives back for a name it does not hold, so the cloud has no copy and the device's stays as it is.
    // The empty raw copy goes too, so that nothing reads it later as the cloud's copy.
    std::error_code sizeError;
    // A size that cannot be read does not count as empty. In a safe commit, the result given here
    // lets the upload go ahead.
    if (std::filesystem::file_size(path, sizeError) == 0 && !sizeError) {
        Core::CloudFileUtils::FileDelete(path);
        return ResultCode::FailureItemNotInCloud;
    }

    auto* local = _service->GetComponentData<LocalStorageData>();
    auto* cache = _service->GetComponentData<LocalCacheData>();
    auto* preferences = _service->GetComponentData<Core::CloudPreferences>();
    // Checked before any file or tag is changed, so a failure here leaves the device's records as
    // they were.
    if (local == nullptr || cache == nullptr || preferences == nullptr || _storageFileSystem == nullptr)
        return ResultCode::Failure;

    if (!local->ContainsId(id)) {
        // A cloud copy that does not read never becomes the device's save file.
        if (!SyncFileOperationSystem::IsValidFile(path)) {
            D::Error(Name(), "the cloud's copy of", id,
                     "does not read; nothing was placed in local storage.");
            return ResultCode::Failure;
        }
        _storageFileSystem->CopyAndAddFileToLocalStorage(id, path);
        // A copy that did not land must not be confirmed by a tag: the next synchronisation fetches it again.
        if (!SyncFileOperationSystem::IsValidFile(local->GetPath(id).value_or(std::string()))) {
            D::Error(Name(), "could not place the cloud's copy of", id, "in local storage; it stays absent.");
            // With the record gone, ContainsId is false again and the next fetch takes this same
            // branch instead of comparing against a file that is not there.
            local->RemoveId(id);
            return ResultCode::Failure;
        }
        preferences->SetChangeTag(id, tag);
        return ResultCode::Success;
    }

    std::shared_ptr<CloudMetadata> fetched;
    // For an id the device already has, an unreadable cloud copy ends as Failure, with the local
    // file and its tag untouched.
    if (!SyncFileReader::ReadFileMetadata(path, fetched)) return ResultCode::Failure;

    bool mayDiffer = false;
    // This only raises a suspicion. A stored 5 against a fetched 7 does so, and so can equal tags
    // when the device check is on and the copy names another device.
    if (const auto stored = preferences->GetChangeTag(id); stored.has_value()) {
        if (*stored != tag) {
            mayDiffer = true;
        } else if (_cloudConfig != nullptr && _cloudConfig->checkDeviceUniqueId() &&
                   fetched->ContainsKey(CloudConstant::DEVICE_UNIQUE_ID_KEY)) {
            const std::string thisDevice = CloudMetadata::ThisDeviceId();
            mayDiffer = thisDevice != kNotADevice &&
                        fetched->GetString(CloudConstant::DEVICE_UNIQUE_ID_KEY, "") != thisDevice;
        }
    }

    bool conflict = false;
    if (mayDiffer) {
        std::shared_ptr<CloudMetadata> own;
        // Time stamps decide: tags 5 and 7 with equal stamps are no conflict, with different
        // stamps they are. A local file that does not read cannot be compared and counts as a
        // conflict; testing that first also keeps own from being used unset.
        conflict = !SyncFileReader::ReadFileMetadata(local->GetPath(id).value_or(std::string()), own) ||
                   own->GetString(CloudConstant::TIME_STAMP_KEY, "") !=
                       fetched->GetString(CloudConstant::TIME_STAMP_KEY, "");
    }
    if (conflict) {
        // Not flagged, since the back end did not report it: keeping the local file later means a
        // plain upload. The local file and the stored tag stay as they are.
        _storageFileSystem->CopyAndAddFileToCache(id, path, false);
        // The copy's own tag: it becomes the id's tag only if the player takes the cloud's copy.
        cache->SetRecordTag(id, tag);
        return ResultCode::SuccessWithConflict;
    }
    // The local file is kept as it is and only the tag moves, so the next fetch compares against
    // the cloud's present one.
    preferences->SetChangeTag(id, tag);
    return ResultCode::Success;
}

}  // namespace TavikCommon::Cloud::Sync
