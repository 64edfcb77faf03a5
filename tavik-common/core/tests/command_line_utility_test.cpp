/*
 * Runs real programs through CommandLineUtility and checks exit codes, both output streams and the
 * splitting of arguments, so it needs /bin/sh and /usr/bin/printf. Execute returns its result
 * directly and keeps the texts whole, while ExecuteOnThread trims them and reports through a
 * callback. One test swaps the runner to force an exception.
 */
#include "tavik-common/core/General/command_line_utility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "testkit/log_capture.h"

namespace {

using TavikCommon::CommandLineResult;
using TavikCommon::CommandLineUtility;

// Runs ExecuteOnThread and waits (bounded) for its callback; also gives the callback's thread.
std::pair<CommandLineResult, std::thread::id> RunOnThread(const std::string& command,
                                                          const std::string& arguments) {
    std::promise<std::pair<CommandLineResult, std::thread::id>> done;
    auto future = done.get_future();
    // The callback runs on another thread, so the result and that thread's id come back through
    // the promise.
    CommandLineUtility::ExecuteOnThread(command, arguments, [&done](const CommandLineResult& result) {
        done.set_value({result, std::this_thread::get_id()});
    });
    EXPECT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    return future.get();
}

TEST(CommandLineUtilityTest, ResultText) {
    EXPECT_EQ(CommandLineResult(3, "x", "y").ToString(), "BRASKET_COMMON:: Exit Code=3 Output=x Error=y");
}

TEST(CommandLineUtilityTest, DrainsBothStreamsAndKeepsTheTextsWhole) {
    // 1 MB on standard error, far past a pipe's buffer, and a little on standard output.
    CommandLineResult result = CommandLineUtility::Execute(
        "/bin/sh", "-c \"head -c 1048576 /dev/zero | tr '\\0' e >&2; printf '  out  '; exit 3\"");
    // Reading standard output to its end first would hang: the child would block on the full error
    // pipe before printing anything.
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.output, "  out  ");
    EXPECT_EQ(result.error, std::string(1048576, 'e'));
}

TEST(CommandLineUtilityTest, ArgumentsReachTheProgramAsLiteralText) {
    // Split by white space with double quotes grouping; no shell ever sees them.
    const std::vector<std::string> expected = {"a;b", "|", "$(false)", "two words", "", "say\"hi\""};
    // The double space before the last item adds no argument, whereas the empty pair of quotes
    // does, and a backslash keeps a quote as text.
    EXPECT_EQ(CommandLineUtility::SplitArguments("a;b | $(false) \"two words\" \"\"  say\\\"hi\\\""),
              expected);
    CommandLineResult result =
        CommandLineUtility::Execute("/usr/bin/printf", "\"[%s]\" a;b | $(echo hi) `id` \"two words\"");
    EXPECT_EQ(result.exitCode, 0);
    // printf repeats its format for each remaining argument, so every bracket pair is one
    // argument. The unquoted $(echo hi) splits at its space instead of being run.
    EXPECT_EQ(result.output, "[a;b][|][$(echo][hi)][`id`][two words]");
}

TEST(CommandLineUtilityTest, OnThreadTrimsAndCallsBackOnItsOwnThread) {
    auto [result, thread] = RunOnThread("/bin/sh", "-c \"printf '  out\\n'; printf ' err ' >&2; exit 2\"");
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.output, "out");
    EXPECT_EQ(result.error, "err");
}

TEST(CommandLineUtilityTest, OnThreadFailures) {
    testkit::LogCapture log;
    // A program that cannot start is reported in the log; the callback still comes, with exit code
    // 0 and empty texts.
    log.ExpectError("cannot start");
    auto [notStarted, thread] = RunOnThread("/nonexistent/tool", "");
    EXPECT_EQ(notStarted.exitCode, 0);
    EXPECT_EQ(notStarted.output, "");
    EXPECT_EQ(notStarted.error, "");

    // An exception from the runner becomes exit code 1, with its message in the output text and
    // not in the error text.
    CommandLineUtility::SetRunner(
        [](const std::string&, const std::vector<std::string>&, const std::string&) -> engine::ProgramResult {
            throw std::runtime_error("no threads left");
        });
    auto [threw, thread2] = RunOnThread("tool", "");
    // Replaced before the checks, so that the throwing runner does not reach later tests.
    CommandLineUtility::SetRunner({});
    EXPECT_EQ(threw.exitCode, 1);
    EXPECT_EQ(threw.output, "no threads left");
    EXPECT_EQ(threw.error, "");
}

}  // namespace
