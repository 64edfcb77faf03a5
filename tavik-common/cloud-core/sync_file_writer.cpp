/*
 * Builds the whole file in memory and hands it over in a single call once the checks have passed,
 * so a refused record leaves an existing file untouched.
 */
#include "tavik-common/cloud-core/sync_file_writer.h"

#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::Sync {

bool SyncFileWriter::WriteFile(const std::string& path, ICloudMetadata* meta,
                               const std::vector<std::uint8_t>* data) {
    if (meta == nullptr) return D::Error("WriteFile Metadata is null"), false;
    if (data == nullptr) return D::Error("WriteFile Data is null"), false;
    if (path.empty()) return D::Error("WriteFile Path is null"), false;
    // Has to precede ToJson for the stamp to reach the file. The caller's object stays stamped
    // even if the record is then refused.
    meta->StampForWrite();
    const std::string json = meta->ToJson();
    if (json.empty()) return D::Error("WriteFile Metadata is empty"), false;
    if (json.size() > kMaxMetadataBytes) {
        D::Error("WriteFile Metadata is too long:", static_cast<std::int64_t>(json.size()), "bytes, at most",
                 static_cast<std::int64_t>(kMaxMetadataBytes),
                 "fit the save file's length field; nothing was written to", path);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 + json.size() + data->size());
    // A size of 300 is stored as 0x2C, 0x01. The limit check above ensures that the high part fits
    // one byte.
    bytes.push_back(static_cast<std::uint8_t>(json.size() & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(json.size() >> 8));
    bytes.insert(bytes.end(), json.begin(), json.end());
    bytes.insert(bytes.end(), data->begin(), data->end());
    return Core::CloudFileUtils::FileWriteBytes(path, bytes);
}

}  // namespace TavikCommon::Cloud::Sync
