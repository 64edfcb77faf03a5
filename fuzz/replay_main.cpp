// Replays a fuzz target's corpus without libFuzzer: every file under the folders (or the files) named on
// the command line goes through the target's entry once, in name order. A crash fails the run, as it
// would fail the campaign; a corpus with no file at all fails too, so a lost corpus is noticed.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/support/fuzz_support.h"

// The sanitizers end a run through their own exit, not a signal; their hook names the input then.
#if defined(__SANITIZE_ADDRESS__)
#define VARROW_HAS_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARROW_HAS_SANITIZER_HOOKS 1
#endif
#endif
#ifdef VARROW_HAS_SANITIZER_HOOKS
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// The input being replayed, named when the run dies on it.
char g_current[4096] = "";

void SayWhichInput() {
    const char prefix[] = "replay: died on input ";
    (void)!::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!::write(STDERR_FILENO, g_current, std::strlen(g_current));
    (void)!::write(STDERR_FILENO, "\n", 1);
}

void OnFatalSignal(int signal) {
    SayWhichInput();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef VARROW_HAS_SANITIZER_HOOKS
    __sanitizer_set_death_callback(SayWhichInput);
#endif
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(signal, OnFatalSignal);
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(path, ec)) {
            inputs.push_back(path);
        } else {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: the corpus holds no input\n");
        return 2;
    }
    std::sort(inputs.begin(), inputs.end());
    LLVMFuzzerInitialize(&argc, &argv);
    for (const auto& input : inputs) {
        std::snprintf(g_current, sizeof g_current, "%s", input.c_str());
        std::ifstream in(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
