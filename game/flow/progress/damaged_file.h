#pragma once
// DamagedFile: what the game's stores do with a file they cannot read. The bytes are kept beside it as
// "<path>.corrupt" (then ".corrupt.2" and on, earlier copies never replaced) before the next save writes
// over them, so a player's damaged save can still be looked at; the reader then goes on with what it held.

#include <cstdint>
#include <span>
#include <string>

class DamagedFile {
  public:
    /// Copies of one file kept at most; more would only fill the folder of a store that keeps breaking.
    static constexpr int kMaxCopies = 8;

    /// Keeps the bytes beside `path` and returns what became of them, for the caller's one error line.
    /// The same bytes already kept (loaded again without a save in between) are not kept twice.
    static std::string KeepCopy(const std::string& path, std::span<const std::uint8_t> bytes);
    static std::string KeepCopy(const std::string& path, const std::string& text);

    /// "<path>.corrupt" for the first copy, "<path>.corrupt.<n>" after it.
    static std::string CopyName(const std::string& path, int number);
};
