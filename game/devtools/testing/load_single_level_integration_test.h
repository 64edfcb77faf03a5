#pragma once
// LoadSingleLevelIntegrationTest: the settings of a run through one level.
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

class LoadSingleLevelIntegrationTest : public engine::Behaviour {
  public:
    engine::Ref<LevelMap> levelMap;
    engine::Ref<SceneList> sceneList;
    float sceneLoadTimeout = 4.0f;
    float sceneWarming = 4.0f;
    bool forceProgressToLevel = false;
    void Awake() override;
};
