// The input is a cloud-save adapter's response text, read as one file's answer and as a fetch listing. The
// reading and its properties live beside the readers (game/flow/saves/fuzz_entry.h).

#include <span>

#include "fuzz/support/fuzz_support.h"
#include "game/flow/saves/fuzz_entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto broken = SavesFuzz::CheckHubResponse(std::span(data, size))) fuzz::Violated(*broken);
    return 0;
}
