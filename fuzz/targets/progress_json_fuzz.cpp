// The input is the progress text, as text handed to the record and as the local progress file. The reading
// and its properties live beside the reader (game/flow/progress/fuzz_entry.h); a refusal writes one error
// line.

#include <span>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "game/flow/progress/fuzz_entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ClearScratch();
    fuzz::TakeErrorCount();
    const ProgressFuzz::Outcome outcome = ProgressFuzz::CheckProgressJson(std::span(data, size));
    if (outcome.broken) fuzz::Violated(*outcome.broken);
    const int errors = fuzz::TakeErrorCount();
    if (errors != outcome.expectedErrors)
        fuzz::Violated(std::to_string(errors) + " error lines where the readers promise " +
                       std::to_string(outcome.expectedErrors));
    return 0;
}
