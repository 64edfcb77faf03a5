#pragma once
// The cloud library's fuzz entries: each takes outside bytes, reads them as the library does and checks
// what the reader promises, returning the first promise broken (none when all hold). They live beside
// the readers so the normal build compiles and tests them; the fuzz programs and the corpus replay only
// call them. They need a live engine whose data folder is a scratch folder.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace TavikCommon::Cloud::Core::FuzzEntry {

struct Outcome {
    /// Whether the reader took the input (false: it kept what it held).
    bool accepted = false;
    /// The first property broken, if any.
    std::optional<std::string> broken;
};

/// The bytes as "Preferences.dat" text through CloudPreferences::LoadFromJson over a record holding a
/// value: a refusal changes nothing; a record taken writes text that reads back to the same record. Then
/// as the file a live cloud service loads (CloudService::LoadPreferences): it takes what the record's
/// reader takes, and keeps a refused file as a copy beside it.
Outcome CheckPreferences(std::span<const std::uint8_t> input);

/// The bytes up to the first NUL as the current account id, the rest (when there is a NUL) as the
/// device's first account: the account folder is strictly inside the root, is "Default" exactly for the
/// first account or no account, and otherwise is a name that is no path trick and decodes to the id.
Outcome CheckAccountFolder(std::span<const std::uint8_t> input);

/// The bytes as a save file through SyncFileReader's three reads and, as text, CloudMetadataUtil::FromJson:
/// the reads agree, a read payload is every byte after the metadata, a stamp reads as a time no earlier
/// than 0, and a record read writes (with SyncFileWriter, for the file) what reads back the same. In a live
/// cloud service's save folder, a refresh lists the file exactly when it reads, and the service loads it
/// as the reader does.
Outcome CheckSaveFile(std::span<const std::uint8_t> input);

}  // namespace TavikCommon::Cloud::Core::FuzzEntry
