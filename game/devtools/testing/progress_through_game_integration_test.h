#pragma once
// ProgressThroughGameIntegrationTest: plays the whole game from its core scene: clears the saves,
// resets progress, then opens every main level in turn from the scrolling level select and ends each
// of its scenes once it has warmed up, back to the front end after the level's last one. When every
// level is done it reports itself passed to the integration-test runner on every frame it is idle in
// the front end. It never fails itself: a scene that does not come in time is logged every frame,
// and the runner decides when to give up.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"

class LevelMap;
class MenuButtonNeu;
class SceneList;

class ProgressThroughGameIntegrationTest : public engine::Behaviour {
  public:
    enum class State { ToCore = 0, ResetAnyProgress = 1, InFrontEnd = 2, InScene = 3 };

    engine::Ref<LevelMap> levelMap;
    float sceneLoadTimeout = 4.0f;
    float sceneWarming = 4.0f;

    void Awake() override;
    void Start() override { _state = State::ToCore; }
    void Update() override;

    State state() const { return _state; }
    int currentLevelListIndex() const { return _currentLevelListIndex; }
    int currentSceneIndex() const { return _currentSceneIndex; }

    /// How the runner opens a level on a front end without level buttons (a stand-in level select):
    /// true once the level is on its way. Unset, or false, and the run stops at that level as it does
    /// for a missing button.
    static inline std::function<bool(SceneList& sceneList)> openSceneListWithoutButton;

    /// The first loaded level button of the scrolling level select for the list; null when none.
    static MenuButtonNeu* GetFrontEndButtonForSceneList(const SceneList* sceneList);
    void EndCurentScene();
    static void RemoveAllFiles();

  private:
    void LoadCore();
    void ResetAnyProgress();
    void InFrontEndUpdate();
    void LoadNextSceneList();
    void InSceneUpdate();

    State _state = State::ToCore;
    float _timeout = 0.0f;
    float _warmTimer = 0.0f;
    int _currentLevelListIndex = 0;
    int _currentSceneIndex = 0;
    int _missingButtonReported = -1;
    bool _warnedNotDevelopment = false;
};

template <>
struct engine::EnumNames<ProgressThroughGameIntegrationTest::State> {
    static constexpr engine::EnumName values[] = {
        {"ToCore", 0}, {"ResetAnyProgress", 1}, {"InFrontEnd", 2}, {"InScene", 3}};
};
