// The input is an account id, then after a NUL byte the device's first account. The reading and its
// properties live beside the reader (tavik-common/cloud-core/fuzz_entry.h).

#include <span>

#include "fuzz/support/fuzz_support.h"
#include "tavik-common/cloud-core/fuzz_entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ClearScratch();
    const auto outcome = TavikCommon::Cloud::Core::FuzzEntry::CheckAccountFolder(std::span(data, size));
    if (outcome.broken) fuzz::Violated(*outcome.broken);
    return 0;
}
