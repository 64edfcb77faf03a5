#pragma once
// CommandLineUtility: runs an external program (a developer tool) and collects its exit code and
// output, at once or on a thread of its own. Nothing goes through a shell: the argument text is split
// into single arguments (SplitArguments) and each reaches the program as literal text.

#include <functional>
#include <string>
#include <vector>

#include "engine/threading/program_runner.h"
#include "tavik-common/core/General/command_line_result.h"

namespace TavikCommon {

class CommandLineUtility {
  public:
    using Callback = std::function<void(const CommandLineResult&)>;
    using Runner = std::function<engine::ProgramResult(const std::string& program,
                                                       const std::vector<std::string>& arguments,
                                                       const std::string& workingFolder)>;

    /// Runs command and waits for it; both texts are returned whole and untrimmed. An empty
    /// workingDirectory keeps ours. showLogs is not used.
    static CommandLineResult Execute(const std::string& command, const std::string& arguments,
                                     const std::string& workingDirectory = {}, bool showLogs = false);

    /// Runs command on a new thread and calls onDone THERE (hand anything touching the engine back to
    /// the main thread): (exit code, output trimmed, error trimmed); (0, "", "") when the program could
    /// not start; (1, the exception's message, "") when starting threw. An empty onDone is skipped.
    static void ExecuteOnThread(const std::string& command, const std::string& arguments, Callback onDone,
                                const std::string& workingDirectory = {}, bool showLogs = false);

    /// Splits at white space; double quotes group (and are removed), so "a b" is one argument. A
    /// backslash before a double quote keeps the quote. Nothing else is special.
    static std::vector<std::string> SplitArguments(const std::string& arguments);

    /// What starts programs: engine::ProgramRunner::Run unless a harness puts another in its place
    /// (empty restores it). Set it before any run, not while one is on a thread.
    static void SetRunner(Runner runner);

  private:
    static inline Runner _runner;
    static engine::ProgramResult Run(const std::string& command, const std::string& arguments,
                                     const std::string& workingDirectory);
};

}  // namespace TavikCommon
