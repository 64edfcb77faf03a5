#pragma once
// PerformanceTestResultsPanel: the on-screen results of a performance run, one section panel per
// recorded section, made from a template under a parent; hidden until results are shown.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "tavik-common/performance/performance_test_results.h"
#include "tavik-common/performance/performance_test_section_panel.h"

namespace TavikCommon {

class PerformanceTestResultsPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> sectionResultsParent;
    /// A template object carrying a PerformanceTestSectionPanel.
    engine::Ref<engine::GameObject> sectionDataUiPrefab;
    engine::Ref<engine::Canvas> resultsCanvas;

    void Start() override;
    void HidePanel();
    /// Replaces the section panels of an earlier run by one per section of results, in order.
    void DisplayPerformanceData(const PerformanceTestResults& results, float failThreshold = 10.0f);
    /// Shows or hides every section panel's averages; reached from a control.
    void ToggleAverages();

  private:
    std::vector<engine::Ref<PerformanceTestSectionPanel>> _sectionPanels;
};

}  // namespace TavikCommon
