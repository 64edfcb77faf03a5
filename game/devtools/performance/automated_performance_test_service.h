#pragma once
// AutomatedPerformanceTestService: walks every scene of the level map after the front end, lets each
// settle for 5 real seconds, records 5 seconds of its frames as one section, and then reports the run:
// on the results panel (when set), as a short summary and as a text log left in PerformanceTestBridge.
//
// The run outlives the scene loads only on an object that persists across them: BeginPerformanceCapture
// (and the start step when beginTestOnStartUp is set) marks the service's object so before it starts
// the routine.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/devtools/aids/editor_button.h"
#include "tavik-common/core/General/service.h"
#include "tavik-common/performance/performance_test_results.h"
#include "tavik-common/performance/performance_test_results_panel.h"

class AutomatedPerformanceTestService : public Service<AutomatedPerformanceTestService> {
  public:
    enum class State { Idle = 0, Recording = 1 };

    static constexpr double kSettleSeconds = 5.0;
    static constexpr double kRecordSeconds = 5.0;

    /// May be empty: the panel step is then passed over.
    engine::Ref<TavikCommon::PerformanceTestResultsPanel> performanceTestResultsPanel;
    EditorButton beginPerformanceCapture{"BeginPerformanceCapture"};
    bool beginTestOnStartUp = false;
    float frameDropPercentageFailThreshold = 10.0f;
    float frameDropPercentageWarningThreshold = 2.0f;

    void Start() override;
    void Update() override;

    /// Keeps the service's object across scene loads and starts the run; nothing while one runs.
    void BeginPerformanceCapture();
    engine::Routine PerformanceCaptureRoutine();
    /// Takes the results, shows and reports them, and readies the recorder for the next run.
    void DisplayResults();

    static std::string PerformanceOutputSlack(const TavikCommon::PerformanceTestResults& results,
                                              float failThreshold = 10.0f, float warningThreshold = 2.0f);
    static std::string PerformanceOutputTextLog(const TavikCommon::PerformanceTestResults& results);
    /// The file name without its extension ("Scenes/Forest.json" gives "Forest"); empty when none.
    static std::string SectionNameFor(std::string_view scenePath);

    State state() const { return _state; }
    bool running() const;

  private:
    State _state = State::Idle;
    std::shared_ptr<engine::RoutineHandle> _run;
};
