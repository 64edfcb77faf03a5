/*
 * Sorts a copy of the samples and reads five order statistics from it by integer index, without
 * interpolating.
 */
#include "tavik-common/performance/performance_averages.h"

#include <algorithm>
#include <vector>

namespace TavikCommon {

PerformanceAverages PerformanceAverages::CalculateAveragesFromArray(std::span<const float> dataSet) {
    if (dataSet.empty()) return {};
    std::vector<float> sorted(dataSet.begin(), dataSet.end());
    std::stable_sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // For n = 5 the indices are 0, 1, 2, 3 and 3; n = 1 gives 0 throughout.
    return {sorted[0], sorted[n / 4], sorted[(2 * n) / 4], sorted[(3 * n) / 4], sorted[(99 * n - 99) / 100]};
}

}  // namespace TavikCommon
