/*
 * Shows a run by making one copy of a template row per section under a parent object, and switches
 * the canvas on for it. Rows are found by searching this object's children, so clearing and
 * toggling reach them only when sectionResultsParent lies within this object's hierarchy.
 */
#include "tavik-common/performance/performance_test_results_panel.h"

#include "engine/core/game_object.h"
#include "engine/scene/instantiate.h"

namespace TavikCommon {

void PerformanceTestResultsPanel::Start() {
    HidePanel();
}

void PerformanceTestResultsPanel::HidePanel() {
    if (resultsCanvas) resultsCanvas->SetEnabled(false);
}

void PerformanceTestResultsPanel::DisplayPerformanceData(const PerformanceTestResults& results,
                                                         float failThreshold) {
    if (resultsCanvas) resultsCanvas->SetEnabled(true);
    _sectionPanels.clear();
    for (PerformanceTestSectionPanel* panel :
         gameObject()->GetComponentsInChildren<PerformanceTestSectionPanel>()) {
        _sectionPanels.emplace_back(panel);
        engine::Object::Destroy(panel->gameObject());
    }
    // Without a template the canvas is still shown and the old rows are still removed, but no new
    // ones appear.
    if (!sectionDataUiPrefab) return;
    for (const PerformanceTestSectionData& section : results.sectionDataList) {
        engine::GameObject* copy = engine::Instantiate(sectionDataUiPrefab.Get(), sectionResultsParent.Get());
        if (copy == nullptr) continue;
        copy->SetActive(true);  // a template kept in the scene is inactive; its rows are shown
        if (auto* panel = copy->GetComponent<PerformanceTestSectionPanel>())
            panel->PrintResults(section, failThreshold);
    }
}

void PerformanceTestResultsPanel::ToggleAverages() {
    // DisplayPerformanceData does not store the rows it makes, so the list is rebuilt from the
    // children on each toggle.
    _sectionPanels.clear();
    for (PerformanceTestSectionPanel* panel :
         gameObject()->GetComponentsInChildren<PerformanceTestSectionPanel>()) {
        _sectionPanels.emplace_back(panel);
        panel->ToggleAveragesActive();
    }
}

}  // namespace TavikCommon
