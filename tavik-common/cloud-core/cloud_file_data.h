#pragma once
// CloudFileData: one save file as the back end sees it: its id, a local path and the cloud's version token.

#include <string>

#include "tavik-common/cloud-core/cloud_constant.h"

namespace TavikCommon::Cloud::Core {

struct CloudFileData {
    std::string Id;
    std::string Filepath;
    /// The cloud's version token of the file; empty when unknown.
    std::string ChangeTag;

    CloudFileData() = default;
    explicit CloudFileData(std::string id, std::string filepath = {}, std::string changeTag = {})
        : Id(std::move(id)), Filepath(std::move(filepath)), ChangeTag(std::move(changeTag)) {}

    void Clear() {
        Id.clear();
        Filepath.clear();
        ChangeTag.clear();
    }
    /// The record under which a fetch of the whole cloud listing is tracked.
    static CloudFileData CreateFetchAllIds() {
        return CloudFileData(CloudConstant::CLOUD_SPECIAL_FETCH_ALL_KEY);
    }

    bool operator==(const CloudFileData&) const = default;
};

}  // namespace TavikCommon::Cloud::Core
