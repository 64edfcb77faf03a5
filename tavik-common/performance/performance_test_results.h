#pragma once
// The results of a performance run: the device facts at the moment they were taken and the sections
// that had frames, in recording order.

#include <optional>
#include <string_view>
#include <vector>

#include "tavik-common/performance/performance_device_stats.h"
#include "tavik-common/performance/performance_test_section_data.h"

namespace TavikCommon {

class PerformanceTestResults {
  public:
    PerformanceDeviceStats performanceDeviceStats;
    std::vector<PerformanceTestSectionData> sectionDataList;

    void AddSectionData(PerformanceTestSectionData section);

    /// 0..100 over every section: the frames recorded against those the target frame rate expected,
    /// each section's expected count dividing before it multiplies. A run with no sections (or no
    /// expected frame) is 0.
    float PercentageOfFramesDropped() const;

    /// Results read from JSON text, fields under their own names; nullopt (with an error line) when
    /// the text is not a results object.
    static std::optional<PerformanceTestResults> CreateFromJson(std::string_view jsonString);

    /// The records' field tables, for the JSON reader; safe to call more than once.
    static void RegisterTypes();
};

}  // namespace TavikCommon
