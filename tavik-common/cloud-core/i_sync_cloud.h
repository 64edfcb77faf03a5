#pragma once
// ISyncCloud: the save files of the current account as callers see them, by save-file id. Local work happens
// at once; cloud work is queued and reported through SyncResponse callbacks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/cloud_callbacks.h"
#include "tavik-common/cloud-core/cloud_metadata.h"

namespace TavikCommon::Cloud::Sync {

/// Told of a save-file id that is now in conflict.
using ConflictCallback = std::function<void(const std::string& id)>;

class ISyncCloud {
  public:
    using Bytes = std::vector<std::uint8_t>;
    using Metadata = std::shared_ptr<CloudMetadata>;

    virtual ~ISyncCloud() = default;
    /// Fetches the cloud's listing, downloads every listed id, then uploads the local ids the cloud lacks.
    virtual void SyncAll(Core::SyncResponse callback) = 0;
    /// SyncAll restricted to the given ids, both for what is downloaded and for what is uploaded.
    virtual void SyncWithIds(const std::vector<std::string>& ids, Core::SyncResponse callback) = 0;
    virtual const ConflictCallback& OnConflict() const = 0;
    /// Replaces the callback; an empty one does nothing.
    virtual void SetOnConflict(ConflictCallback callback) = 0;
    /// Writes the local file (stamping metadata in place) and queues its upload unless saved locally only.
    virtual bool Save(const std::string& id, CloudMetadata& metadata, const Bytes& data,
                      Core::SyncResponse commitCallback, bool saveLocallyOnly) = 0;
    /// The local file; true for Success and SuccessWithConflict.
    virtual bool Load(const std::string& id, Metadata& metadata, Bytes& data) = 0;
    virtual bool Load(const std::string& id, Metadata& metadata) = 0;
    virtual void Delete(const std::string& id, Core::SyncResponse callback) = 0;
    virtual bool GetConflict(const std::string& id, Metadata& localMetadata, Bytes& localData,
                             Metadata& cloudMetadata, Bytes& cloudData) = 0;
    virtual bool HasConflict(const std::string& id) = 0;
    virtual void ResolveWithLocal(const std::string& id, Core::SyncResponse resolveCallback) = 0;
    virtual void ResolveWithCloud(const std::string& id, Core::SyncResponse resolveCallback) = 0;
    virtual void ResolveWithMerge(const std::string& id, CloudMetadata& localMetadata, const Bytes& localData,
                                  Core::SyncResponse resolveCallback) = 0;
    /// The local ids, sorted.
    virtual std::vector<std::string> GetIds() = 0;
    /// The local ids in conflict, sorted.
    virtual std::vector<std::string> GetConflictIds() = 0;
};

}  // namespace TavikCommon::Cloud::Sync
