#pragma once
// PerformanceAnalyticsTestRunner: assembles an on-device performance run on its own object: the
// settings-only driver for one main level of the map and the job that reports over analytics. Bound to
// a control or called by name; nothing in the game calls it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class LevelMap;
class OnDeicePerformanceIntegrationTest;
class OnDevicePerfTestJob;

class PerformanceAnalyticsTestRunner : public engine::Behaviour {
  public:
    engine::Ref<LevelMap> levelMap;
    engine::Ref<OnDeicePerformanceIntegrationTest> currentlyRunningTest;
    engine::Ref<OnDevicePerfTestJob> currentlyRunningTestJob;
    /// Index into the map's main levels.
    int currSceneList = 1;

    /// The driver runs itself; nothing to do here.
    void RunTests() {}
    /// Adds the driver and the job, the driver set to the level currSceneList. A missing map or an
    /// index outside the main levels is logged and the driver gets no level.
    void CreateTest();
};
