/*
 * Steps a state machine once a frame: load the core scene, clear progress, walk the first level
 * scene by scene, wait in the front end, end in an empty scene. Update picks one handler by
 * _state, and the handlers move _state on when their condition holds. The states share _timeout
 * and _warmTimer, so a wait that ends zeroes what the next one counts.
 */
#include "game/devtools/testing/reset_and_complete_prelude_integration_test.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/testing/integration_test_results.h"
#include "game/devtools/testing/integration_test_steps.h"
#include "game/flow/map/level_map.h"
#include "game/flow/map/scene_list.h"
#include "game/flow/progress/player_progress_service.h"

void ResetAndCompletePreludeIntegrationTest::Awake() {
    // The test's own scene loads would otherwise destroy this object and lose _state and the scene
    // index.
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ResetAndCompletePreludeIntegrationTest::EndCurentScene() {
    _currentSceneIndex += 1;
    IntegrationTestSteps::EndCurrentScene();
    _timeout = 0.0f;
    _warmTimer = 0.0f;
}

void ResetAndCompletePreludeIntegrationTest::RemoveAllFiles() {
    IntegrationTestSteps::RemoveAllFiles();
}

void ResetAndCompletePreludeIntegrationTest::Update() {
    if (!IntegrationTestSteps::Allowed(gameObject(), _warnedNotDevelopment)) return;
    switch (_state) {
        case State::ToCore:
            LoadCore();
            break;
        case State::ResetAnyProgress:
            ResetAnyProgress();
            break;
        case State::InScene:
            InSceneUpdate();
            break;
        case State::InFrontEnd:
            InFrontEndUpdate();
            break;
        case State::Finished:
            InEmptyUpdate();
            break;
    }
}

void ResetAndCompletePreludeIntegrationTest::LoadCore() {
    engine::SceneManager::LoadScene(IntegrationTestSteps::kCoreScene);
    _state = State::ResetAnyProgress;
}

void ResetAndCompletePreludeIntegrationTest::ResetAnyProgress() {
    // LoadCore changes the state without waiting for the scene, so this holds the reset back until
    // the service exists.
    if (!PlayerProgressService::IsValid()) return;
    RemoveAllFiles();
    PlayerProgressService::Instance()->ResetProgress(false);
    DebugSettings::SetGameFlowStopTitleAndEndingSequence(true);
    _timeout = 0.0f;
    _warmTimer = 0.0f;
    // No scene is asked for: the core scene's own start opens the first level on a fresh progress.
    _state = State::InScene;
}

void ResetAndCompletePreludeIntegrationTest::InSceneUpdate() {
    const SceneList* level = initialLevel.Get();
    // A missing or empty list has nothing to walk and goes straight to the front end.
    if (level == nullptr || _currentSceneIndex >= static_cast<int>(level->scenes.size())) {
        _state = State::InFrontEnd;
        return;
    }
    const std::string& expected = level->scenes[static_cast<std::size_t>(_currentSceneIndex)];
    if (IntegrationTestSteps::ActiveScenePath() != expected) {
        _timeout += engine::Time::deltaTime();
        if (_timeout > sceneLoadTimeout) IntegrationTestSteps::LogWrongScene(expected);
        return;
    }
    // Counts only while the expected scene is active. With frames of 0.25 s and a warming of 1 s,
    // four frames add up to 1.0 and the fifth ends the scene.
    if (_warmTimer < sceneWarming) {
        _warmTimer += engine::Time::deltaTime();
        return;
    }
    EndCurentScene();
    // Checked after the index has moved: in a list of three, ending scene 2 makes it 3 and the
    // state changes in the same frame.
    if (_currentSceneIndex >= static_cast<int>(level->scenes.size())) _state = State::InFrontEnd;
}

void ResetAndCompletePreludeIntegrationTest::InFrontEndUpdate() {
    const LevelMap* map = levelMap.Get();
    if (map == nullptr) return;
    if (IntegrationTestSteps::ActiveScenePath() != map->frontEnd) {
        _timeout += engine::Time::deltaTime();
        if (_timeout > sceneLoadTimeout)
            IntegrationTestSteps::LogTimeout(gameObject(), "FAILED TO LOAD INTO FRONTEND, CURRENT SCENE ");
        return;
    }
    // Time spent waiting on the sequencer is not added to _timeout.
    if (IntegrationTestSteps::SequencerPlaying()) return;
    _timeout = 0.0f;
    _state = State::Finished;
    engine::SceneManager::LoadScene(EMPTY_SCENE_PATH);
}

void ResetAndCompletePreludeIntegrationTest::InEmptyUpdate() {
    if (IntegrationTestSteps::ActiveScenePath() == EMPTY_SCENE_PATH) {
        IntegrationTestResults::ReportPassed(gameObject());
        return;
    }
    _timeout += engine::Time::deltaTime();
    if (_timeout > sceneLoadTimeout)
        IntegrationTestSteps::LogTimeout(gameObject(), "FAILED TO LOAD INTO EMPTY SCENE, CURRENT SCENE ");
}
