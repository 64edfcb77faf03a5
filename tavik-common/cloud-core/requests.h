#pragma once
// Requests: the back-end operations in flight, at most one per save-file id.

#include <string>
#include <unordered_map>

#include "tavik-common/cloud-core/cloud_file_data.h"
#include "tavik-common/cloud-core/container_interfaces.h"

namespace TavikCommon::Cloud::Core {

class Requests : public IComponentData {
  public:
    /// The id must not be in flight already (PerformOperation checks first).
    void Add(const CloudFileData& data);
    void Remove(const CloudFileData& data) { Remove(data.Id); }
    void Remove(const std::string& id) { _requests.erase(id); }
    bool HasRequest(const std::string& id) const { return _requests.contains(id); }
    int Count() const { return static_cast<int>(_requests.size()); }
    void Reset() override { _requests.clear(); }

  private:
    std::unordered_map<std::string, CloudFileData> _requests;
};

}  // namespace TavikCommon::Cloud::Core
