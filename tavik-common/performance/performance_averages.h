#pragma once
// The spread of one kind of figure over a section: minimum, quartiles and 99th percentile.

#include <span>

namespace TavikCommon {

struct PerformanceAverages {
    float min = 0.0f;
    float percentile25 = 0.0f;
    float median = 0.0f;
    float percentile75 = 0.0f;
    float percentile99 = 0.0f;

    PerformanceAverages() = default;
    PerformanceAverages(float min_, float percentile25_, float median_, float percentile75_,
                        float percentile99_)
        : min(min_),
          percentile25(percentile25_),
          median(median_),
          percentile75(percentile75_),
          percentile99(percentile99_) {}

    /// Nearest-rank figures of a sorted copy (stable sort; indices truncate). An empty set has no
    /// element to pick and gives all zeros.
    static PerformanceAverages CalculateAveragesFromArray(std::span<const float> dataSet);
};

}  // namespace TavikCommon
