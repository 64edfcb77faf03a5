#pragma once
// BaseCloudSystem: the base of every back end. The public entry points track each request by id, so that
// at most one operation per id is out at the back end; a back end implements the Perform... operations and
// answers each, exactly once and on the main thread, through the matching OnInternal... completion.

#include <string>

#include "tavik-common/cloud-core/container_interfaces.h"
#include "tavik-common/cloud-core/i_base_cloud.h"

namespace TavikCommon::Cloud::Core {

class CloudService;

class BaseCloudSystem : public ISystem, public IBaseCloud {
  public:
    explicit BaseCloudSystem(CloudService& cloudService) : _cloudService(&cloudService) {}

    std::string Name() const override { return "BaseCloudSystem"; }
    ConflictAction& conflictAction() override { return _conflictAction; }

    void Fetch(const CloudFileData& data, ResponseDelegate callback) override;
    void Delete(const CloudFileData& data, ResponseDelegate callback) override;
    void Commit(const CloudFileData& data, ResponseDelegate callback) override;
    void Resolve(const CloudFileData& data, ResponseDelegate callback) override;
    void FetchAllIds(ResponseDelegate callback) override;

    /// Forgets the request of a non-empty id.
    void RemoveRequest(const std::string& id);

    /// Tools only: the editor's conflict copy of a slot id, and whether it exists.
    std::string EditorTestConflictSaveSlotPath(const std::string& slotID) const;
    bool EditorContainsConflictSaveSlots(const std::string& slotID) const;

  protected:
    using Operation = void (BaseCloudSystem::*)(const CloudFileData&, ResponseDelegate);

    virtual void PerformFetch(const CloudFileData& data, ResponseDelegate callback) = 0;
    virtual void PerformCommit(const CloudFileData& data, ResponseDelegate callback) = 0;
    virtual void PerformDelete(const CloudFileData& data, ResponseDelegate callback) = 0;
    virtual void PerformResolve(const CloudFileData& data, ResponseDelegate callback) = 0;
    virtual void PerformFetchAllIds(const CloudFileData& data, ResponseDelegate callback) = 0;
    /// Fails at once, without reaching the back end, when the id is already in flight.
    virtual void PerformOperation(const CloudFileData& data, Operation operation, ResponseDelegate callback);

    // Completions. Commit, delete and resolve forget the request before the callback runs; a fetch forgets
    // it after, so a new fetch of the id from inside the callback fails.
    void OnInternalCommited(ResultCode code, const CloudResponseData& data, const ResponseDelegate& callback);
    void OnInternalDeleted(ResultCode code, const CloudResponseData& data, const ResponseDelegate& callback);
    void OnInternalResolved(ResultCode code, const CloudResponseData& data, const ResponseDelegate& callback);
    void OnInternalFetched(ResultCode code, const CloudResponseData& data, const ResponseDelegate& callback);
    void OnInternalFetchedAllIds(ResultCode code, const CloudResponseData& data,
                                 const ResponseDelegate& callback);
    /// The code is not passed on.
    void OnInternalConflicted(ResultCode code, const CloudResponseData& data);

    CloudService* _cloudService;

  private:
    void ForgetFirst(const CloudResponseData& data);
    ConflictAction _conflictAction;
};

}  // namespace TavikCommon::Cloud::Core
