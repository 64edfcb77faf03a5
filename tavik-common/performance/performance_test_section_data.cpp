#include "tavik-common/performance/performance_test_section_data.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tavik-common/performance/performance_device_stats.h"

namespace TavikCommon {

float PerformanceTestSectionData::GetPercentageOfFramesDropped() const {
    if (sectionFrameTimes.empty()) return 0.0f;
    // Single precision throughout, as the figures were specified: the rounding of the expected count
    // is part of the result.
    const float sum = std::accumulate(sectionFrameTimes.begin(), sectionFrameTimes.end(), 0.0f);
    const auto fps = static_cast<float>(PerformanceDeviceStats::GetTargetFrameRate());
    // Multiplies before it divides (the run's total divides first, so the two may differ).
    const float expected = std::floor(sum * fps / 1000.0f);
    // No expected frame: frames / expected would be infinite, which clamps to nothing dropped.
    if (expected <= 0.0f) return 0.0f;
    const auto frames = static_cast<float>(sectionCaptureTimes.size());
    return std::clamp(1.0f - frames / expected, 0.0f, 1.0f) * 100.0f;
}

PerformanceAverages PerformanceTestSectionData::GetFrameTimeAverages() const {
    return PerformanceAverages::CalculateAveragesFromArray(sectionFrameTimes);
}

PerformanceAverages PerformanceTestSectionData::GetCpuPerformanceAverages() const {
    return PerformanceAverages::CalculateAveragesFromArray(sectionCPUTimes);
}

PerformanceAverages PerformanceTestSectionData::GetCpuRenderPerformanceAverages() const {
    return PerformanceAverages::CalculateAveragesFromArray(sectionCPURenderTimes);
}

PerformanceAverages PerformanceTestSectionData::GetGpuPerformanceAverages() const {
    return PerformanceAverages::CalculateAveragesFromArray(sectionGPUTimes);
}

PerformanceAverages PerformanceTestSectionData::GetRenderScaleAverages() const {
    return PerformanceAverages::CalculateAveragesFromArray(sectionRenderScales);
}

PerformanceAverages PerformanceTestSectionData::GetFPSAverages() const {
    std::vector<float> rates;
    int count = 0;
    float sum = 0.0f;
    const std::size_t m = sectionCaptureTimes.size();
    for (std::size_t i = 0; i + 1 < m; ++i) {
        ++count;
        sum += static_cast<float>(sectionCaptureTimes[i + 1] - sectionCaptureTimes[i]);
        if (i + 1 == m - 1 || sum > 1.0f) {
            rates.push_back(static_cast<float>(count) / sum);
            count = 0;
            sum = 0.0f;
        }
    }
    return PerformanceAverages::CalculateAveragesFromArray(rates);
}

}  // namespace TavikCommon
