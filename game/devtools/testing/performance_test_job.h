#pragma once
// PerformanceTestJob: measures each checkpoint with the script timers for perfTimer seconds of game
// time and uploads, per scene list, the timers' average frame rates as one CSV named after the list.
// The driver's per-chunk instrumentation starts and ends the timers; the job only switches recording.

#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "game/devtools/testing/test_job.h"

class PerformanceTestJob : public TestJob {
  public:
    static constexpr std::string_view UPLOAD_ACTION = "upload";
    static constexpr std::string_view FILE_FILTER = "text/csv";

    /// How long each checkpoint is measured, in seconds.
    float perfTimer = 4.0f;

    void JobSetup() override;
    void StartingLevelList() override;
    void BeganCheckpoint(std::string checkpointName) override;
    void UpdateInGameplay() override;
    bool JobFinished() override { return _perfTimer >= perfTimer; }
    void CompletedCheckpoint(std::string sceneName, std::string checkpointName) override;
    void CompletedLevelList(SceneList* sceneList) override;

    /// Measured so far in the current checkpoint.
    float perfTimeMeasured() const { return _perfTimer; }

    /// The report of one scene list; the on-device job posts analytics events instead.
    virtual void FormatAndSendPerformanceData(std::string sceneName);

    static engine::Routine UploadData(std::string data, std::string name);
    static std::string GetJenkinsIP();

  private:
    engine::Routine ResetTimerInAFewFrames();

    float _perfTimer = 0.0f;
};
