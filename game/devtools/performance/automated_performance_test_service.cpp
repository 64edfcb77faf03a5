/*
 * Loads the game's scenes one after another, records frame times in each and turns them into two
 * text reports. A coroutine sets the pace: it loads a scene, lets it settle, opens a recorder
 * section and switches the state to Recording, and Update captures a frame whenever it finds that
 * state. When the scenes are done, the results go to the optional panel and to static fields on
 * the bridge, with the completion flag set after both texts. The recorder is one shared instance,
 * so it is initialised before the first section and deactivated after the results are read.
 */
#include "game/devtools/performance/automated_performance_test_service.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/devtools/performance/performance_test_bridge.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/scene_loader.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/performance/performance_test_frame_time_recorder.h"
#include "tavik-common/performance/performance_text.h"

using TavikCommon::PerformanceAverages;
using TavikCommon::PerformanceTestFrameTimeRecorder;
using TavikCommon::PerformanceTestResults;
using TavikCommon::PerformanceText::TwoDecimals;

namespace {

constexpr const char* kLog = "PerformanceTest";

/// The front end, then every main list's scenes, then every additional list's; missing lists passed over.
std::vector<std::string> ScenesOf(const LevelMap& map) {
    // The front end takes index 0 even when there are no lists, and the capture loop relies on
    // that when it starts at 1. With front end F, a main list of A and B and an additional list of
    // C, the result is F, A, B, C. A scene named in two lists appears twice and is measured twice.
    std::vector<std::string> scenes{map.frontEnd};
    for (const auto* lists : {&map.sceneLists, &map.AdditionalSceneLists()}) {
        for (const engine::Ref<SceneList>& list : *lists) {
            if (list) scenes.insert(scenes.end(), list->scenes.begin(), list->scenes.end());
        }
    }
    return scenes;
}

/// "<label> 99th Percentile: [..ms]    Upper Quartile: [..ms]    Median: ..." as the text log has it.
std::string AveragesLine(const char* label, const PerformanceAverages& a) {
    return std::string(label) + " 99th Percentile: [" + TwoDecimals(a.percentile99) +
           "ms]    Upper Quartile: [" + TwoDecimals(a.percentile75) + "ms]    " + "Median: [" +
           TwoDecimals(a.median) + "ms]    Lower Quartile: [" + TwoDecimals(a.percentile25) +
           "ms]    Min: [" + TwoDecimals(a.min) + "ms]\n";
}

}  // namespace

void AutomatedPerformanceTestService::Start() {
    if (beginTestOnStartUp) BeginPerformanceCapture();
}

void AutomatedPerformanceTestService::Update() {
    // The coroutine alone changes the state, so frames spent loading or settling are left out of
    // the recording.
    if (_state == State::Recording) PerformanceTestFrameTimeRecorder::Instance().CaptureFrame();
}

bool AutomatedPerformanceTestService::running() const {
    // The handle is null until the first capture and is kept after a run ends, so IsRunning has to
    // be asked as well; a finished run does not block a new one.
    return _run != nullptr && _run->IsRunning();
}

void AutomatedPerformanceTestService::BeginPerformanceCapture() {
    // A second run at the same time would share the state and the recorder with the first, so the
    // call is ignored.
    if (running()) return;
    // The routine lives on this object: without this the first scene load would end the run.
    engine::GameObject::DontDestroyOnLoad(transform()->root()->gameObject());
    _run = StartCoroutine(PerformanceCaptureRoutine());
}

engine::Routine AutomatedPerformanceTestService::PerformanceCaptureRoutine() {
    co_yield engine::WaitForSecondsRealtime(kSettleSeconds);
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    // Giving up here leaves the bridge untouched: no report is written and the completion flag is
    // not set.
    if (!flow || !flow->levelMap) {
        D::Error(kLog,
                 "No game flow service with a level map in the scene: the performance run cannot proceed");
        co_return;
    }
    // The paths are copied into a local list, so the loop does not need the level map again once
    // the scenes start replacing each other.
    const std::vector<std::string> scenes = ScenesOf(*flow->levelMap);
    // A fresh recorder clears itself on its first capture, which would drop the first scene's section
    // started just before it: start the run initialised (and rid of any earlier run's frames).
    PerformanceTestFrameTimeRecorder::Instance().InitialiseProfiler();
    // Index 0 is the front end, which is not measured. If it is the only entry, the loop is
    // skipped and the results are still published, without sections from this run.
    for (std::size_t i = 1; i < scenes.size(); ++i) {
        SceneLoader::LoadSingleScene(scenes[i], true);
        GameFlowService::ForceStartSequenceOff();
        co_yield engine::WaitForSecondsRealtime(kSettleSeconds);
        // The section is opened before the state changes, so the first captured frame already
        // falls under this scene's name.
        PerformanceTestFrameTimeRecorder::Instance().StartNewSection(SectionNameFor(scenes[i]));
        _state = State::Recording;
        co_yield engine::WaitForSecondsRealtime(kRecordSeconds);
        // Recording stops before the next load, otherwise the loading frames would be counted in
        // this scene's section.
        _state = State::Idle;
    }
    _state = State::Idle;
    DisplayResults();
}

void AutomatedPerformanceTestService::DisplayResults() {
    PerformanceTestFrameTimeRecorder& recorder = PerformanceTestFrameTimeRecorder::Instance();
    const PerformanceTestResults results = recorder.GetPerformanceResults();
    // The panel keeps its own default threshold; the summary uses the service's.
    if (performanceTestResultsPanel) performanceTestResultsPanel->DisplayPerformanceData(results);
    PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE_SLACK_MESSAGE = PerformanceOutputSlack(
        results, frameDropPercentageFailThreshold, frameDropPercentageWarningThreshold);
    PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE_LOG_MESSAGE = PerformanceOutputTextLog(results);
    // Set after both messages, so code that waits for the flag finds the texts ready.
    PerformanceTestBridge::PERFORMANCE_TEST_COMPLETE = true;
    recorder.Deactivate();
}

std::string AutomatedPerformanceTestService::PerformanceOutputSlack(const PerformanceTestResults& results,
                                                                    float failThreshold,
                                                                    float warningThreshold) {
    const auto& stats = results.performanceDeviceStats;
    const float pct = results.PercentageOfFramesDropped();
    std::string text = "Model: " + stats.deviceModel + "  " + "Ver: " + stats.gameVersion + "  " +
                       "Target FPS: " + std::to_string(stats.targetFrameRate) + "  \n";
    // With practically no dropped frames in total, the message ends here without a line for each
    // section.
    if (engine::Mathf::Approximately(pct, 0.0f)) {
        text += "No performance issues detected \n";
        text += TwoDecimals(pct) + "% of frames dropped Total\n";
        return text;
    }
    text += TwoDecimals(pct) + "% frames dropped Total\n";
    for (const auto& section : results.sectionDataList) {
        const float s = section.GetPercentageOfFramesDropped();
        // A value equal to a threshold gets the worse marker. With a warning threshold of 5 and a
        // fail threshold of 10, 4.9 gives pf_g, 5 gives pf_o and 10 gives pf_r. The middle marker
        // can only appear if the warning threshold is the lower of the two.
        text += s < warningThreshold ? ":pf_g: " : s < failThreshold ? ":pf_o: " : ":pf_r: ";
        text += TwoDecimals(s) + "% " + section.name + "\n";
    }
    return text;
}

std::string AutomatedPerformanceTestService::PerformanceOutputTextLog(const PerformanceTestResults& results) {
    const auto& stats = results.performanceDeviceStats;
    std::string text = "Device Model: " + stats.deviceModel + "\n" + "Game Version: " + stats.gameVersion +
                       "\n" + "Target FPS: " + std::to_string(stats.targetFrameRate) + "\n" +
                       TwoDecimals(results.PercentageOfFramesDropped()) + "% of frames dropped Total\n";
    // Unlike the short message, the log lists every section even when no frames were dropped, and
    // applies no thresholds.
    for (const auto& section : results.sectionDataList) {
        text += TwoDecimals(section.GetPercentageOfFramesDropped()) + "% of frames dropped in " +
                section.name + "\n";
        // As specified: the "CPU" figures are the whole frame's, and "Idle" holds frame rates.
        text += AveragesLine("CPU", section.GetFrameTimeAverages());
        text += AveragesLine("GPU", section.GetGpuPerformanceAverages());
        text += AveragesLine("Idle", section.GetFPSAverages());
    }
    return text;
}

std::string AutomatedPerformanceTestService::SectionNameFor(std::string_view scenePath) {
    // The directory is cut off first, so a dot in a folder name is not mistaken for the extension:
    // "v1.2/L1" gives "L1". Both kinds of slash are accepted, and only the last extension goes, so
    // "a/b.c.json" gives "b.c".
    const std::size_t slash = scenePath.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? scenePath : scenePath.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    // The view points into the caller's path, so the name is returned as a string of its own.
    return std::string(name);
}
