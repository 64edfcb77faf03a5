#pragma once
// ResetAndCompletePreludeIntegrationTest: from the core scene, clears the saves and resets progress,
// plays the first level, which a fresh start opens by itself, waits for the front end to settle, then
// loads the empty integration-test scene and reports itself passed on every frame it stays there. It
// never fails itself: a scene that does not come in time is logged every frame.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/enum_names.h"

class LevelMap;
class SceneList;

class ResetAndCompletePreludeIntegrationTest : public engine::Behaviour {
  public:
    enum class State { ToCore = 0, ResetAnyProgress = 1, InFrontEnd = 2, InScene = 3, Finished = 4 };

    static inline const std::string EMPTY_SCENE_PATH =
        "Assets/Scenes/IntegrationTests/EmptyScene" + std::string(engine::SceneManager::kSceneExtension);

    engine::Ref<LevelMap> levelMap;
    /// The first level.
    engine::Ref<SceneList> initialLevel;
    float sceneLoadTimeout = 4.0f;
    float sceneWarming = 4.0f;

    void Awake() override;
    void Start() override { _state = State::ToCore; }
    void Update() override;

    State state() const { return _state; }
    int currentSceneIndex() const { return _currentSceneIndex; }

    void EndCurentScene();
    static void RemoveAllFiles();

  private:
    void LoadCore();
    void ResetAnyProgress();
    void InSceneUpdate();
    void InFrontEndUpdate();
    void InEmptyUpdate();

    State _state = State::ToCore;
    float _timeout = 0.0f;
    float _warmTimer = 0.0f;
    int _currentSceneIndex = 0;
    bool _warnedNotDevelopment = false;
};

template <>
struct engine::EnumNames<ResetAndCompletePreludeIntegrationTest::State> {
    static constexpr engine::EnumName values[] = {
        {"ToCore", 0}, {"ResetAnyProgress", 1}, {"InFrontEnd", 2}, {"InScene", 3}, {"Finished", 4}};
};
