/*
 * Checks the cycle of reporting, capturing and reading frame timings: a report can be read only
 * once a capture has latched it, and later reports leave the latched one alone until the next
 * capture.
 */
#include "engine/core/frame_timing.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class FrameTimingTest : public ::testing::Test {
  protected:
    // The manager's state is static, so it is cleared on both sides of a test.
    void SetUp() override { FrameTimingManager::ResetForTests(); }
    void TearDown() override { FrameTimingManager::ResetForTests(); }
};

TEST_F(FrameTimingTest, TheLatestIsTheReportLatchedByTheLastCapture) {
    FrameTiming out;
    FrameTimingManager::CaptureFrameTimings();
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(1, &out), 0u) << "nothing reported yet";

    FrameTimingManager::ReportFrame({16.0, 12.0, 4.0, 4.5, 0.75f, 1.0f});
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(1, &out), 0u) << "not captured yet";
    FrameTimingManager::CaptureFrameTimings();
    FrameTimingManager::ReportFrame({99.0, 0, 0, 0, 1, 1});  // a later frame does not change the latch
    ASSERT_EQ(FrameTimingManager::GetLatestTimings(1, &out), 1u);
    EXPECT_DOUBLE_EQ(out.cpuFrameTime, 16.0);
    EXPECT_DOUBLE_EQ(out.cpuMainThreadFrameTime, 12.0);
    EXPECT_DOUBLE_EQ(out.cpuRenderThreadFrameTime, 4.0);
    EXPECT_DOUBLE_EQ(out.gpuFrameTime, 4.5);
    EXPECT_FLOAT_EQ(out.heightScale, 0.75f);
    // Asking for zero timings returns zero even though one is latched.
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(0, &out), 0u);

    // An unavailable report also needs a capture, which then empties the latch.
    FrameTimingManager::ReportUnavailable();
    FrameTimingManager::CaptureFrameTimings();
    EXPECT_EQ(FrameTimingManager::GetLatestTimings(1, &out), 0u);
}

}  // namespace
}  // namespace engine
