#pragma once
// FrontEndPerformanceTest: the settings of a front-end performance run (which list the level select focuses,
// which it unlocks, and how long the front end and each scene warm up). It carries settings only: its set-up
// step keeps its object across scene loads and it does nothing else; a runner drives its jobs through their
// hooks.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "game/devtools/testing/test_job.h"

class LevelMap;
class SceneList;

class FrontEndPerformanceTest : public engine::Behaviour {
  public:
    engine::Ref<LevelMap> levelMap;
    engine::Ref<SceneList> mandalaFocusList;
    engine::Ref<SceneList> unlockLevelList;
    float sceneWarming = 4.0f;
    float frontEndWarming = 4.0f;
    bool forceProgressToLevel = false;
    engine::Ref<TestJob> testJobs;
    void Awake() override;
};
