#pragma once
// Runs an external program directly (no shell: the arguments reach it exactly as given), with
// standard input empty and standard output and error captured. Both streams are drained together,
// so a child that fills one pipe while we wait on the other cannot stall.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class WorkerPool;

struct ProgramResult {
    bool started = false;  ///< false when the program or the working folder could not be used; see failure
    int exitCode = -1;     ///< the exit status; 128 + the signal number when a signal ended it
    int signal = 0;        ///< the signal that ended the program, 0 when it exited
    std::string output;    ///< standard output, as read
    std::string error;     ///< standard error, as read
    std::string failure;   ///< why it did not start
};

class ProgramRunner {
  public:
    using Callback = std::function<void(const ProgramResult&)>;

    /// Blocks until the program ends. program is looked up on PATH unless it holds a "/"; an empty
    /// workingFolder keeps ours. A program that cannot start gives started = false and one error line.
    static ProgramResult Run(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingFolder = {});

    /// Runs on one of the pool's threads and calls onDone there (onDone may be empty). False when the
    /// pool no longer takes work; onDone is then never called.
    static bool RunOnWorker(WorkerPool& pool, std::string program, std::vector<std::string> arguments,
                            std::string workingFolder, Callback onDone);
};

}  // namespace engine
