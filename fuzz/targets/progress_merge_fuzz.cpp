// The input is two progress texts (or saved mandalas) split at the first NUL byte, merged as the cloud sync
// merges them. The merging and its properties live beside the merges (game/flow/saves/fuzz_entry.h).

#include <span>

#include "fuzz/support/fuzz_support.h"
#include "game/flow/saves/fuzz_entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ClearScratch();
    if (const auto broken = SavesFuzz::CheckProgressMerge(std::span(data, size))) fuzz::Violated(*broken);
    return 0;
}
