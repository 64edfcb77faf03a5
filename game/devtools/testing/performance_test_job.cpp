/*
 * Switches the shared script timers on and off around each checkpoint and reports their averages
 * once per scene list. BeganCheckpoint zeroes the clock, UpdateInGameplay advances it until
 * JobFinished turns true, and CompletedCheckpoint stops recording without clearing the timers, so
 * the checkpoints of a list share one report.
 */
#include "game/devtools/testing/performance_test_job.h"

#include <utility>

#include "engine/core/time.h"
#include "game/devtools/testing/integration_upload.h"
#include "game/devtools/timing/script_timer.h"
#include "game/flow/map/scene_list.h"

void PerformanceTestJob::JobSetup() {
    ScriptTimer::Reset();
    _perfTimer = 0.0f;
}

void PerformanceTestJob::StartingLevelList() {
    StartCoroutine(ResetTimerInAFewFrames());
}

engine::Routine PerformanceTestJob::ResetTimerInAFewFrames() {
    // The first second of a list is its scene load settling; none of it is kept.
    co_yield engine::WaitForSeconds(1.0);
    ScriptTimer::Reset();
}

void PerformanceTestJob::BeganCheckpoint(std::string) {
    ScriptTimer::recording = true;
    _perfTimer = 0.0f;
}

void PerformanceTestJob::UpdateInGameplay() {
    // With perfTimer at 4 and frames of 0.5 s, the eighth frame reaches the limit and the clock
    // then stands still.
    if (_perfTimer < perfTimer) _perfTimer += engine::Time::deltaTime();
}

void PerformanceTestJob::CompletedCheckpoint(std::string, std::string) {
    ScriptTimer::recording = false;
}

void PerformanceTestJob::CompletedLevelList(SceneList* sceneList) {
    // The report has to come before the reset, which would clear the timers it reads.
    FormatAndSendPerformanceData(sceneList != nullptr ? sceneList->name : std::string());
    ScriptTimer::Reset();
}

void PerformanceTestJob::FormatAndSendPerformanceData(std::string sceneName) {
    StartCoroutine(UploadData(ScriptTimer::AverageTimersToCSV(), std::move(sceneName)));
}

engine::Routine PerformanceTestJob::UploadData(std::string data, std::string name) {
    return IntegrationUpload::UploadData(std::move(data), std::move(name));
}

std::string PerformanceTestJob::GetJenkinsIP() {
    return IntegrationUpload::GetJenkinsIP();
}
