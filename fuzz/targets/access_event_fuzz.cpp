// The input is a service event message, queued and dispatched by the access API and queued by the social API.
// The reading and its properties live beside the readers (plenvo-sdk/android/fuzz_entry.h).

#include <span>

#include "fuzz/support/fuzz_support.h"
#include "plenvo-sdk/android/fuzz_entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto broken = ServiceFuzz::CheckAccessEvent(std::span(data, size))) fuzz::Violated(*broken);
    return 0;
}
