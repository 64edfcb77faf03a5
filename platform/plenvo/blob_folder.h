#pragma once
// The service's player blob store on disk: one folder per player under the service folder, one file per
// blob, both named by SafeName so that no player id or blob name can reach outside its folder. The
// service folder is chosen apart from the game's data folder: deleting the game's data is a new install
// on the same account, a second game data folder a second device.
//
// A blob file is "PVBLOB1\n", the server sync time stamp, "\n", then the bytes; each is written whole
// and renamed into place. Safe from any thread (every operation is one file operation).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/plenvo/service_records.h"

namespace platform::plenvo {

class BlobFolder {
  public:
    enum class Status { Ok, Missing, Unreadable, Failed, NameTooLong };
    struct ReadOutcome {
        Status status = Status::Missing;
        StoredBlob blob;
    };

    /// Longer safe names are refused: the file system's own limit is 255 bytes.
    static constexpr std::size_t kMaxFileNameBytes = 200;

    explicit BlobFolder(std::string serviceFolder);

    const std::string& root() const { return _root; }
    std::string PlayerFolder(const std::string& playerId) const;
    /// Empty when the name's safe form is too long.
    std::string PathOf(const std::string& playerId, const std::string& name) const;

    /// The player's blob names, sorted.
    std::vector<std::string> List(const std::string& playerId) const;
    ReadOutcome Read(const std::string& playerId, const std::string& name) const;
    Status Write(const std::string& playerId, const std::string& name, const StoredBlob& blob) const;
    Status Delete(const std::string& playerId, const std::string& name) const;

    /// The file's bytes as stored, for tests that corrupt or inspect one.
    static std::vector<std::uint8_t> Encode(const StoredBlob& blob);
    static std::optional<StoredBlob> Decode(const std::vector<std::uint8_t>& file);

  private:
    std::string _root;
};

}  // namespace platform::plenvo
