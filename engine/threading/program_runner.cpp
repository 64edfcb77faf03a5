/*
 * Starts a child with fork and exec, then collects its output and how it ended. Run reads the
 * status pipe first: end of file means exec succeeded, a StartFailure record means it did not. It
 * then drains output and error together and reaps the child last, because a child blocked on a
 * full pipe would not exit. RunOnWorker queues the same blocking call on a pool.
 */
#include "engine/threading/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "engine/core/log.h"
#include "engine/threading/worker_pool.h"

namespace engine {
namespace {

constexpr std::size_t kReadChunkBytes = 16 * 1024;
constexpr int kCannotStartStatus = 127;  // what a child that failed before exec exits with, as shells do

// What the child reports through the status pipe when it fails before exec.
enum class StartStage : int { WorkingFolder, Exec };
// Crosses the pipe as raw bytes between two copies of one process, so it needs no encoding. It is
// small enough for the pipe to take in one piece, which lets the parent tell a record from end of
// file by the byte count alone.
struct StartFailure {
    StartStage stage;
    int error;
};

// Leaves -1 behind so that a second call, such as the one from ~Pipes, does nothing. Closing the
// same number twice could close a descriptor another thread has just been given.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Every descriptor the run opens, closed on every way out.
struct Pipes {
    // -1 means not open, so a return after only some of the pipes were made closes just those.
    std::array<int, 2> output{-1, -1};
    std::array<int, 2> error{-1, -1};
    std::array<int, 2> status{-1, -1};
    int input = -1;
    ~Pipes() {
        for (auto* pair : {&output, &error, &status})
            for (int& fd : *pair) CloseFd(fd);
        CloseFd(input);
    }
};

ProgramResult NotStarted(const std::string& program, std::string reason) {
    ProgramResult result;
    result.failure = std::move(reason);
    Log::Error("ProgramRunner: cannot start '" + program + "': " + result.failure);
    return result;
}

// Reads both streams until each reaches its end, waiting on whichever has data.
void DrainTogether(int outputFd, int errorFd, ProgramResult& result) {
    std::array<pollfd, 2> fds{pollfd{outputFd, POLLIN, 0}, pollfd{errorFd, POLLIN, 0}};
    std::array<std::string*, 2> sinks{&result.output, &result.error};
    int open = 2;
    char buffer[kReadChunkBytes];
    // End of file needs every holder of a write end to let go, so a background process that
    // inherited the program's output keeps this loop going after the program itself has exited.
    while (open > 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            Log::Error("ProgramRunner: waiting for output failed: " + std::generic_category().message(errno));
            return;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // Any event leads to a read, not only POLLIN: a closed writer may show up as POLLHUP
            // alone, and the read that then returns 0 is what ends the stream.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                fds[i].fd = -1;  // the owner closes it; poll skips negative descriptors
                --open;
            }
        }
    }
}

}  // namespace

ProgramResult ProgramRunner::Run(const std::string& program, const std::vector<std::string>& arguments,
                                 const std::string& workingFolder) {
    if (program.empty()) return NotStarted(program, "no program named");

    // Everything the child needs is built before fork: after it only async-signal-safe calls are allowed.
    std::vector<std::string> words;
    words.reserve(arguments.size() + 1);
    words.push_back(program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into the strings of words, so words must not change from here until exec.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const char* folder = workingFolder.empty() ? nullptr : workingFolder.c_str();

    Pipes pipes;
    // Close-on-exec is set as the pipes are made, so a program that another thread starts
    // meanwhile does not carry off a write end and delay our end of file.
    if (::pipe2(pipes.output.data(), O_CLOEXEC) != 0 || ::pipe2(pipes.error.data(), O_CLOEXEC) != 0 ||
        ::pipe2(pipes.status.data(), O_CLOEXEC) != 0)
        return NotStarted(program, "no pipes: " + std::generic_category().message(errno));
    pipes.input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (pipes.input < 0)
        return NotStarted(program, "no /dev/null: " + std::generic_category().message(errno));

    const pid_t pid = ::fork();
    if (pid < 0) return NotStarted(program, "fork failed: " + std::generic_category().message(errno));
    if (pid == 0) {
        StartFailure failure{StartStage::Exec, 0};
        // The copies dup2 makes lack the close-on-exec flag, so they survive exec as the program's
        // standard streams while the originals close.
        if (::dup2(pipes.input, STDIN_FILENO) < 0 || ::dup2(pipes.output[1], STDOUT_FILENO) < 0 ||
            ::dup2(pipes.error[1], STDERR_FILENO) < 0) {
            failure.error = errno;
        } else if (folder != nullptr && ::chdir(folder) != 0) {
            failure = {StartStage::WorkingFolder, errno};
        } else {
            ::execvp(argv[0], argv.data());
            // Reached only when execvp fails, since success replaces the process. The lookup
            // happens after chdir, so a relative program path such as "bin/tool" is resolved from
            // workingFolder.
            failure.error = errno;
        }
        // The exit that follows is _exit, which runs no exit handlers and flushes no stdio
        // buffers: those are copies of the parent's, and buffered text would come out twice.
        [[maybe_unused]] const ssize_t ignored = ::write(pipes.status[1], &failure, sizeof failure);
        ::_exit(kCannotStartStatus);
    }

    // The parent must give up its write ends before reading. With its own copy still open, the
    // status read below would block for ever after a successful exec, and so would the drain.
    CloseFd(pipes.output[1]);
    CloseFd(pipes.error[1]);
    CloseFd(pipes.status[1]);
    CloseFd(pipes.input);

    // The status pipe closes on a successful exec (close-on-exec) and carries the reason otherwise.
    StartFailure failure{};
    ssize_t got = 0;
    do got = ::read(pipes.status[0], &failure, sizeof failure);
    while (got < 0 && errno == EINTR);

    ProgramResult result;
    if (got == static_cast<ssize_t>(sizeof failure)) {
        // The child has to be reaped on this path too or it stays a zombie. Its exit status is
        // dropped because the record already says more.
        int ignored = 0;
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
        const std::string reason = std::generic_category().message(failure.error);
        return NotStarted(program, failure.stage == StartStage::WorkingFolder
                                       ? "working folder '" + workingFolder + "': " + reason
                                       : reason);
    }
    result.started = true;

    DrainTogether(pipes.output[0], pipes.error[0], result);

    int status = 0;
    pid_t waited = 0;
    do waited = ::waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    // started stays true and exitCode keeps its default of -1, so the caller still gets the
    // captured output.
    if (waited < 0) {
        Log::Error("ProgramRunner: lost track of '" + program +
                   "': " + std::generic_category().message(errno));
    } else if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        // For example, a program ended by SIGKILL, signal 9, gives signal = 9 and exitCode = 137.
        result.exitCode = 128 + result.signal;
    }
    return result;
}

bool ProgramRunner::RunOnWorker(WorkerPool& pool, std::string program, std::vector<std::string> arguments,
                                std::string workingFolder, Callback onDone) {
    // The job owns all its inputs, so the caller's strings may go at once. It occupies one worker
    // until the program ends, and the result passed to onDone is a local that lives only for that
    // call.
    return pool.Submit([program = std::move(program), arguments = std::move(arguments),
                        workingFolder = std::move(workingFolder), onDone = std::move(onDone)] {
        const ProgramResult result = Run(program, arguments, workingFolder);
        if (onDone) onDone(result);
    });
}

}  // namespace engine
