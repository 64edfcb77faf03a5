/*
 * Keeps each player's blobs as files and converts between a StoredBlob and its bytes on disk.
 * Read, Write and Delete first ask PathOf for the file's path and give up with NameTooLong when it
 * comes back empty. Write passes the blob through Encode, Read passes the file through Decode, and
 * List works backwards from file names to blob names. The object holds just its root path, so
 * every answer comes from the disk at the time of the call.
 */
#include "platform/plenvo/blob_folder.h"

#include <algorithm>
#include <string_view>

#include "engine/io/file_system.h"
#include "engine/io/path.h"
#include "platform/plenvo/safe_name.h"

namespace platform::plenvo {
namespace {

constexpr std::string_view kMagic = "PVBLOB1\n";
constexpr std::string_view kExtension = ".blob";

}  // namespace

BlobFolder::BlobFolder(std::string serviceFolder) : _root(std::move(serviceFolder)) {}

std::string BlobFolder::PlayerFolder(const std::string& playerId) const {
    return engine::Path::Combine(engine::Path::Combine(_root, "players"), SafeName(playerId));
}

// The limit counts the extension: a name of 65 spaces becomes 195 bytes, makes 200 with ".blob"
// and passes, while 66 spaces make 203 and are refused. The player's folder name is held to the
// same limit.
std::string BlobFolder::PathOf(const std::string& playerId, const std::string& name) const {
    const std::string file = SafeName(name) + std::string(kExtension);
    if (file.size() > kMaxFileNameBytes || SafeName(playerId).size() > kMaxFileNameBytes) return {};
    return engine::Path::Combine(PlayerFolder(playerId), file);
}

std::vector<std::string> BlobFolder::List(const std::string& playerId) const {
    std::vector<std::string> names;
    const std::string folder = PlayerFolder(playerId);
    if (!engine::File::DirectoryExists(folder)) return names;
    for (const std::string& path : engine::File::ListFiles(folder, "*.blob")) {
        std::string file = engine::Path::GetFileName(path);
        // The search pattern ensures there are five bytes to cut. A file called just ".blob"
        // leaves an empty text, which FromSafeName refuses.
        file.resize(file.size() - kExtension.size());
        // Skips files whose names SafeName cannot have made, so a listed name leads PathOf back to
        // the same file.
        if (auto name = FromSafeName(file)) names.push_back(std::move(*name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

BlobFolder::ReadOutcome BlobFolder::Read(const std::string& playerId, const std::string& name) const {
    const std::string path = PathOf(playerId, name);
    if (path.empty()) return {Status::NameTooLong, {}};
    if (!engine::File::FileExists(path)) return {Status::Missing, {}};
    auto bytes = engine::File::ReadAllBytes(path);
    if (!bytes) return {Status::Unreadable, {}};
    auto blob = Decode(*bytes);
    if (!blob) return {Status::Unreadable, {}};
    return {Status::Ok, std::move(*blob)};
}

BlobFolder::Status BlobFolder::Write(const std::string& playerId, const std::string& name,
                                     const StoredBlob& blob) const {
    const std::string path = PathOf(playerId, name);
    if (path.empty()) return Status::NameTooLong;
    // Comes after the name check, so a refused name leaves no folder behind.
    if (!engine::File::CreateDirectory(PlayerFolder(playerId))) return Status::Failed;
    return engine::File::WriteAllBytes(path, Encode(blob)) ? Status::Ok : Status::Failed;
}

BlobFolder::Status BlobFolder::Delete(const std::string& playerId, const std::string& name) const {
    const std::string path = PathOf(playerId, name);
    if (path.empty()) return Status::NameTooLong;
    if (!engine::File::FileExists(path)) return Status::Missing;
    return engine::File::Delete(path) ? Status::Ok : Status::Failed;
}

// The size is worked out first because std::copy does not grow the vector: a 3-byte stamp and 2
// blob bytes give 8 + 3 + 1 + 2 = 14. The stamp must hold no newline, since Decode ends it at the
// first one.
std::vector<std::uint8_t> BlobFolder::Encode(const StoredBlob& blob) {
    const std::string& stamp = blob.serverSyncTimestamp;
    std::vector<std::uint8_t> file(kMagic.size() + stamp.size() + 1 + blob.bytes.size());
    auto at = std::copy(kMagic.begin(), kMagic.end(), file.begin());
    at = std::copy(stamp.begin(), stamp.end(), at);
    *at++ = '\n';
    std::copy(blob.bytes.begin(), blob.bytes.end(), at);
    return file;
}

std::optional<StoredBlob> BlobFolder::Decode(const std::vector<std::uint8_t>& file) {
    if (file.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), file.begin()))
        return std::nullopt;
    const auto stampStart = file.begin() + static_cast<std::ptrdiff_t>(kMagic.size());
    // Just the first newline after the magic separates, so the blob's own bytes may contain
    // newlines.
    const auto stampEnd = std::find(stampStart, file.end(), std::uint8_t{'\n'});
    if (stampEnd == file.end()) return std::nullopt;
    StoredBlob blob;
    blob.serverSyncTimestamp.assign(stampStart, stampEnd);
    // When the newline is the file's last byte this range is empty, which is a valid blob without
    // bytes.
    blob.bytes.assign(stampEnd + 1, file.end());
    return blob;
}

}  // namespace platform::plenvo
