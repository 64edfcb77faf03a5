#pragma once
// Whole-file and folder operations. Every function is safe to call from worker threads and
// reports failure through its result, never by throwing. A failed operation writes one error
// line naming the path and the reason; the Exists queries never log.
//
// Every write is atomic: the bytes go to a temporary file in the same folder ("<name>.tmp-<pid>-<n>",
// which no "*.ext" pattern of the target matches), are flushed to the disk and renamed over the
// target, so a crash leaves either the old file or the new one. What a killed write left beside the
// file (temporaries of processes that no longer run) is removed the next time that file is written.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

/// The steps of an atomic write (WriteAllText, WriteAllBytes, Copy) in the order they happen, and the one
/// step of a delete. The test seam is told each step just after it is done.
enum class FileStep {
    TemporaryCreated,
    HalfWritten,
    AllWritten,
    FlushedAndClosed,
    Renamed,
    FolderSynced,
    Deleted,
};

const char* ToString(FileStep step);

class File {
  public:
    /// Test seam, never set by the game: called on the calling thread after each step with the target path.
    /// Returning false makes the operation fail there as a disk error would: one error line; before the
    /// rename the temporary is removed and the target keeps its old content, after it the new file stays. A
    /// kill test ends the process inside the hook instead.
    using StepHook = std::function<bool(FileStep step, const std::string& path)>;
    static void SetStepHookForTests(StepHook hook);
    /// Makes the next write or delete fail before it touches the disk, with one error line.
    static void FailNextWriteForTests();
    /// Clears the hook and a pending failure (the engine's reset calls it).
    static void ResetForTests();

    /// UTF-8 text; a leading byte-order mark is dropped.
    static std::optional<std::string> ReadAllText(const std::string& path);
    static std::optional<Bytes> ReadAllBytes(const std::string& path);
    /// Replaces the file atomically, without a byte-order mark. False (and the old file kept) on any failure,
    /// including a folder that does not exist: folders are never created implicitly.
    static bool WriteAllText(const std::string& path, std::string_view text);
    static bool WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);

    /// A file or a folder.
    static bool Exists(const std::string& path);
    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);

    /// Without overwrite an existing destination fails. The destination is written atomically.
    static bool Copy(const std::string& from, const std::string& to, bool overwrite);
    /// A file that is already missing counts as deleted. Refuses folders.
    static bool Delete(const std::string& path);
    /// Creates the missing parents too; an existing folder is success.
    static bool CreateDirectory(const std::string& path);
    /// Removes the folder and everything below it; a missing folder is success.
    static bool DeleteDirectory(const std::string& path);

    /// Full paths of the regular files directly in the folder whose names match the pattern
    /// ("*", "*.json", "save_??.dat"), sorted by name. Sub-folders and their contents are never listed.
    static std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern = "*");

    /// Last write time as 100-ns ticks since 0001-01-01 UTC, as Clock counts them.
    static std::optional<std::int64_t> GetLastWriteTimeUtc(const std::string& path);
    static bool SetLastWriteTimeUtc(const std::string& path, std::int64_t ticks);

    /// The process's working folder.
    static std::string CurrentDirectory();
};

}  // namespace engine
