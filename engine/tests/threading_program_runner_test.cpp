/*
 * Tests running child programs and collecting their output, error text, exit code or ending
 * signal. Run blocks and returns a ProgramResult; a program that cannot start is reported in that
 * result and in the log, not by an exception. RunOnWorker does the same on a pool thread and hands
 * the result to a callback. The tests start real commands, so they need /bin/sh and common Unix
 * tools such as head, tr, printf and pwd.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/io/temporary_folder.h"
#include "engine/threading/completion_source.h"
#include "engine/threading/program_runner.h"
#include "engine/threading/worker_pool.h"
#include "testkit/log_capture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Only the tests use a shell, to make output; the runner starts programs directly.
ProgramResult Shell(const std::string& script) {
    // The whole script travels as one argument after -c, so its quoting is read by the shell
    // alone.
    return ProgramRunner::Run("/bin/sh", {"-c", script});
}

TEST(ProgramRunner, TakesMoreThan64KBOnEachStreamWithoutDeadlockAndReportsTheExitCode) {
    // The error stream is filled first: a runner that read the output to its end before the error
    // stream would wait forever on a child blocked writing to a full pipe.
    const auto result = Shell(
        "head -c 300000 /dev/zero | tr '\\0' e >&2; head -c 200000 /dev/zero | tr '\\0' o; "
        "head -c 100000 /dev/zero | tr '\\0' E >&2; exit 3");
    ASSERT_TRUE(result.started) << result.failure;
    EXPECT_EQ(result.exitCode, 3);
    // Zero means that the child ended by itself and not through a signal.
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.output, std::string(200000, 'o'));
    // Both error parts arrive complete and in the order written, 300000 and then 100000 bytes,
    // although output was written between them.
    EXPECT_EQ(result.error, std::string(300000, 'e') + std::string(100000, 'E'));
}

TEST(ProgramRunner, ArgumentsReachTheProgramWithoutAShell) {
    // printf repeats its format for each remaining argument, so each one shows up in its own
    // brackets. A shell would have expanded $HOME and *, and cut the command at the semicolon; the
    // last pair proves that an empty argument is passed on too.
    const auto result = ProgramRunner::Run("printf", {"[%s]", "two words", "$HOME", "*", "a;b", ""});
    ASSERT_TRUE(result.started) << result.failure;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "[two words][$HOME][*][a;b][]");
    EXPECT_EQ(result.error, "");
}

TEST(ProgramRunner, RunsInTheGivenWorkingFolder) {
    TemporaryFolder folder("runner-test");
    const auto result = ProgramRunner::Run("pwd", {"-P"}, folder.Path());
    ASSERT_TRUE(result.started) << result.failure;
    // pwd -P prints the path with symbolic links resolved, so the expected path must be made
    // canonical as well; the temporary folder may lie behind a link.
    EXPECT_EQ(result.output, std::filesystem::canonical(folder.Path()).string() + "\n");
}

TEST(ProgramRunner, ReportsWhatCouldNotStart) {
    testkit::LogCapture log;
    log.ExpectError("ProgramRunner: cannot start");
    struct Case {
        const char* name;
        std::string program;
        std::string folder;
        // A part of the failure text that must be present, not the whole message.
        const char* reason;
    };
    const Case cases[] = {
        {"missing program", "varrow-no-such-program", "", "No such file"},
        {"missing path", "/nonexistent/tool", "", "No such file"},
        {"missing folder", "pwd", "/nonexistent/folder", "working folder"},
        {"no program", "", "", "no program"},
    };
    for (const auto& c : cases) {
        // The missing-folder case names a program that does exist, so the folder alone can be what
        // stops it.
        const auto result = ProgramRunner::Run(c.program, {}, c.folder);
        EXPECT_FALSE(result.started) << c.name;
        EXPECT_NE(result.failure.find(c.reason), std::string::npos) << c.name << ": " << result.failure;
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "ProgramRunner: cannot start"), 4);
}

TEST(ProgramRunner, AProgramEndedByASignalSaysWhich) {
    // $$ is the shell's own process id, so the shell kills itself after the echo; what it had
    // written by then must still be collected.
    const auto result = Shell("echo partial; kill -9 $$");
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.signal, 9);
    // Follows the shell convention of 128 plus the signal number, here 137, so a killed program
    // never looks like exit code 0.
    EXPECT_EQ(result.exitCode, 128 + 9);
    EXPECT_EQ(result.output, "partial\n");
}

TEST(ProgramRunner, RunOnWorkerCallsBackOnTheWorker) {
    WorkerPool pool(1);
    // Takes the result and the callback's thread id together, so one Wait covers both.
    CompletionSource<std::pair<ProgramResult, std::thread::id>> done;
    ASSERT_TRUE(ProgramRunner::RunOnWorker(pool, "/bin/sh", {"-c", "echo out; echo err >&2; exit 5"}, "",
                                           [&](const ProgramResult& result) {
                                               done.TrySetResult({result, std::this_thread::get_id()});
                                           }));
    ASSERT_TRUE(done.GetTask().Wait(30s));
    const auto& [result, thread] = done.GetTask().GetResult();
    EXPECT_EQ(result.exitCode, 5);
    EXPECT_EQ(result.output, "out\n");
    EXPECT_EQ(result.error, "err\n");
    EXPECT_NE(thread, std::this_thread::get_id());

    pool.Shutdown();
    // A pool that has shut down takes no more jobs, and RunOnWorker passes that refusal on as
    // false.
    EXPECT_FALSE(ProgramRunner::RunOnWorker(pool, "true", {}, "", {}));
}

}  // namespace
}  // namespace engine
