/*
 * Turns an argument string into a list and starts a program with it, either blocking the caller or
 * on a detached thread. Both ways go through Run, which splits the text and uses the replacement
 * runner if one is set. They differ in what they hand back: Execute keeps the texts untouched and
 * passes on the message of a failed start, while ExecuteOnThread trims the texts and reports a
 * failed start as an empty result.
 */
#include "tavik-common/core/General/command_line_utility.h"

#include <exception>
#include <thread>
#include <utility>

#include "engine/threading/program_runner.h"

namespace TavikCommon {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Blank text gives an empty string: begin reaches end, so the second loop never runs.
std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::vector<std::string> CommandLineUtility::SplitArguments(const std::string& arguments) {
    std::vector<std::string> list;
    std::string current;
    // Set by quotes as well as characters, so -m "" yields two arguments, the second empty, while
    // repeated spaces yield none.
    bool inArgument = false;
    bool quoted = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        char c = arguments[i];
        // Tested before the plain quote, so \" adds a quote without toggling grouping; other
        // backslashes fall through as text, leaving C:\dir whole.
        if (c == '\\' && i + 1 < arguments.size() && arguments[i + 1] == '"') {
            current += '"';
            inArgument = true;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
            inArgument = true;  // "" is an empty argument
        } else if (IsSpace(c) && !quoted) {
            if (inArgument) list.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // The last argument may have no space after it; an unclosed quote also ends here, keeping its
    // spaces.
    if (inArgument) list.push_back(std::move(current));
    return list;
}

void CommandLineUtility::SetRunner(Runner runner) {
    _runner = std::move(runner);
}

engine::ProgramResult CommandLineUtility::Run(const std::string& command, const std::string& arguments,
                                              const std::string& workingDirectory) {
    if (_runner) return _runner(command, SplitArguments(arguments), workingDirectory);
    return engine::ProgramRunner::Run(command, SplitArguments(arguments), workingDirectory);
}

CommandLineResult CommandLineUtility::Execute(const std::string& command, const std::string& arguments,
                                              const std::string& workingDirectory, bool showLogs) {
    engine::ProgramResult result = Run(command, arguments, workingDirectory);
    if (!result.started) return CommandLineResult(result.exitCode, {}, result.failure);
    return CommandLineResult(result.exitCode, std::move(result.output), std::move(result.error));
}

void CommandLineUtility::ExecuteOnThread(const std::string& command, const std::string& arguments,
                                         Callback onDone, const std::string& workingDirectory,
                                         bool showLogs) {
    // A thread of its own, as the callers expect; it is detached, so the callback is the only end.
    std::thread([command, arguments, workingDirectory, onDone = std::move(onDone)] {
        CommandLineResult answer;
        try {
            engine::ProgramResult result = Run(command, arguments, workingDirectory);
            if (!result.started) {
                answer = CommandLineResult(0, {}, {});
            } else {
                answer = CommandLineResult(result.exitCode, Trim(result.output), Trim(result.error));
            }
        } catch (const std::exception& exception) {
            answer = CommandLineResult(1, exception.what(), {});
        }
        // Outside the try, so onDone must not throw: an exception leaving a thread ends the
        // process.
        if (onDone) onDone(answer);
    }).detach();
}

}  // namespace TavikCommon
