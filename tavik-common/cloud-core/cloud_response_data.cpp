/*
 * Answers single fields of the first file entry and renders the whole answer as JSON text.
 */
#include "tavik-common/cloud-core/cloud_response_data.h"

#include <nlohmann/json.hpp>

namespace TavikCommon::Cloud::Core {

std::optional<std::string> CloudResponseData::FirstFileDataId() const {
    if (_fileData.empty()) return std::nullopt;
    return _fileData.front().Id;
}

std::optional<std::string> CloudResponseData::FirstFileDataPath() const {
    if (_fileData.empty()) return std::nullopt;
    return _fileData.front().Filepath;
}

std::optional<std::string> CloudResponseData::FirstFileDataChangeTag() const {
    if (_fileData.empty()) return std::nullopt;
    return _fileData.front().ChangeTag;
}

std::string CloudResponseData::ToString() const {
    // Made as an array explicitly, so an answer without files prints [] rather than null.
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const CloudFileData& file : _fileData)
        files.push_back({{"Id", file.Id}, {"Filepath", file.Filepath}, {"ChangeTag", file.ChangeTag}});
    const nlohmann::ordered_json record = {{"errorMessage", errorMessage},
                                           {"platformResultCode", platformResultCode},
                                           {"platformData", platformData},
                                           {"_fileData", files}};
    // The replace handler writes U+FFFD for bytes that are not valid UTF-8. The default handler
    // would throw, so one odd path would cost the caller the whole diagnostic text.
    return record.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace TavikCommon::Cloud::Core
