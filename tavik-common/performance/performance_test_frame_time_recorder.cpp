/*
 * Collects per-frame timings in one growing buffer and marks each section by the absolute index of
 * its first frame. Results come from cutting the buffer at those marks and copying each range into
 * its section's arrays. The first capture clears whatever is there, so InitialiseProfiler has to
 * run before StartNewSection if the first section is to survive.
 */
#include "tavik-common/performance/performance_test_frame_time_recorder.h"

#include "engine/core/time.h"

namespace TavikCommon {

PerformanceTestFrameTimeRecorder::PerformanceTestFrameTimeRecorder() : _buffer(NUM_TRACKED_FRAMES) {}

PerformanceTestFrameTimeRecorder& PerformanceTestFrameTimeRecorder::Instance() {
    if (_instance == nullptr) _instance = std::make_unique<PerformanceTestFrameTimeRecorder>();
    return *_instance;
}

// Any earlier recorder is destroyed here, so a reference taken from Instance() before the call
// must not be used after it.
void PerformanceTestFrameTimeRecorder::SetInstance(
    std::unique_ptr<PerformanceTestFrameTimeRecorder> recorder) {
    _instance = recorder ? std::move(recorder) : std::make_unique<PerformanceTestFrameTimeRecorder>();
}

void PerformanceTestFrameTimeRecorder::CaptureFrame() {
    if (!_isInitialized) InitialiseProfiler();
    engine::FrameTimingManager::CaptureFrameTimings();
    if (engine::FrameTimingManager::GetLatestTimings(1, _frameTiming.data()) == 0) return;
    const engine::FrameTiming& timing = _frameTiming[0];
    const auto gpuTime = static_cast<float>(timing.gpuFrameTime);
    // Tested after narrowing to float, so a double too small for a float, such as 1e-50, also
    // counts as no GPU time.
    if (gpuTime == 0.0f) return;
    // A capacity of 12000 doubles once headIdx is 11999, while the last slot is still free. Frame
    // index and slot number thus stay equal, and old frames remain readable after the resize.
    if (_buffer.headIdx > _buffer.Capacity() - 2) _buffer.Resize(_buffer.Capacity() * 2);
    _buffer.PushBack({static_cast<float>(timing.cpuFrameTime),
                      static_cast<float>(timing.cpuMainThreadFrameTime),
                      static_cast<float>(timing.cpuRenderThreadFrameTime), gpuTime,
                      engine::Time::realtimeSinceStartupAsDouble(), timing.heightScale});
}

void PerformanceTestFrameTimeRecorder::InitialiseProfiler() {
    ClearData();
    _isInitialized = true;
}

void PerformanceTestFrameTimeRecorder::StartNewSection(std::string sectionName) {
    _sections.emplace_back(std::move(sectionName), _buffer.headIdx);
}

void PerformanceTestFrameTimeRecorder::ClearData() {
    _sections.clear();
    _buffer.Clear();
}

void PerformanceTestFrameTimeRecorder::Deactivate() {
    ClearData();
}

PerformanceTestResults PerformanceTestFrameTimeRecorder::GetPerformanceResults() {
    // The device facts are taken here, when results are asked for, not when recording began.
    PerformanceTestResults results;
    for (std::size_t i = 0; i < _sections.size(); ++i) {
        PerformanceTestSectionData& section = _sections[i];
        const std::int32_t start = section.frameIndex;
        const std::int32_t end = i + 1 < _sections.size() ? _sections[i + 1].frameIndex : _buffer.headIdx;
        // Starts at 0, 3 and 5 with the head at 5 give 3, 2 and 0 frames, and the 0 ends the loop.
        const std::int32_t n = end - start;
        if (n < 1) break;
        const auto count = static_cast<std::size_t>(n);
        section.sectionFrameTimes.assign(count, 0.0f);
        section.sectionCPUTimes.assign(count, 0.0f);
        section.sectionCPURenderTimes.assign(count, 0.0f);
        section.sectionGPUTimes.assign(count, 0.0f);
        section.sectionRenderScales.assign(count, 0.0f);
        section.sectionCaptureTimes.assign(count, 0.0);
        PerformanceTestFrameTimes frame;
        for (std::size_t k = 0; k < count; ++k) {
            _buffer.GetDataForFrame(start + static_cast<std::int32_t>(k), frame);
            section.sectionFrameTimes[k] = frame.frameTime;
            section.sectionCPUTimes[k] = frame.cpuTime;
            section.sectionCPURenderTimes[k] = frame.cpuRenderTime;
            section.sectionGPUTimes[k] = frame.gpuTime;
            section.sectionCaptureTimes[k] = frame.timeAtCapture;
            section.sectionRenderScales[k] = frame.renderScale;
        }
        // A copy is added; the kept section retains its filled arrays, which a later call
        // overwrites.
        results.AddSectionData(section);
    }
    return results;
}

}  // namespace TavikCommon
