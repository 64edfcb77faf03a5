// The host tests' own run helper: a command line the host rejects fails the calling test with the
// host's reason and runs nothing, so that no test passes on a run it did not ask for.

#include "app/tests/host_run.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(HostRunHelper, ARejectedCommandLineFailsTheTestAndRunsNothing) {
    hosttest::HostRun run;
    run.exitCode = 7;
    EXPECT_NONFATAL_FAILURE(run = hosttest::RunHostWithArgs({"--platform", "ios"}),
                            "--platform needs android or desktop");
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_TRUE(run.report.empty());
    EXPECT_TRUE(run.lines.empty());
}

}  // namespace
