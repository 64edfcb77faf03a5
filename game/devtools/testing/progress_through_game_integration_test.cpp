/*
 * Plays through the levels as a state machine that Update advances frame by frame. Loading the
 * core scene leads to the progress reset; after that the run alternates between the front end,
 * where a level is opened, and that level's scenes, which are warmed up and ended one by one. The
 * level and scene indices mark the position, and _timeout serves both the wait for the front end
 * and the wait for a scene.
 */
#include "game/devtools/testing/progress_through_game_integration_test.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/testing/integration_test_results.h"
#include "game/devtools/testing/integration_test_steps.h"
#include "game/devtools/testing/integration_test_util.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/level/scene_loader.h"
#include "game/flow/map/level_map.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/front-end/scroll-select/menu_button_neu.h"
#include "tavik-common/core/Console/d.h"

void ProgressThroughGameIntegrationTest::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

MenuButtonNeu* ProgressThroughGameIntegrationTest::GetFrontEndButtonForSceneList(const SceneList* sceneList) {
    return IntegrationTestUtil::GetButtonFromOldFrontEndForSceneList(sceneList);
}

// Clears both timers so that the next scene gets its full loading and warm-up time.
void ProgressThroughGameIntegrationTest::EndCurentScene() {
    _currentSceneIndex += 1;
    IntegrationTestSteps::EndCurrentScene();
    _timeout = 0.0f;
    _warmTimer = 0.0f;
}

void ProgressThroughGameIntegrationTest::RemoveAllFiles() {
    IntegrationTestSteps::RemoveAllFiles();
}

void ProgressThroughGameIntegrationTest::Update() {
    if (!IntegrationTestSteps::Allowed(gameObject(), _warnedNotDevelopment)) return;
    switch (_state) {
        case State::ToCore:
            LoadCore();
            break;
        case State::ResetAnyProgress:
            ResetAnyProgress();
            break;
        case State::InFrontEnd:
            InFrontEndUpdate();
            break;
        case State::InScene:
            InSceneUpdate();
            break;
    }
}

void ProgressThroughGameIntegrationTest::LoadCore() {
    engine::SceneManager::LoadScene(IntegrationTestSteps::kCoreScene);
    // The state moves on without waiting for the load; the next state does the waiting.
    _state = State::ResetAnyProgress;
}

void ProgressThroughGameIntegrationTest::ResetAnyProgress() {
    // Retried every frame until the progress service exists. The steps below then run once, since
    // they end by changing the state.
    if (!PlayerProgressService::IsValid()) return;
    RemoveAllFiles();
    PlayerProgressService::Instance()->ResetProgress(false);
    // The core scene's game flow knows the front end; this test's own map stands in when it has none.
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    const LevelMap* map = flow && flow->levelMap ? flow->levelMap.Get() : levelMap.Get();
    if (map != nullptr)
        SceneLoader::LoadSingleScene(map->frontEnd, true);
    else
        D::Error("Test", "No level map to find the front end in;", gameObject()->name, "waits");
    DebugSettings::SetGameFlowStopTitleAndEndingSequence(true);
    _timeout = 0.0f;
    _warmTimer = 0.0f;
    // The front end was just asked for: waiting for it, and opening the first level from it, is the
    // front-end state's work.
    _state = State::InFrontEnd;
}

void ProgressThroughGameIntegrationTest::InFrontEndUpdate() {
    const LevelMap* map = levelMap.Get();
    if (map == nullptr) return;
    if (IntegrationTestSteps::ActiveScenePath() != map->frontEnd) {
        _timeout += engine::Time::deltaTime();
        // _timeout is not cleared here, so once past the limit the message repeats each frame
        // until the front end is active.
        if (_timeout > sceneLoadTimeout)
            IntegrationTestSteps::LogTimeout(gameObject(), "FAILED TO LOAD INTO FRONTEND, CURRENT SCENE ");
        return;
    }
    if (IntegrationTestSteps::SequencerPlaying()) return;
    // With 3 levels the indices 0 to 2 open a level; at 3 the run has passed.
    if (_currentLevelListIndex < static_cast<int>(map->sceneLists.size()))
        LoadNextSceneList();
    else
        IntegrationTestResults::ReportPassed(gameObject());
}

void ProgressThroughGameIntegrationTest::LoadNextSceneList() {
    SceneList* list = levelMap->sceneLists[static_cast<std::size_t>(_currentLevelListIndex)].Get();
    if (list == nullptr || list->scenes.empty()) {
        // A missing list asset, or a level without scenes, has nothing to play.
        _currentLevelListIndex += 1;
        return;
    }
    MenuButtonNeu* button = GetFrontEndButtonForSceneList(list);
    // An unset hook has to be ruled out before the call, since calling an empty std::function
    // throws. A false answer falls through to the missing-button report.
    if (button == nullptr && openSceneListWithoutButton && openSceneListWithoutButton(*list)) {
        _currentSceneIndex = 0;
        _timeout = 0.0f;
        _warmTimer = 0.0f;
        _state = State::InScene;
        return;
    }
    if (button == nullptr) {
        // The run stops at this level; said once so the runner's log shows why it went quiet.
        if (_missingButtonReported != _currentLevelListIndex)
            D::Error("Test", "No front-end button for the level", list->name, "; the test stops here");
        // The field starts at -1, so a missing button at level 0 is reported too. The lookup
        // itself goes on each frame, and a button that turns up later is used.
        _missingButtonReported = _currentLevelListIndex;
        return;
    }
    button->OnTap();
    button->OnTap();
    _currentSceneIndex = 0;
    _timeout = 0.0f;
    _warmTimer = 0.0f;
    _state = State::InScene;
}

void ProgressThroughGameIntegrationTest::InSceneUpdate() {
    if (!levelMap) return;
    const SceneList* list = levelMap->sceneLists[static_cast<std::size_t>(_currentLevelListIndex)].Get();
    // An index past the last scene counts as a finished level, so the run moves on instead of
    // reading outside the list.
    if (list == nullptr || _currentSceneIndex >= static_cast<int>(list->scenes.size())) {
        _state = State::InFrontEnd;
        _currentLevelListIndex += 1;
        return;
    }
    const std::string& expected = list->scenes[static_cast<std::size_t>(_currentSceneIndex)];
    if (IntegrationTestSteps::ActiveScenePath() != expected) {
        _timeout += engine::Time::deltaTime();
        if (_timeout > sceneLoadTimeout) IntegrationTestSteps::LogWrongScene(expected);
        return;
    }
    // At 0.5 s per frame and a warming time of 4 s, eight frames are spent here and the ninth ends
    // the scene.
    if (_warmTimer < sceneWarming) {
        _warmTimer += engine::Time::deltaTime();
        return;
    }
    // Worked out before EndCurentScene raises the index. With 3 scenes, ending index 1 must give
    // false; the raised index 2 would give true and skip the last scene.
    const bool last = _currentSceneIndex + 1 >= static_cast<int>(list->scenes.size());
    EndCurentScene();
    if (last) {
        _state = State::InFrontEnd;
        _currentLevelListIndex += 1;
    }
}
