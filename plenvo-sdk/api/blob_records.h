#pragma once
// Player blob records. Every field is set by a constructor; an absent copy or conflict is an empty
// optional. The default-made records are what a failed result holds as its Data.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/enum_names.h"

namespace Plenvo::Games::Storage::Blobs {

using Bytes = std::vector<std::uint8_t>;

class BlobContainer {
  public:
    BlobContainer() = default;
    /// An empty time stamp.
    explicit BlobContainer(std::optional<Bytes> blob) : _blob(std::move(blob)) {}
    BlobContainer(std::optional<Bytes> blob, std::string serverSyncTimestamp)
        : _blob(std::move(blob)), _serverSyncTimestamp(std::move(serverSyncTimestamp)) {}

    /// Absent when the container carries no bytes.
    const std::optional<Bytes>& Blob() const { return _blob; }
    /// The server's time stamp of the stored copy.
    const std::string& ServerSyncTimestamp() const { return _serverSyncTimestamp; }

  private:
    std::optional<Bytes> _blob;
    std::string _serverSyncTimestamp;
};

class Conflict {
  public:
    Conflict() = default;
    Conflict(std::optional<BlobContainer> local, std::optional<BlobContainer> remote)
        : _local(std::move(local)), _remote(std::move(remote)) {}

    const std::optional<BlobContainer>& Local() const { return _local; }
    const std::optional<BlobContainer>& Remote() const { return _remote; }

  private:
    std::optional<BlobContainer> _local;
    std::optional<BlobContainer> _remote;
};

/// Exactly one of the container and the conflict is set (neither in a failed result's default).
class ReadPlayerBlobResult {
  public:
    ReadPlayerBlobResult() = default;
    explicit ReadPlayerBlobResult(Storage::Blobs::BlobContainer blobContainer)
        : _blobContainer(std::move(blobContainer)) {}
    explicit ReadPlayerBlobResult(Storage::Blobs::Conflict conflict) : _conflict(std::move(conflict)) {}

    const std::optional<Storage::Blobs::BlobContainer>& BlobContainer() const { return _blobContainer; }
    const std::optional<Storage::Blobs::Conflict>& Conflict() const { return _conflict; }

  private:
    std::optional<Storage::Blobs::BlobContainer> _blobContainer;
    std::optional<Storage::Blobs::Conflict> _conflict;
};

class WritePlayerBlobResult {
  public:
    WritePlayerBlobResult() = default;
    /// An empty conflict: the write met none.
    explicit WritePlayerBlobResult(std::optional<Storage::Blobs::Conflict> conflict)
        : _conflict(std::move(conflict)) {}

    const std::optional<Storage::Blobs::Conflict>& Conflict() const { return _conflict; }

  private:
    std::optional<Storage::Blobs::Conflict> _conflict;
};

class DeletePlayerBlobResult {
  public:
    DeletePlayerBlobResult() = default;
    explicit DeletePlayerBlobResult(std::optional<Storage::Blobs::Conflict> conflict)
        : _conflict(std::move(conflict)) {}

    const std::optional<Storage::Blobs::Conflict>& Conflict() const { return _conflict; }

  private:
    std::optional<Storage::Blobs::Conflict> _conflict;
};

enum class ConflictResolution { KeepLocal = 0, KeepRemote = 1 };

/// "KeepLocal", "KeepRemote".
inline const char* ToString(ConflictResolution resolution) {
    return resolution == ConflictResolution::KeepLocal ? "KeepLocal" : "KeepRemote";
}

}  // namespace Plenvo::Games::Storage::Blobs

template <>
struct engine::EnumNames<Plenvo::Games::Storage::Blobs::ConflictResolution> {
    static constexpr engine::EnumName values[] = {{"KeepLocal", 0}, {"KeepRemote", 1}};
};
