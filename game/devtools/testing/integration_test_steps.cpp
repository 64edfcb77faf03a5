/*
 * Gives the integration tests shared helpers that act on the active scene, the saved files and the
 * log. The helpers keep no state of their own: they ask the engine and the game services at each
 * call. A missing scene or service gives an empty path, a false answer or a log line.
 */
#include "game/devtools/testing/integration_test_steps.h"

#include <filesystem>
#include <system_error>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/application.h"
#include "game/flow/level/game_flow_service.h"
#include "game/logic/sequencer_service.h"
#include "tavik-common/core/Console/d.h"

std::string IntegrationTestSteps::ActiveScenePath() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr ? scene->path : std::string();
}

void IntegrationTestSteps::EndCurrentScene() {
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (!flow) {
        D::Error("Test", "No game flow in the scene to end:", ActiveScenePath());
        return;
    }
    flow->EndLevel();
}

void IntegrationTestSteps::RemoveAllFiles() {
    namespace fs = std::filesystem;
    const fs::path folder = engine::Application::GetPersistentDataPath();
    std::error_code error;
    // The error-code overloads report failures without throwing. A folder that can't be opened, or
    // a failed advance, ends the walk quietly.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // The type check has its own error code, so an entry that can't be examined is skipped
        // without ending the walk.
        std::error_code kind;
        // A link is removed itself, never what it points at; folders keep their files.
        if (!it->is_symlink(kind) && !it->is_regular_file(kind)) continue;
        std::error_code removal;
        // Also false when the file has already gone, in which case no error is set.
        if (!fs::remove(it->path(), removal))
            D::Error("Test", "Could not remove", it->path().string(), removal.message());
    }
}

bool IntegrationTestSteps::SequencerPlaying() {
    // Checked first so that the instance is only used when there is one.
    if (!GameLogic::SequencerService::IsValid()) return false;
    return GameLogic::SequencerService::Instance()->isPlaying();
}

bool IntegrationTestSteps::Allowed(const engine::GameObject* testObject, bool& warned) {
    if (engine::Application::IsDevelopmentBuild()) return true;
    // The caller owns the flag and must keep it between calls, or the warning repeats each time.
    if (!warned) {
        D::Warn("Test", "Integration tests run in development builds only; not running",
                testObject != nullptr ? testObject->name : std::string());
        warned = true;
    }
    return false;
}

void IntegrationTestSteps::LogTimeout(const engine::GameObject* testObject, std::string_view failure) {
    D::Error("Test", "TIMEOUT OCCURED FOR TEST" + (testObject != nullptr ? testObject->name : std::string()));
    // The path is appended directly, so the given text must bring its own separator.
    D::Error("Test", std::string(failure) + ActiveScenePath());
}

void IntegrationTestSteps::LogWrongScene(std::string_view expected) {
    D::Error("Test", "FAILED TO LOAD INTO SCENE", "Expected:", std::string(expected),
             "Actual: ", ActiveScenePath());
}
