#pragma once
// The progress and store readers' fuzz entries: each takes the bytes of a stored file, reads them as the
// game does and checks what the reader promises, returning the first promise broken (none when all
// hold). They live beside the readers so the normal build compiles and tests them; the fuzz programs and
// the corpus replay only call them. They need a live engine whose data folder is a scratch folder.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ProgressFuzz {

struct Outcome {
    /// Whether the reader took the input (false: it kept what it held).
    bool accepted = false;
    /// Error lines the readers are expected to have written: one for each refusal.
    int expectedErrors = 0;
    /// The first property broken, if any.
    std::optional<std::string> broken;
};

/// The bytes as progress text, through SetPlayerProgressFromJson and as the local "PLAYER_PROGRESS.json"
/// read by LoadPlayerProgress. What one reader takes the other takes, a refusal keeps the record and the
/// file's bytes, and a record taken writes text that reads back to the same record.
Outcome CheckProgressJson(std::span<const std::uint8_t> input);

/// The bytes as a key-value store file, through PersistentData::Load over a store holding a value. A
/// refused file changes nothing and is kept as a copy; a taken one holds finite floats only and, saved,
/// loads again into an empty store with the same maps.
Outcome CheckKeyValueStore(std::span<const std::uint8_t> input);

}  // namespace ProgressFuzz
