#pragma once
// SyncFileWriter: writes a save file: the metadata's length (unsigned 16-bit, little-endian), the metadata's
// compact JSON, then the payload unchanged. The file is replaced atomically.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/i_cloud_metadata.h"

namespace TavikCommon::Cloud::Sync {

class SyncFileWriter {
  public:
    /// The 16-bit length field's limit: a longer record is refused, never written with a wrapped length.
    static constexpr std::size_t kMaxMetadataBytes = 65535;

    /// Stamps meta in place with now and this device, then writes. False (with one error line for a missing
    /// argument, an empty or too long record) when nothing was written; an empty payload is valid.
    static bool WriteFile(const std::string& path, ICloudMetadata* meta,
                          const std::vector<std::uint8_t>* data);
    static bool WriteFile(const std::string& path, ICloudMetadata& meta,
                          const std::vector<std::uint8_t>& data) {
        return WriteFile(path, &meta, &data);
    }
};

}  // namespace TavikCommon::Cloud::Sync
