#pragma once
// PerformanceTestSectionPanel: one section's line of the performance results panel: its name, the
// share of frames dropped coloured against the fail threshold, and the spread of its times.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "tavik-common/performance/performance_averages.h"
#include "tavik-common/performance/performance_test_section_data.h"

namespace TavikCommon {

class PerformanceTestSectionPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> droppedFramesResults;
    engine::Ref<engine::Text> frameTimeResults;  ///< may be empty
    engine::Ref<engine::Text> cpuResults;
    engine::Ref<engine::Text> gpuResults;
    engine::Ref<engine::GameObject> averages;  ///< shown and hidden by ToggleAveragesActive

    /// Green with nothing dropped, orange below failThreshold, red from it on. Empty text fields are
    /// passed over.
    void PrintResults(const PerformanceTestSectionData& section, float failThreshold = 10.0f);
    void ToggleAveragesActive();

    /// percentile99, percentile75, median, percentile25 and min, one "0.00ms " line each.
    static std::string FormatAverages(const PerformanceAverages& averages);
};

}  // namespace TavikCommon
