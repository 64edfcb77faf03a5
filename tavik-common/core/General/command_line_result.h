#pragma once
// CommandLineResult: what a program run by CommandLineUtility left: its exit code and its two output
// texts.

#include <string>
#include <utility>

namespace TavikCommon {

struct CommandLineResult {
    int exitCode = 0;
    std::string output;
    std::string error;

    CommandLineResult() = default;
    CommandLineResult(int code, std::string out, std::string err)
        : exitCode(code), output(std::move(out)), error(std::move(err)) {}

    /// "BRASKET_COMMON:: Exit Code=<code> Output=<output> Error=<error>".
    std::string ToString() const;
};

}  // namespace TavikCommon
