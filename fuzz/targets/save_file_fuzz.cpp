// The input is a save file (a 16-bit metadata length, the metadata, the payload), read by the save-file
// reader's three reads and as metadata text. The reading and its properties live beside the reader
// (tavik-common/cloud-core/fuzz_entry.h).

#include <span>

#include "fuzz/support/fuzz_support.h"
#include "tavik-common/cloud-core/fuzz_entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ClearScratch();
    const auto outcome = TavikCommon::Cloud::Core::FuzzEntry::CheckSaveFile(std::span(data, size));
    if (outcome.broken) fuzz::Violated(*outcome.broken);
    return 0;
}
