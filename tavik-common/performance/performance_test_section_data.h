#pragma once
// One named section of a performance recording (one scene of a run) and its statistics. The per-frame
// arrays are filled when results are taken.

#include <cstdint>
#include <string>
#include <vector>

#include "tavik-common/performance/performance_averages.h"

namespace TavikCommon {

class PerformanceTestSectionData {
  public:
    std::int32_t frameIndex = 0;  ///< the absolute frame index at which the section began
    std::string name;
    std::vector<float> sectionFrameTimes;
    std::vector<float> sectionCPUTimes;
    std::vector<float> sectionCPURenderTimes;
    std::vector<float> sectionGPUTimes;
    std::vector<float> sectionRenderScales;
    std::vector<double> sectionCaptureTimes;

    PerformanceTestSectionData() = default;
    PerformanceTestSectionData(std::string name_, std::int32_t frameIndex_)
        : frameIndex(frameIndex_), name(std::move(name_)) {}

    /// 0..100: the share of the frames the target frame rate expected over the section's time that
    /// were not recorded. 0 with no frames.
    float GetPercentageOfFramesDropped() const;

    PerformanceAverages GetFrameTimeAverages() const;
    PerformanceAverages GetCpuPerformanceAverages() const;
    PerformanceAverages GetCpuRenderPerformanceAverages() const;
    PerformanceAverages GetGpuPerformanceAverages() const;
    PerformanceAverages GetRenderScaleAverages() const;
    /// The spread of the frame rates of roughly one-second windows of the capture times (min is the
    /// slowest window). Fewer than two capture times give no window and all zeros.
    PerformanceAverages GetFPSAverages() const;
};

}  // namespace TavikCommon
