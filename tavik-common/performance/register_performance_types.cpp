/*
 * Registers the result records and the two panel components with the reflection layer, so that
 * their fields and chosen methods can be reached by name. The records go through
 * PerformanceTestResults::RegisterTypes, which CreateFromJson calls as well; either may run first.
 */
#include "tavik-common/performance/register_performance_types.h"

#include "engine/core/game_object.h"
#include "engine/reflect/registration.h"
#include "tavik-common/performance/performance_test_results.h"
#include "tavik-common/performance/performance_test_results_panel.h"
#include "tavik-common/performance/performance_test_section_panel.h"

namespace TavikCommon {

void RegisterPerformanceTypes() {
    constexpr const char* m = "tavik-common";
    PerformanceTestResults::RegisterTypes();
    // Each string is tied to a member by hand. The compiler checks the member pointer but not the
    // string, so a changed string shows up only when something looks for the old name.
    engine::RegisterOnce<PerformanceTestSectionPanel, engine::Behaviour>(
        "TavikCommon.PerformanceTestSectionPanel", m, [](auto& t) {
            t.Field("title", &PerformanceTestSectionPanel::title)
                .Field("droppedFramesResults", &PerformanceTestSectionPanel::droppedFramesResults)
                .Field("frameTimeResults", &PerformanceTestSectionPanel::frameTimeResults)
                .Field("cpuResults", &PerformanceTestSectionPanel::cpuResults)
                .Field("gpuResults", &PerformanceTestSectionPanel::gpuResults)
                .Field("averages", &PerformanceTestSectionPanel::averages)
                .Method("ToggleAveragesActive", &PerformanceTestSectionPanel::ToggleAveragesActive);
        });
    // DisplayPerformanceData is not in this table and has to be called from code. The private
    // _sectionPanels list is left out too; it is rebuilt from the children at run time.
    engine::RegisterOnce<PerformanceTestResultsPanel, engine::Behaviour>(
        "TavikCommon.PerformanceTestResultsPanel", m, [](auto& t) {
            t.Field("sectionResultsParent", &PerformanceTestResultsPanel::sectionResultsParent)
                .Field("sectionDataUiPrefab", &PerformanceTestResultsPanel::sectionDataUiPrefab)
                .Field("resultsCanvas", &PerformanceTestResultsPanel::resultsCanvas)
                .Method("HidePanel", &PerformanceTestResultsPanel::HidePanel)
                .Method("ToggleAverages", &PerformanceTestResultsPanel::ToggleAverages);
        });
}

}  // namespace TavikCommon
