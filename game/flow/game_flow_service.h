#pragma once
// GameFlowService: the per-scene controller of the level road. Only what the sound and text services
// read is declared so far; game flow fills in starting, resuming, quitting and ending levels.

#include <string>

#include "engine/core/object.h"
#include "game/flow/level_map.h"
#include "tavik-common/core/General/service.h"

class GameFlowService : public Service<GameFlowService> {
  public:
    /// The registered service or none, without a log line.
    static engine::Ref<GameFlowService> Instance() { return LiveInstance(); }

    /// Set in the scene.
    engine::Ref<LevelMap> levelMap;

    /// The name of the level (scene list) holding the active scene's path; else the active scene's
    /// own name.
    std::string GetCurrentLevelName() const;

    /// True when no scene list of the level map holds the active scene (or there is no map), or the active
    /// scene is scene 0 of its list.
    bool IsFirstSceneInList() const;

    /// Ends the active scene. Only the request is kept so far: it is counted and logged, and the scene
    /// road that moves on to the next scene comes with the game flow.
    void EndLevel();
    /// How many times EndLevel was asked for in this service's life.
    int endLevelCalls() const { return _endLevelCalls; }

    /// Leaves the level for the front end. Only counted so far: the level road (analytics, play times,
    /// resume file, the loading scene) comes with the game flow.
    void QuitCurrentScene() { ++_quitCurrentSceneCalls; }
    int quitCurrentSceneCalls() const { return _quitCurrentSceneCalls; }

  private:
    int _endLevelCalls = 0;
    int _quitCurrentSceneCalls = 0;
};
