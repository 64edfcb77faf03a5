/*
 * Tests the wrapping buffer by itself, then the recorder on top of it, fed with scripted frame
 * timings inside a test world. A timing goes in through ReportFrame and is picked up by
 * CaptureFrame, so a test decides which frames the recorder sees. Growth, skipped frames and
 * section cuts are checked on local recorders, which keeps them apart from the shared instance
 * that the last test replaces.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/frame_timing.h"
#include "engine/core/time.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "tavik-common/performance/performance_test_frame_time_recorder.h"
#include "tavik-common/performance/wrapping_buffer.h"
#include "testkit/test_world.h"

namespace TavikCommon {
namespace {

// The main-thread time is 1 ms below the frame time and the render-thread time is 2 ms, so a
// mix-up between the arrays shows in the checks. The default GPU time is above 0, as a frame with
// 0 would be skipped.
engine::FrameTiming Timing(double frame, double gpu = 4.0) {
    return {frame, frame - 1.0, 2.0, gpu, 0.5f, 1.0f};
}

/// Reports one finished frame with the given times to the scripted source and captures it.
void CaptureOne(PerformanceTestFrameTimeRecorder& recorder, const engine::FrameTiming& timing) {
    engine::FrameTimingManager::ReportFrame(timing);
    recorder.CaptureFrame();
}

TEST(WrappingBuffer, OverwrittenFramesAnswerFalseWithSlotZeroAndClearKeepsTheSlots) {
    WrappingBuffer<int> buffer(4);
    for (int i = 10; i < 16; ++i) buffer.PushBack(i);  // frames 0..5; slots hold 14 15 12 13
    EXPECT_EQ(buffer.FrameCount(), 6);
    // Six frames in four slots leave frames 2 to 5, and 6 - 4 = 2 is the earliest.
    EXPECT_EQ(buffer.EarliestFrameInBuffer(), 2);
    int value = -1;
    EXPECT_TRUE(buffer.GetDataForFrame(2, value));
    EXPECT_EQ(value, 12);
    EXPECT_TRUE(buffer.GetDataForFrame(5, value));
    EXPECT_EQ(value, 15);
    // Frame 1 lay in slot 1, which frame 5 has since taken. The answer is false, yet value is
    // still written.
    EXPECT_FALSE(buffer.GetDataForFrame(1, value));
    EXPECT_EQ(value, 14) << "slot 0's content";

    buffer.Resize(8);  // slots keep their index
    EXPECT_EQ(buffer.Capacity(), 8);
    EXPECT_EQ(buffer.data[1], 15);
    // Six frames fit into eight slots, so frame 0 counts as present again although slot 0 holds
    // frame 4's value. This is why the recorder has to grow its buffer before it wraps, not after.
    EXPECT_EQ(buffer.EarliestFrameInBuffer(), 0);

    buffer.Clear();
    EXPECT_EQ(buffer.FrameCount(), 0);
    // Clear resets the count and leaves old values in place until a push writes over them.
    EXPECT_EQ(buffer.data[0], 14);
    buffer.PushBack(99);
    EXPECT_EQ(buffer.data[0], 99);

    // With no slots a push is ignored, so the count stays 0 and no frame can be read.
    WrappingBuffer<int> empty(0);
    empty.PushBack(1);
    EXPECT_EQ(empty.FrameCount(), 0);
    EXPECT_FALSE(empty.GetDataForFrame(0, value));
}

TEST(FrameTimeRecorder, TheBufferDoublesAtTheTwelveThousandthCaptureKeepingEveryFrame) {
    testkit::TestWorld world;
    PerformanceTestFrameTimeRecorder recorder;
    // The first capture clears this section, because the recorder is not yet initialised. The
    // checks below look only at the buffer.
    recorder.StartNewSection("Run");
    // The last of these captures finds the head at 11998, one short of the growth point, so the
    // capacity is unchanged.
    for (int i = 0; i < 11999; ++i) CaptureOne(recorder, Timing(10.0 + i));
    EXPECT_EQ(recorder.Buffer().Capacity(), 12000);
    EXPECT_EQ(recorder.Buffer().FrameCount(), 11999);

    // This capture finds the head at 11999, above 12000 - 2, and doubles the buffer before storing
    // its frame.
    CaptureOne(recorder, Timing(10.0 + 11999));
    EXPECT_EQ(recorder.Buffer().Capacity(), 24000);
    EXPECT_EQ(recorder.Buffer().FrameCount(), 12000);
    PerformanceTestFrameTimes frame;
    EXPECT_TRUE(recorder.Buffer().GetDataForFrame(0, frame));
    EXPECT_FLOAT_EQ(frame.frameTime, 10.0f);
    EXPECT_TRUE(recorder.Buffer().GetDataForFrame(11999, frame));
    EXPECT_FLOAT_EQ(frame.frameTime, 12009.0f);

    // The grown capacity carries over a deactivation; the initialised flag stays set.
    recorder.Deactivate();
    EXPECT_TRUE(recorder.IsInitialized());
    EXPECT_TRUE(recorder.Sections().empty());
    EXPECT_EQ(recorder.Buffer().FrameCount(), 0);
    EXPECT_EQ(recorder.Buffer().Capacity(), 24000);
}

TEST(FrameTimeRecorder, CapturesTheFourTimesTheRealTimeAndTheScaleAndSkipsUntimedFrames) {
    testkit::TestWorld world;
    PerformanceTestFrameTimeRecorder recorder;
    recorder.StartNewSection("Before");  // the first capture clears the recorder
    recorder.CaptureFrame();             // nothing reported yet: unavailable
    EXPECT_TRUE(recorder.IsInitialized());
    EXPECT_TRUE(recorder.Sections().empty());
    EXPECT_EQ(recorder.Buffer().FrameCount(), 0);

    // Moves the clock on, so that the capture time can be told from a default of 0.
    world.Step(30);
    CaptureOne(recorder, {16.5, 12.25, 3.5, 4.75, 0.5f, 1.0f});
    engine::FrameTimingManager::ReportUnavailable();
    recorder.CaptureFrame();
    CaptureOne(recorder, Timing(20.0, 0.0));      // no GPU time
    CaptureOne(recorder, Timing(20.0, 1.0e-50));  // 0 once converted to float
    // Of the four captures since the step, only the first had usable timings.
    ASSERT_EQ(recorder.Buffer().FrameCount(), 1);

    PerformanceTestFrameTimes frame;
    ASSERT_TRUE(recorder.Buffer().GetDataForFrame(0, frame));
    EXPECT_FLOAT_EQ(frame.frameTime, 16.5f);
    EXPECT_FLOAT_EQ(frame.cpuTime, 12.25f);
    EXPECT_FLOAT_EQ(frame.cpuRenderTime, 3.5f);
    EXPECT_FLOAT_EQ(frame.gpuTime, 4.75f);
    EXPECT_FLOAT_EQ(frame.renderScale, 0.5f);
    // The world has not stepped since the capture, so the clock still gives the same time.
    EXPECT_DOUBLE_EQ(frame.timeAtCapture, engine::Time::realtimeSinceStartupAsDouble());
    EXPECT_GT(frame.timeAtCapture, 0.4);
}

TEST(FrameTimeRecorder, SectionsAreCutAtTheHeadAndTheFirstEmptyOneEndsTheResults) {
    testkit::TestWorld world;
    RegisterCoreTypes();  // the results read the version record
    PerformanceTestFrameTimeRecorder recorder;
    // Initialising first protects section A, which the first capture would otherwise clear.
    recorder.InitialiseProfiler();
    recorder.StartNewSection("A");
    for (int i = 0; i < 3; ++i) CaptureOne(recorder, Timing(10.0 + i));
    recorder.StartNewSection("B");
    CaptureOne(recorder, Timing(20.0));
    CaptureOne(recorder, Timing(21.0));
    recorder.StartNewSection("C");  // two in one frame: C is empty and ends the list
    recorder.StartNewSection("D");
    // The sections now start at 0, 3, 5 and 5 with the head at 6, so D has one frame while C has
    // none.
    CaptureOne(recorder, Timing(30.0));

    const PerformanceTestResults results = recorder.GetPerformanceResults();
    // D is missing despite its frame, because the results stop at C and do not skip over it.
    ASSERT_EQ(results.sectionDataList.size(), 2u);
    EXPECT_EQ(results.sectionDataList[0].name, "A");
    EXPECT_EQ(results.sectionDataList[0].sectionFrameTimes, (std::vector<float>{10, 11, 12}));
    EXPECT_EQ(results.sectionDataList[0].sectionCPUTimes, (std::vector<float>{9, 10, 11}));
    EXPECT_EQ(results.sectionDataList[1].frameIndex, 3);
    EXPECT_EQ(results.sectionDataList[1].sectionFrameTimes, (std::vector<float>{20, 21}));
    EXPECT_EQ(results.sectionDataList[1].sectionCaptureTimes.size(), 2u);
    EXPECT_EQ(recorder.Sections()[0].sectionGPUTimes, (std::vector<float>{4, 4, 4}))
        << "the kept sections are filled";

    // A last section with no frame after it is left out too.
    recorder.Deactivate();
    // The recorder is still initialised, and both this section's start and the head are 0, which
    // makes its length 0.
    recorder.StartNewSection("Empty");
    EXPECT_TRUE(recorder.GetPerformanceResults().sectionDataList.empty());
}

TEST(FrameTimeRecorder, TheInstanceIsKeptUntilReplaced) {
    PerformanceTestFrameTimeRecorder& first = PerformanceTestFrameTimeRecorder::Instance();
    EXPECT_EQ(&PerformanceTestFrameTimeRecorder::Instance(), &first);
    auto replacement = std::make_unique<PerformanceTestFrameTimeRecorder>();
    // SetInstance takes ownership, so the address is noted before the pointer is moved away.
    PerformanceTestFrameTimeRecorder* raw = replacement.get();
    PerformanceTestFrameTimeRecorder::SetInstance(std::move(replacement));
    // The recorder behind first is gone by now, so the comparison uses the new address and leaves
    // first alone.
    EXPECT_EQ(&PerformanceTestFrameTimeRecorder::Instance(), raw);
}

}  // namespace
}  // namespace TavikCommon
