/*
 * Gathers finished sections, works out the share of frames dropped over the whole run, and
 * describes the three record types to the reflection layer so that results can be read back from
 * JSON. The dropped share uses the target frame rate at the time of the call, not the one stored
 * in performanceDeviceStats. CreateFromJson registers the types before it reads, since the reader
 * works from their field tables.
 */
#include "tavik-common/performance/performance_test_results.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/reflect/json_record.h"
#include "engine/reflect/registration.h"

namespace TavikCommon {

void PerformanceTestResults::AddSectionData(PerformanceTestSectionData section) {
    // The section arrives by value, so a caller can keep its own or move it in.
    sectionDataList.push_back(std::move(section));
}

float PerformanceTestResults::PercentageOfFramesDropped() const {
    const auto fps = static_cast<float>(PerformanceDeviceStats::GetTargetFrameRate());
    long long expected = 0;
    long long frames = 0;
    for (const PerformanceTestSectionData& section : sectionDataList) {
        const float sum =
            std::accumulate(section.sectionFrameTimes.begin(), section.sectionFrameTimes.end(), 0.0f);
        // Each section is rounded down on its own, so part frames do not carry over: two sections
        // of 25 ms at 60 fps expect 1 + 1 frames, not the 3 of a single 50 ms stretch.
        expected += static_cast<long long>(std::floor(sum / 1000.0f * fps));
        frames += static_cast<long long>(section.sectionFrameTimes.size());
    }
    // 0 of 0 would be not-a-number and read as dropped frames; with frames, infinity clamps to 0.
    if (expected <= 0) return 0.0f;
    const float ratio = static_cast<float>(frames) / static_cast<float>(expected);
    // 95 frames recorded of 100 expected give about 5. More frames than expected make the
    // difference negative, and the clamp turns that into 0.
    return std::clamp(1.0f - ratio, 0.0f, 1.0f) * 100.0f;
}

void PerformanceTestResults::RegisterTypes() {
    constexpr std::string_view kModule = "tavik-common";
    // The strings are the keys the JSON reader looks for, so renaming one stops text written under
    // the old name from filling that field.
    engine::RegisterOnce<PerformanceDeviceStats>("TavikCommon.PerformanceDeviceStats", kModule, [](auto& t) {
        t.Field("deviceModel", &PerformanceDeviceStats::deviceModel)
            .Field("date", &PerformanceDeviceStats::date)
            .Field("gameVersion", &PerformanceDeviceStats::gameVersion)
            .Field("screenHeight", &PerformanceDeviceStats::screenHeight)
            .Field("screenWidth", &PerformanceDeviceStats::screenWidth)
            .Field("targetFrameRate", &PerformanceDeviceStats::targetFrameRate)
            .Field("additionalStrings", &PerformanceDeviceStats::additionalStrings);
    });
    engine::RegisterOnce<PerformanceTestSectionData>(
        "TavikCommon.PerformanceTestSectionData", kModule, [](auto& t) {
            t.Field("frameIndex", &PerformanceTestSectionData::frameIndex)
                .Field("name", &PerformanceTestSectionData::name)
                .Field("sectionFrameTimes", &PerformanceTestSectionData::sectionFrameTimes)
                .Field("sectionCPUTimes", &PerformanceTestSectionData::sectionCPUTimes)
                .Field("sectionCPURenderTimes", &PerformanceTestSectionData::sectionCPURenderTimes)
                .Field("sectionGPUTimes", &PerformanceTestSectionData::sectionGPUTimes)
                .Field("sectionRenderScales", &PerformanceTestSectionData::sectionRenderScales)
                .Field("sectionCaptureTimes", &PerformanceTestSectionData::sectionCaptureTimes);
        });
    engine::RegisterOnce<PerformanceTestResults>("TavikCommon.PerformanceTestResults", kModule, [](auto& t) {
        t.Field("performanceDeviceStats", &PerformanceTestResults::performanceDeviceStats)
            .Field("sectionDataList", &PerformanceTestResults::sectionDataList);
    });
}

std::optional<PerformanceTestResults> PerformanceTestResults::CreateFromJson(std::string_view jsonString) {
    RegisterTypes();
    // Default construction has already put this device's facts into performanceDeviceStats before
    // the text is read.
    PerformanceTestResults results;
    if (!engine::FromJson(results, jsonString)) return std::nullopt;
    return results;
}

}  // namespace TavikCommon
