// The scene resume file: what the save service's load reads of it (the members, the bundle version, the
// trigger recordings with their action names, the node ids, the integrity check) survives being written
// again and read back unchanged. The reading itself lives beside the reader in game/logic, so every build
// compiles it; the reader logs nothing, so this target needs none of fuzz_support's set-up.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "game/logic/resume_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::optional<std::string> broken =
            GameLogic::ResumeFile::CheckRoundTrip(std::span(data, size))) {
        std::fprintf(stderr, "fuzz: property broken: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
