#pragma once
// CloudResponseData: what a back-end operation answers: an error text, the back end's own code and the
// files it speaks of.

#include <optional>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/cloud_file_data.h"

namespace TavikCommon::Cloud::Core {

class CloudResponseData {
  public:
    std::string errorMessage;
    /// The back end's own code, for diagnostics only; -1 until a back end sets it.
    int platformResultCode = -1;
    std::string platformData;

    CloudResponseData() = default;
    explicit CloudResponseData(std::string id, std::string filepath = {}, std::string recordChange = {}) {
        _fileData.emplace_back(std::move(id), std::move(filepath), std::move(recordChange));
    }

    std::vector<CloudFileData>& Filedata() { return _fileData; }
    const std::vector<CloudFileData>& Filedata() const { return _fileData; }
    void AddFileMetaData(CloudFileData data) { _fileData.push_back(std::move(data)); }
    void AddFileMetaData(std::string id, std::string path, std::string changeTag) {
        _fileData.emplace_back(std::move(id), std::move(path), std::move(changeTag));
    }

    bool HasFileData() const { return !_fileData.empty(); }
    /// The fields of the first entry; none when there is no entry.
    std::optional<std::string> FirstFileDataId() const;
    std::optional<std::string> FirstFileDataPath() const;
    std::optional<std::string> FirstFileDataChangeTag() const;

    /// The record as indented JSON, for diagnostics.
    std::string ToString() const;

  private:
    std::vector<CloudFileData> _fileData;
};

}  // namespace TavikCommon::Cloud::Core
