// The input is a JSON description of an Android-side answer object, handed to every result callback and
// answer reader of the service layer. The reading and its properties live beside the readers
// (plenvo-sdk/android/fuzz_entry.h).

#include <span>

#include "fuzz/support/fuzz_support.h"
#include "plenvo-sdk/android/fuzz_entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto broken = ServiceFuzz::CheckServiceAnswer(std::span(data, size))) fuzz::Violated(*broken);
    return 0;
}
