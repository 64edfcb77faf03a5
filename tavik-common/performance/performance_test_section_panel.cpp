/*
 * Fills one row of text fields from a section's statistics, colours the dropped-frames figure and
 * flips the visibility of the averages block. The figures are worked out from the section's
 * per-frame arrays during PrintResults, so those arrays have to be filled beforehand.
 */
#include "tavik-common/performance/performance_test_section_panel.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "tavik-common/performance/performance_text.h"

namespace TavikCommon {

void PerformanceTestSectionPanel::PrintResults(const PerformanceTestSectionData& section,
                                               float failThreshold) {
    const float pct = section.GetPercentageOfFramesDropped();
    if (title) title->text = section.name;
    if (droppedFramesResults) {
        // Tested before the threshold, so even a failThreshold of 0 leaves a section without drops
        // green; a tiny rounding remainder counts as none.
        if (engine::Mathf::Approximately(pct, 0.0f)) {
            droppedFramesResults->color = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
        } else if (pct < failThreshold) {
            // With the default threshold of 10, a figure of 9.99 is orange and 10 is red.
            droppedFramesResults->color = engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
        } else {
            droppedFramesResults->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
        }
        droppedFramesResults->text = PerformanceText::TwoDecimals(pct) + "%";
    }
    if (frameTimeResults) frameTimeResults->text = FormatAverages(section.GetFrameTimeAverages());
    if (cpuResults) cpuResults->text = FormatAverages(section.GetCpuPerformanceAverages());
    if (gpuResults) gpuResults->text = FormatAverages(section.GetGpuPerformanceAverages());
}

void PerformanceTestSectionPanel::ToggleAveragesActive() {
    if (averages) averages->SetActive(!averages->activeSelf());
}

std::string PerformanceTestSectionPanel::FormatAverages(const PerformanceAverages& averages) {
    std::string text;
    // The lines carry no labels, so captions placed beside the text depend on this order.
    for (const float value : {averages.percentile99, averages.percentile75, averages.median,
                              averages.percentile25, averages.min}) {
        text += PerformanceText::TwoDecimals(value) + "ms \n";
    }
    return text;
}

}  // namespace TavikCommon
