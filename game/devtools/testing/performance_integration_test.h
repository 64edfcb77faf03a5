#pragma once
// PerformanceIntegrationTest: the settings of a performance run through one level, with its jobs.
// It carries settings only: its set-up step keeps its object across scene loads and it does nothing
// else; a runner drives its jobs through their hooks.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "game/devtools/testing/test_job.h"

class LevelMap;
class SceneList;

class PerformanceIntegrationTest : public engine::Behaviour {
  public:
    /// The empty scene a run ends in.
    static inline const std::string EMPTY_SCENE_PATH =
        "Assets/Scenes/IntegrationTests/EmptyScene" + std::string(engine::SceneManager::kSceneExtension);

    engine::Ref<LevelMap> levelMap;
    engine::Ref<SceneList> sceneList;
    float sceneWarming = 4.0f;
    float frontEndWarming = 4.0f;
    bool forceProgressToLevel = false;
    std::vector<engine::Ref<TestJob>> testJobs;
    void Awake() override;
};
