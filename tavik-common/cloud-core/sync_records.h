#pragma once
// The sync systems' records: whether cloud requests may go out, and the two maps of save files (the local
// saves of the account folder and the cloud copies of the cache folder) that SyncFileOperationSystem keeps.

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tavik-common/cloud-core/container_interfaces.h"

namespace TavikCommon::Cloud::Sync {

/// Whether cloud requests may go out.
class SyncCloudState : public Core::IComponentData {
  public:
    explicit SyncCloudState(bool blocked = false) : _blockedCloudRequests(blocked) {}
    void SetBlockedCloudRequests(bool value) { _blockedCloudRequests = value; }
    void SetForceOffline(bool value) { _forceOffline = value; }
    /// True when either flag is set.
    bool GetBlockedCloudRequests() const { return _blockedCloudRequests || _forceOffline; }
    /// Clears the blocked flag only.
    void Reset() override { _blockedCloudRequests = false; }

  private:
    bool _blockedCloudRequests = false;
    bool _forceOffline = false;
};

/// Save-file id to file path.
class FileStorageData : public Core::IComponentData {
  public:
    /// Adds or replaces.
    void AddFile(const std::string& id, const std::string& path) { _fileStorage[id] = path; }
    /// In no defined order.
    std::vector<std::string> GetIds() const {
        std::vector<std::string> ids;
        ids.reserve(_fileStorage.size());
        for (const auto& [id, path] : _fileStorage) ids.push_back(id);
        return ids;
    }
    bool ContainsId(const std::string& id) const { return _fileStorage.contains(id); }
    std::optional<std::string> GetPath(const std::string& id) const {
        const auto found = _fileStorage.find(id);
        if (found == _fileStorage.end()) return std::nullopt;
        return found->second;
    }
    void Reset() override { Clear(); }
    virtual void Clear() { _fileStorage.clear(); }
    virtual void RemoveId(const std::string& id) { _fileStorage.erase(id); }

  protected:
    std::unordered_map<std::string, std::string> _fileStorage;
};

/// The local save files of the account folder.
class LocalStorageData : public FileStorageData {};

/// The cloud copies in the cache folder, with the ids whose conflict the cloud reported and the cloud's
/// version token of each copy.
class LocalCacheData : public FileStorageData {
  public:
    void AddConflictedFlag(const std::string& id) { _conflictIds.insert(id); }
    void RemoveConflictedFlag(const std::string& id) { _conflictIds.erase(id); }
    bool HasConflictedFlag(const std::string& id) const { return _conflictIds.contains(id); }
    void SetRecordTag(const std::string& id, const std::string& recordTag) {
        _conflictedRecordTag[id] = recordTag;
    }
    std::optional<std::string> GetRecordTag(const std::string& id) const {
        const auto found = _conflictedRecordTag.find(id);
        if (found == _conflictedRecordTag.end()) return std::nullopt;
        return found->second;
    }
    void Clear() override {
        FileStorageData::Clear();
        _conflictIds.clear();
        _conflictedRecordTag.clear();
    }
    void RemoveId(const std::string& id) override {
        FileStorageData::RemoveId(id);
        _conflictIds.erase(id);
        _conflictedRecordTag.erase(id);
    }

  private:
    std::unordered_set<std::string> _conflictIds;
    std::unordered_map<std::string, std::string> _conflictedRecordTag;
};

}  // namespace TavikCommon::Cloud::Sync
