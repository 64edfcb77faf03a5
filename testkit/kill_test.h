#pragma once
// Kill tests for saves: an operation that writes files is run once to count the steps the file layer
// reports (every file it touches, in order), then once for each step k in a death-test child that ends
// with _exit inside the file layer's step hook at step k, leaving whatever it had half done on the disk.
// After each kill the parent starts a fresh engine on the same data folder and reads the state back,
// which must be the old state whole or the new one whole.

#include <filesystem>
#include <functional>

namespace testkit {

/// Mixed: every file whole, some old and some new, as a kill between the writes of two files leaves it.
enum class SavedState { Old, New, Mixed, Torn };
const char* ToString(SavedState state);

struct KillCase {
    /// In a fresh engine on the data folder: writes the old state (nothing, for a first save).
    std::function<void()> prepare;
    /// Right after prepare, in the same engine: the writes under test.
    std::function<void()> operation;
    /// In a fresh engine on the data folder: which state the readers see.
    std::function<SavedState()> readBack;
    /// The files are written one after another with no transaction over them: a kill between two of them
    /// may leave them Mixed. Without it only Old and New pass.
    bool filesIndependent = false;
};

/// Empties the data folder's contents before each run. Returns the number of steps the operation took;
/// every failure is reported through GoogleTest expectations.
int RunKillTest(const std::filesystem::path& dataFolder, const KillCase& killCase);

/// What a process start does to the engine, on the given data folder: everything process-wide reset (the
/// registered types stay), the data folder and the preference store taken from it, the test clock.
void RestartEngine(const std::filesystem::path& dataFolder);

}  // namespace testkit
