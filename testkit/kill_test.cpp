/*
 * Counts the file steps of one complete run, then repeats the operation once per step in a forked
 * child that exits inside the hook at that step. Only the data folder on disk passes from child to
 * parent, so each run begins with an emptied, newly prepared folder and each read follows an
 * engine restart. The first count bounds the kill loop, so the operation must take the same steps
 * whenever it starts from the prepared state.
 */
#include "testkit/kill_test.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/io/application.h"
#include "engine/io/file_system.h"
#include "engine/math/clock.h"
#include "testkit/test_world.h"

namespace testkit {
namespace {

// Distinct from every code a test program ends with by itself.
constexpr int kKilledExitCode = 77;

void EmptyFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
}

// Calling an empty std::function throws, so prepare is tested first; operation and readBack are
// called untested and must be set.
void StartOld(const std::filesystem::path& dataFolder, const KillCase& killCase) {
    EmptyFolder(dataFolder);
    RestartEngine(dataFolder);
    if (killCase.prepare) killCase.prepare();
}

SavedState ReadBack(const std::filesystem::path& dataFolder, const KillCase& killCase) {
    RestartEngine(dataFolder);
    return killCase.readBack();
}

}  // namespace

const char* ToString(SavedState state) {
    switch (state) {
        case SavedState::Old:
            return "old";
        case SavedState::New:
            return "new";
        case SavedState::Mixed:
            return "mixed";
        case SavedState::Torn:
            return "torn";
    }
    return "?";
}

void RestartEngine(const std::filesystem::path& dataFolder) {
    engine::Engine::Reset();
    engine::Application::UseDataFolder(dataFolder.string());
    engine::Clock::SetFixedUtcTicks(TestWorld::kStartTicks);
}

int RunKillTest(const std::filesystem::path& dataFolder, const KillCase& killCase) {
    // Both states must be told apart, or the test could not fail.
    StartOld(dataFolder, killCase);
    EXPECT_EQ(ReadBack(dataFolder, killCase), SavedState::Old) << "the prepared state does not read as old";

    // The read above restarted the engine, while the operation has to run in the engine that
    // prepare ran in, so the old state is built again.
    StartOld(dataFolder, killCase);
    int steps = 0;
    engine::File::SetStepHookForTests([&](engine::FileStep, const std::string&) {
        ++steps;
        return true;
    });
    killCase.operation();
    // The hook must be gone before the read-back, or the reader's own file steps would add to the
    // count.
    engine::File::ResetForTests();
    EXPECT_EQ(ReadBack(dataFolder, killCase), SavedState::New)
        << "the finished operation does not read as new";
    EXPECT_GT(steps, 0) << "the operation touched no file";

    // The "fast" style forks right at the statement, so the child inherits the engine prepared
    // just above.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (int killAt = 1; killAt <= steps; ++killAt) {
        StartOld(dataFolder, killCase);
        EXPECT_EXIT(
            {
                int step = 0;
                engine::File::SetStepHookForTests([&](engine::FileStep, const std::string&) {
                    // _exit runs no destructors and flushes no stdio buffers, much like a kill.
                    // With killAt 2, the first step returns true and the second ends the child.
                    if (++step == killAt) ::_exit(kKilledExitCode);
                    return true;
                });
                killCase.operation();
                ::_exit(0);  // not killed: the operation took fewer steps than when counted
            },
            ::testing::ExitedWithCode(kKilledExitCode), "")
            << "killed at step " << killAt << " of " << steps;
        // The parent never set the hook, so the reads below run as at a real start.
        const SavedState state = ReadBack(dataFolder, killCase);
        const bool whole = state == SavedState::Old || state == SavedState::New ||
                           (state == SavedState::Mixed && killCase.filesIndependent);
        EXPECT_TRUE(whole) << "killed at step " << killAt << " of " << steps << ": " << ToString(state);
        if (killAt == steps) {
            // By the last step all data must be in place, so even independent files may not read
            // as Mixed here.
            EXPECT_EQ(state, SavedState::New) << "killed after the last step";
        }
    }
    return steps;
}

}  // namespace testkit
