/*
 * Reads a save file in one forward pass: two length bytes, that many bytes of JSON, then the rest
 * as payload. Both path-based methods go through OpenAndReadMetadata, which logs why a file was
 * rejected, while the stream method only hands the reason back. ReadFile depends on the position
 * that step leaves behind to find the start of the payload.
 */
#include "tavik-common/cloud-core/sync_file_reader.h"

#include "engine/io/file_stream.h"
#include "tavik-common/cloud-core/cloud_file_utils.h"
#include "tavik-common/cloud-core/cloud_metadata_util.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::Cloud::Sync {
namespace {

// Opens the file and reads its metadata; the stream is left just after it.
bool OpenAndReadMetadata(const std::string& path, engine::FileStream& stream,
                         std::shared_ptr<CloudMetadata>& meta) {
    if (path.empty()) return D::Error("WriteFile Path is null"), false;
    // A file that is missing or cannot be opened returns without an error line.
    if (!Core::CloudFileUtils::FileExist(path) || !stream.Open(path)) return false;
    std::string reason;
    if (SyncFileReader::ReadFileMetadataFromStream(stream, meta, &reason)) return true;
    D::Error("SyncFileReader", "The save file", path, "does not read:", reason + ".");
    return false;
}

}  // namespace

bool SyncFileReader::ReadFileMetadataFromStream(engine::FileStream& stream,
                                                std::shared_ptr<CloudMetadata>& meta, std::string* reason) {
    meta.reset();
    std::uint8_t header[2] = {};
    if (stream.Read(header) != 2) {
        if (reason != nullptr) *reason = "the file is shorter than its 2-byte metadata length";
        return false;
    }
    // Low byte first: the bytes 0x2C and 0x01 give 44 + 256 = 300. Two bytes cap the buffer below
    // at 65535.
    const std::size_t length =
        static_cast<std::size_t>(header[0]) | (static_cast<std::size_t>(header[1]) << 8);
    std::vector<std::uint8_t> bytes(length);
    if (stream.Read(bytes) != length) {
        if (reason != nullptr)
            *reason = "the file holds fewer metadata bytes than its length field promises (" +
                      std::to_string(length) + ")";
        return false;
    }
    std::string why;
    meta = CloudMetadataUtil::FromJson(CloudMetadataUtil::FromBytes(bytes), &why);
    if (!meta && reason != nullptr) *reason = "the metadata is damaged (" + why + ")";
    return meta != nullptr;
}

bool SyncFileReader::ReadFileMetadata(const std::string& path, std::shared_ptr<CloudMetadata>& meta) {
    meta.reset();
    engine::FileStream stream;
    return OpenAndReadMetadata(path, stream, meta);
}

bool SyncFileReader::ReadFile(const std::string& path, std::shared_ptr<CloudMetadata>& meta,
                              std::vector<std::uint8_t>& data) {
    meta.reset();
    data.clear();
    engine::FileStream stream;
    // Held apart from the caller's pointer, so that a failed payload read leaves both outputs
    // empty.
    std::shared_ptr<CloudMetadata> read;
    if (!OpenAndReadMetadata(path, stream, read)) return false;
    // A 1000-byte file with 300 bytes of metadata leaves 1000 - 302 = 698. Zero is valid and gives
    // an empty payload.
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(stream.Length() - stream.Position()));
    if (stream.Read(payload) != payload.size()) {
        D::Error("SyncFileReader", "The save file", path, "could not be read to its end.");
        return false;
    }
    meta = std::move(read);
    data = std::move(payload);
    return true;
}

}  // namespace TavikCommon::Cloud::Sync
