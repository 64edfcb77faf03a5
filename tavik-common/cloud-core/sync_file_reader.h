#pragma once
// SyncFileReader: reads the metadata and the payload of a save file (layout in sync_file_writer.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tavik-common/cloud-core/cloud_metadata.h"

namespace engine {
class FileStream;
}

namespace TavikCommon::Cloud::Sync {

class SyncFileReader {
  public:
    /// True when a record was read. A file that exists but whose metadata does not read (too short, not
    /// JSON, not the record's shape) gives one error line naming it; a missing file gives none.
    static bool ReadFileMetadata(const std::string& path, std::shared_ptr<CloudMetadata>& meta);
    /// Reads the length, then that many bytes, and parses them; false (with the reason) on a short read or
    /// text that is not a record. Logs nothing.
    static bool ReadFileMetadataFromStream(engine::FileStream& stream, std::shared_ptr<CloudMetadata>& meta,
                                           std::string* reason = nullptr);
    /// The metadata and every byte after it. Both outputs stay empty unless the result is true.
    static bool ReadFile(const std::string& path, std::shared_ptr<CloudMetadata>& meta,
                         std::vector<std::uint8_t>& data);
};

}  // namespace TavikCommon::Cloud::Sync
