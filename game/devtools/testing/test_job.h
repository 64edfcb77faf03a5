#pragma once
// TestJob: a measurement that a test driver calls at fixed moments of a play-through: once at set-up,
// at the start of each scene list, at each checkpoint's begin and commit, every gameplay frame until
// it says it has finished, at the end of each scene and list, and once at the end of the suite. The
// base does nothing and is finished at once.

#include <string>

#include "engine/core/behaviour.h"

class SceneList;

class TestJob : public engine::Behaviour {
  public:
    virtual void JobSetup() {}
    virtual void StartingLevelList() {}
    virtual void UpdateInGameplay() {}
    virtual bool JobFinished() { return true; }
    virtual void BeganCheckpoint(std::string checkpointName) { (void)checkpointName; }
    virtual void CompletedCheckpoint(std::string sceneName, std::string checkpointName) {
        (void)sceneName;
        (void)checkpointName;
    }
    virtual void CompletedScene(std::string sceneName) { (void)sceneName; }
    virtual void CompletedLevelList(SceneList* sceneList) { (void)sceneList; }
    virtual void CompletedTestSuite() {}
};
