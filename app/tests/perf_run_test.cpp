// The host's automated performance run over the sample game: every frame drawn and measured, one
// section for the one scene the build list holds after its front end, and both texts printed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/host.h"
#include "app/host_options.h"
#include "app/tests/host_run.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

std::string RunCapturing(const app::HostOptions& options, int& drawnFrames, int& frames) {
    hosttest::HostRun run = hosttest::RunHostForReport(options, [&](int, bool drawn) {
        ++frames;
        if (drawn) ++drawnFrames;
    });
    return std::move(run.report);
}

// From boot, the run waits in the sample level (the first main level of a fresh start), then loads each
// scene of the level map after the front end through the loading scene; the road's own stand-ins (the
// front end's level pick, the road scenes' ends) stand still meanwhile.
TEST(PerformanceRunHost, DrawsEveryFrameAndPrintsOneMeasuredSectionPerSceneAfterTheFrontEnd) {
    testkit::TestWorld world;
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = (world.dataFolder() / "data").string();
    options.serviceData = (world.dataFolder() / "service").string();
    options.perfRun = true;
    int drawn = 0;
    int frames = 0;
    const std::string out = RunCapturing(options, drawn, frames);

    EXPECT_EQ(drawn, frames);
    EXPECT_NEAR(frames, (5 + 7 * 10) * 60, 4)
        << "5 s before, then 5 s settling and 5 s recording of each scene";
    const std::size_t summary = out.find("performance summary:\nModel: ");
    ASSERT_NE(summary, std::string::npos) << out;
    EXPECT_NE(out.find("  Target FPS: 60  \n", summary), std::string::npos);
    std::size_t at = summary;
    for (const char* scene :
         {"Sample", "OneScene", "ThreeScenesA", "ThreeScenesB", "ThreeScenesC", "Extra", "KVRChapter"}) {
        const std::size_t section =
            out.find(std::string("% of frames dropped in ") + scene + "\nCPU 99th Percentile: [", at);
        ASSERT_NE(section, std::string::npos) << scene << "\n" << out.substr(summary);
        // Measured times: the slowest frame cannot read 0.
        const std::size_t cpu = out.find("CPU 99th Percentile: [", section) + 22;
        EXPECT_GT(std::stod(out.substr(cpu)), 0.0) << out.substr(section);
        const std::size_t gpu = out.find("GPU 99th Percentile: [", section) + 22;
        EXPECT_GT(std::stod(out.substr(gpu)), 0.0);
        at = section + 1;
    }
    EXPECT_EQ(out.find("dropped in", out.find("dropped in KVRChapter") + 30), std::string::npos)
        << "one section per scene";
}

TEST(PerformanceRunHost, TheOptionIsParsed) {
    app::HostOptions options;
    std::string error;
    ASSERT_TRUE(app::ParseHostOptions({"--perf-run"}, options, error)) << error;
    EXPECT_TRUE(options.perfRun);
    EXPECT_NE(app::HostUsage().find("--perf-run"), std::string::npos);
}

}  // namespace
