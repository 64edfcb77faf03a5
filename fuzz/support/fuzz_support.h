#pragma once
// What every fuzz target shares: a silent log, the registered types, the fuzz assets folder, a
// scratch folder for files the target writes, and the stop for a broken property.
//
// A target defines the two libFuzzer entry points (LLVMFuzzerInitialize, LLVMFuzzerTestOneInput); the
// campaign program links libFuzzer's own main, the replay program replay_main.cpp.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

/// Once per process: records the main thread, drops every log line (a campaign writes millions, and
/// the readers' error lines are what bad input should give) and registers every type the host knows.
void Initialise();

/// Everything process-wide back to a fresh start, as between two tests: objects, scenes, assets, the
/// project's execution order, and the data folder rooted in the scratch folder (game code that writes
/// files writes there, never beside the program).
void ResetEngine();

/// Error lines written since the last call, then counting from zero again.
int TakeErrorCount();

/// The fuzz folder's small resources folder (data and text assets that name one another), where the
/// scene and record targets' {"asset": ...} references lead.
const std::string& AssetsFolder();
/// A folder of this process in memory (/dev/shm) or else under the system's temporary folder, emptied by
/// ClearScratch.
const std::string& ScratchFolder();
void ClearScratch();
/// Puts an input file in place: a plain write, as the harness needs neither atomicity nor the disk.
bool WriteScratchFile(const std::string& path, std::string_view bytes);

/// The input as text (the readers take text; bytes that are not UTF-8 are part of what they must survive).
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Stops at once when something a reader promises does not hold; the fuzzer records the input as a crash.
[[noreturn]] void Violated(const std::string& what);

}  // namespace fuzz
