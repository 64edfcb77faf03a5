/*
 * Plays the back end on the local disk: the cloud copy of a save file lies in the account's
 * folder, named by its id and an extension. A Perform call only queues an operation; Execute ages
 * the queue once per frame and, when a random delay has passed, Run hands the operation to its On
 * handler. The handlers work on the files and answer through the OnInternal completions, some
 * after drawing a random failure or conflict. A simulated conflict first completes the request as
 * Failure and then reports the conflicting copy.
 */
#include "tavik-common/cloud-core/editor_base_cloud_system.h"

#include "engine/core/time.h"
#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "engine/math/clock.h"
#include "tavik-common/cloud-core/cloud_constant.h"
#include "tavik-common/cloud-core/cloud_file_system.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_metadata.h"
#include "tavik-common/cloud-core/cloud_service.h"
#include "tavik-common/cloud-core/editor_config.h"
#include "tavik-common/cloud-core/sync_file_writer.h"
#include "tavik-common/cloud-core/sync_records.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::DummyEditor {
namespace {

using Core::CloudResponseData;
using Core::ResultCode;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kCategory = "EditorCloudSystem";

// Ids reach file names here; one that is not a bare name (it may come from a listing) reaches no file.
bool IsBareName(const std::string& id) {
    // The length 3 keeps the NUL in the searched set; without it the set would end at the
    // backslash. "../a" is refused for its slash, "a..b" passes.
    return !id.empty() && id != "." && id != ".." &&
           id.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

EditorBaseCloudSystem::EditorBaseCloudSystem(Core::CloudService& service) : BaseCloudSystem(service) {
    // Reused every frame: an idle frame allocates nothing.
    operationToRemove.reserve(8);
}

EditorConfig* EditorBaseCloudSystem::Config() const {
    return dynamic_cast<EditorConfig*>(_cloudService->GetComponentData<Core::BaseCloudConfig>());
}

void EditorBaseCloudSystem::SetFailProbabilty(float fail) {
    // The draws read the configuration first, so the value must go there when there is one. A
    // value set earlier on the system is not carried over.
    if (EditorConfig* config = Config())
        config->failProbability = fail;
    else
        _failProbability = fail;
}

void EditorBaseCloudSystem::SetConflictProbabilty(float conflict) {
    if (EditorConfig* config = Config())
        config->conflictProbability = conflict;
    else
        _conflictProbability = conflict;
}

bool EditorBaseCloudSystem::HasFailedRandomly() {
    const EditorConfig* config = Config();
    return _random.NextDouble() < (config != nullptr ? config->failProbability : _failProbability);
}

bool EditorBaseCloudSystem::HasConflictRandomly() {
    const EditorConfig* config = Config();
    // Commit and fetch come here only when the failure draw has passed: with both at 0.5 and even
    // draws, half fail, a quarter conflict and a quarter go through.
    return _random.NextDouble() < (config != nullptr ? config->conflictProbability : _conflictProbability);
}

// The id must have passed IsBareName, as the callers here check; otherwise a separator in it could
// lead out of the folder.
std::string EditorBaseCloudSystem::CloudCopyPath(const std::string& id) const {
    return engine::Path::Combine(_cloudService->GetPersistentDataPath(), id + CLOUD_COPY_EXTENSION);
}

std::string EditorBaseCloudSystem::ConflictCopyPath(const std::string& id) const {
    return engine::Path::Combine(_cloudService->GetPersistentDataPath(), id + CONFLICT_COPY_EXTENSION);
}

std::string EditorBaseCloudSystem::GenerateServerTokenFromFile(const std::string& filePath) {
    // The write time serves as change tag, so it follows the last write to the copy. A file
    // without a readable time gives an empty tag.
    const std::optional<std::int64_t> ticks = engine::File::GetLastWriteTimeUtc(filePath);
    return ticks ? engine::Clock::FormatTicks(*ticks, Core::CloudConstant::CLOUD_RECORDTAG_TIME_STAMP_FORMAT)
                 : std::string();
}

void EditorBaseCloudSystem::Add(const Core::CloudFileData& data, CloudOperationType type,
                                Core::ResponseDelegate callback) {
    // One pending operation per id: a second request reuses the entry, so the fields are all set
    // again, the older callback is dropped and the wait starts over.
    CloudOperation& operation = _fakeOperations[data.Id];
    operation.currentTime = 0.0f;
    operation.targetTime = engine::Random::Range(_minTime, _maxTime);
    operation.data = data;
    operation.operation = type;
    operation.callback = std::move(callback);
}

void EditorBaseCloudSystem::PerformCommit(const Core::CloudFileData& data, Core::ResponseDelegate callback) {
    Add(data, CloudOperationType::Commit, std::move(callback));
}
void EditorBaseCloudSystem::PerformFetch(const Core::CloudFileData& data, Core::ResponseDelegate callback) {
    Add(data, CloudOperationType::Fetch, std::move(callback));
}
void EditorBaseCloudSystem::PerformDelete(const Core::CloudFileData& data, Core::ResponseDelegate callback) {
    Add(data, CloudOperationType::Delete, std::move(callback));
}
void EditorBaseCloudSystem::PerformResolve(const Core::CloudFileData& data, Core::ResponseDelegate callback) {
    Add(data, CloudOperationType::Resolve, std::move(callback));
}
void EditorBaseCloudSystem::PerformFetchAllIds(const Core::CloudFileData& data,
                                               Core::ResponseDelegate callback) {
    Add(data, CloudOperationType::FetchAll, std::move(callback));
}

void EditorBaseCloudSystem::Execute() {
    operationToRemove.clear();
    if (_fakeOperations.empty()) return;
    const float step = engine::Time::deltaTime();
    for (auto& [id, operation] : _fakeOperations) {
        operation.currentTime += step;
        // Only noted here: a handler may add to or clear the map, which would break this loop.
        // With a target of 0.5 and steps of 0.2 the operation is due in the third frame, at 0.6.
        if (operation.targetTime <= operation.currentTime) operationToRemove.push_back(id);
    }
    // Each finished operation leaves the pending map before its handler runs, so that a request the
    // callback makes for the same id is a new pending operation and is not removed with the old one. The
    // request table is cleared by the completions themselves. A handler may reset this system (an account
    // switch): an id gone from the map is skipped.
    for (const std::string& id : operationToRemove) {
        // The node owns the operation from here, so the reference given to Run stays valid
        // whatever the handler does to the map.
        auto node = _fakeOperations.extract(id);
        if (node.empty()) continue;
        Run(node.mapped());
    }
}

void EditorBaseCloudSystem::Run(CloudOperation& operation) {
    switch (operation.operation) {
        case CloudOperationType::Commit:
            return OnCommit(operation.data, operation.callback);
        case CloudOperationType::Fetch:
            return OnFetch(operation.data, operation.callback);
        case CloudOperationType::Delete:
            return OnDelete(operation.data, operation.callback);
        case CloudOperationType::Resolve:
            return OnResolve(operation.data, operation.callback);
        case CloudOperationType::FetchAll:
            return OnFetchAll(operation.data, operation.callback);
    }
}

std::string EditorBaseCloudSystem::Upload(const Core::CloudFileData& data) {
    if (!IsBareName(data.Id)) {
        D::Error(kCategory, "Refused to upload the save-file id",
                 "\"" + data.Id + "\":", "it is not a bare name.");
        return {};
    }
    Bytes bytes;
    const std::string path = CloudCopyPath(data.Id);
    // The whole source is read before the write starts, so an unreadable source leaves the earlier
    // cloud copy untouched.
    if (!Core::CloudFileUtils::FileReadBytes(data.Filepath, bytes) ||
        !Core::CloudFileUtils::FileWriteBytes(path, bytes))
        return {};
    return path;
}

void EditorBaseCloudSystem::OnCommit(const Core::CloudFileData& data,
                                     const Core::ResponseDelegate& callback) {
    // Drawn before the upload, so a simulated failure leaves the cloud copy as it was.
    if (HasFailedRandomly())
        return OnInternalCommited(ResultCode::Failure, CloudResponseData(data.Id), callback);
    if (HasConflictRandomly()) {
        // SimulateConflict answers the request itself, hence the return: going on would complete
        // it twice.
        SimulateConflict(data, &EditorBaseCloudSystem::OnInternalCommited, callback);
        return;
    }
    const std::string path = Upload(data);
    if (path.empty()) return OnInternalCommited(ResultCode::Failure, CloudResponseData(data.Id), callback);
    OnInternalCommited(ResultCode::Success,
                       CloudResponseData(data.Id, path, GenerateServerTokenFromFile(path)), callback);
}

void EditorBaseCloudSystem::OnResolve(const Core::CloudFileData& data,
                                      const Core::ResponseDelegate& callback) {
    // No failure or conflict is drawn here, so a resolve fails only when the upload does and
    // cannot raise the next conflict.
    const std::string path = Upload(data);
    if (path.empty()) return OnInternalResolved(ResultCode::Failure, CloudResponseData(data.Id), callback);
    OnInternalResolved(ResultCode::Success,
                       CloudResponseData(data.Id, path, GenerateServerTokenFromFile(path)), callback);
}

void EditorBaseCloudSystem::OnFetch(const Core::CloudFileData& data, const Core::ResponseDelegate& callback) {
    if (HasFailedRandomly())
        return OnInternalFetched(ResultCode::Failure, CloudResponseData(data.Id), callback);
    if (HasConflictRandomly()) {
        SimulateConflict(data, &EditorBaseCloudSystem::OnInternalFetched, callback);
        return;
    }
    // An id that is no bare name gives no path and is answered like a file the cloud does not
    // have.
    const std::string path = IsBareName(data.Id) ? CloudCopyPath(data.Id) : std::string();
    Bytes bytes;
    if (path.empty() || !Core::CloudFileUtils::FileReadBytes(path, bytes))
        return OnInternalFetched(ResultCode::FailureItemNotInCloud, CloudResponseData(data.Id), callback);
    // The raw copy must be in the cache before the success is told, so that a listener can read it
    // there. Failure, not FailureItemNotInCloud: the cloud did have the file.
    if (!WriteRawCopy(data.Id, bytes))
        return OnInternalFetched(ResultCode::Failure, CloudResponseData(data.Id), callback);
    OnInternalFetched(ResultCode::Success,
                      CloudResponseData(data.Id, path, GenerateServerTokenFromFile(path)), callback);
}

void EditorBaseCloudSystem::OnDelete(const Core::CloudFileData& data,
                                     const Core::ResponseDelegate& callback) {
    if (HasFailedRandomly())
        return OnInternalDeleted(ResultCode::Failure, CloudResponseData(data.Id), callback);
    // Deleting a copy that is not there counts as Failure.
    const bool deleted = IsBareName(data.Id) && Core::CloudFileUtils::FileExist(CloudCopyPath(data.Id)) &&
                         Core::CloudFileUtils::FileDelete(CloudCopyPath(data.Id));
    OnInternalDeleted(deleted ? ResultCode::Success : ResultCode::Failure, CloudResponseData(data.Id),
                      callback);
}

void EditorBaseCloudSystem::OnFetchAll(const Core::CloudFileData& data,
                                       const Core::ResponseDelegate& callback) {
    if (HasFailedRandomly())
        return OnInternalFetchedAllIds(ResultCode::Failure, CloudResponseData(data.Id), callback);
    CloudResponseData all;
    const std::string suffix = CLOUD_COPY_EXTENSION;
    for (const std::string& path :
         engine::File::ListFiles(_cloudService->GetPersistentDataPath(), "*" + suffix)) {
        const std::string name = engine::Path::GetFileName(path);
        // A name made of the suffix alone has no id. With a suffix of 6 characters, a name of 11
        // gives the first 5 as the id.
        if (name.size() <= suffix.size()) continue;
        all.AddFileMetaData(name.substr(0, name.size() - suffix.size()), path,
                            GenerateServerTokenFromFile(path));
    }
    // One conflict draw per listed file. However many conflicts there are, the listing completes once.
    std::vector<Core::CloudFileData> conflicted;
    for (const Core::CloudFileData& entry : all.Filedata())
        if (HasConflictRandomly()) conflicted.push_back(entry);
    if (conflicted.empty()) return OnInternalFetchedAllIds(ResultCode::Success, all, callback);
    OnInternalFetchedAllIds(ResultCode::Failure, CloudResponseData(data.Id), callback);
    // Only the id is passed on: the entry's path names the cloud copy, and an empty path makes
    // SimulateConflict start from the local file, unless a generator is set. The completion is
    // null because the listing is already answered.
    for (const Core::CloudFileData& entry : conflicted)
        SimulateConflict(Core::CloudFileData(entry.Id), nullptr, nullptr);
}

bool EditorBaseCloudSystem::WriteRawCopy(const std::string& id, const Bytes& bytes) {
    Core::CloudFileSystem* files = _cloudService->GetSystem<Core::CloudFileSystem>();
    std::string path;
    if (files != nullptr && files->WriteDataToTempCachePath(id, bytes, path)) return true;
    D::Error(kCategory, "Could not leave the cloud's copy of", id, "in the cache folder", path);
    return false;
}

bool EditorBaseCloudSystem::SimulateConflict(const Core::CloudFileData& data, Completion completion,
                                             const Core::ResponseDelegate& callback) {
    // Answered first, so the request ends as Failure even when no conflicting copy can be made
    // below.
    if (completion != nullptr) (this->*completion)(ResultCode::Failure, CloudResponseData(data.Id), callback);
    if (!IsBareName(data.Id)) return false;

    const std::string copy = ConflictCopyPath(data.Id);
    bool written = false;
    if (_dataGenerator) {
        auto metadata = Sync::CloudMetadata::Create("");
        written = Sync::SyncFileWriter::WriteFile(copy, *metadata, _dataGenerator());
    } else {
        std::string source = data.Filepath;
        // The listing's conflicts come without a path, so the local storage record is asked for
        // it; an unknown id leaves the source empty and nothing is written.
        if (source.empty()) {
            const auto* local = _cloudService->GetComponentData<Sync::LocalStorageData>();
            source = local != nullptr ? local->GetPath(data.Id).value_or(std::string()) : std::string();
        }
        written = !source.empty() && Core::CloudFileUtils::FileExist(source) &&
                  Core::CloudFileUtils::FileCopy(source, copy, true);
    }
    Bytes bytes;
    // Read back from the copy, so the cache gets the same bytes as the file named in the report.
    if (!written || !Core::CloudFileUtils::FileReadBytes(copy, bytes)) {
        // Nothing to show the player or resolve with: no conflict to report.
        D::Warn(kCategory, "No conflicting copy of", data.Id, "could be made; no conflict is reported.");
        return false;
    }
    if (!WriteRawCopy(data.Id, bytes)) return false;
    // Reported last, when both the copy and the raw bytes are in place for the listener.
    OnInternalConflicted(ResultCode::SuccessWithConflict,
                         CloudResponseData(data.Id, copy, GenerateServerTokenFromFile(copy)));
    return true;
}

}  // namespace TavikCommon::Cloud::DummyEditor
