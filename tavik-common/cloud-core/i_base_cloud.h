#pragma once
// IBaseCloud: the back-end contract the sync systems talk to.

#include <functional>
#include <string>

#include "tavik-common/cloud-core/cloud_callbacks.h"
#include "tavik-common/cloud-core/cloud_file_data.h"

namespace TavikCommon::Cloud::Core {

/// Told of a conflict the cloud found itself: a readable copy of the cloud's file.
using ConflictAction = std::function<void(const CloudResponseData& data)>;

class IBaseCloud {
  public:
    virtual ~IBaseCloud() = default;
    virtual std::string Name() const = 0;
    virtual ConflictAction& conflictAction() = 0;
    virtual void Commit(const CloudFileData& data, ResponseDelegate callback) = 0;
    virtual void Fetch(const CloudFileData& data, ResponseDelegate callback) = 0;
    virtual void Delete(const CloudFileData& data, ResponseDelegate callback) = 0;
    virtual void Resolve(const CloudFileData& data, ResponseDelegate callback) = 0;
    virtual void FetchAllIds(ResponseDelegate callback) = 0;
};

}  // namespace TavikCommon::Cloud::Core
