#pragma once
// PerformanceTestFrameTimeRecorder: records every frame of a performance run, split into named
// sections, and turns the sections into results on demand. The buffer doubles before it would wrap,
// so no frame of a run is overwritten; its capacity only grows and carries over between runs.
// Main thread only.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/frame_timing.h"
#include "tavik-common/performance/performance_test_frame_time_buffer.h"
#include "tavik-common/performance/performance_test_results.h"
#include "tavik-common/performance/performance_test_section_data.h"

namespace TavikCommon {

class PerformanceTestFrameTimeRecorder {
  public:
    static constexpr int NUM_TRACKED_FRAMES = 12000;

    PerformanceTestFrameTimeRecorder();

    /// Made on first use and kept.
    static PerformanceTestFrameTimeRecorder& Instance();
    /// Replaces the kept recorder (a fresh one when given none).
    static void SetInstance(std::unique_ptr<PerformanceTestFrameTimeRecorder> recorder);

    /// Records the last finished frame. Frames without timings, or with a GPU time of 0, are skipped.
    void CaptureFrame();
    void InitialiseProfiler();
    /// The previous section ends where this one starts: at the current frame.
    void StartNewSection(std::string sectionName);
    void ClearData();
    /// Empties sections and frames for the next run; stays initialised.
    void Deactivate();
    /// Fills each section's arrays from the buffer; the list ends at the first section with no frame.
    PerformanceTestResults GetPerformanceResults();

    bool IsInitialized() const { return _isInitialized; }
    const PerformanceTestFrameTimeBuffer& Buffer() const { return _buffer; }
    const std::vector<PerformanceTestSectionData>& Sections() const { return _sections; }

  private:
    bool _isInitialized = false;
    PerformanceTestFrameTimeBuffer _buffer;
    std::vector<PerformanceTestSectionData> _sections;

    inline static std::unique_ptr<PerformanceTestFrameTimeRecorder> _instance;
    /// One timing record reused for every query.
    inline static std::array<engine::FrameTiming, 1> _frameTiming{};
};

}  // namespace TavikCommon
