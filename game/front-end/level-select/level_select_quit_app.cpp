/*
 * Turns the back key into the device's exit prompt, and quits when the prompt calls back. Update
 * polls the key each frame and asks AcceptsBackKey whether the screen is free to react. The answer
 * returns by object name and method name, so QuitApplication has to stay registered under the
 * string in kQuitMethod.
 */
#include "game/front-end/level-select/level_select_quit_app.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/io/application.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/host/ui_service.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/device-utils/device_utils.h"

// Each test can refuse the key: an active input blocker, a level-select group that is unset,
// hidden or not interactable, or an open resume panel. An unset blocker or resume panel does not
// block.
bool LevelSelectQuitApp::AcceptsBackKey() const {
    const UIService* host = UIService::Instance();
    if (host == nullptr) {
        D::Error("LevelSelect", "No UI host in the scene: the back key is ignored.", gameObject());
        return false;
    }
    const engine::Canvas* blocker = host->inputBlockerCanvas.Get();
    if (blocker != nullptr && blocker->isActiveAndEnabled()) return false;
    const engine::CanvasGroup* group = levelSelectCanvasGroup.Get();
    if (group == nullptr || !group->gameObject()->activeInHierarchy() || !group->interactable()) return false;
    const engine::GameObject* resume = resumeLevel.Get();
    return resume == nullptr || !resume->activeInHierarchy();
}

void LevelSelectQuitApp::Update() {
    // The key is tested first, so the missing-host error is logged per key press, not per frame.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || !AcceptsBackKey()) return;
    const engine::Ref<GameTextService> texts = GameTextService::Instance();
    // Without the text service the prompt shows the text ids themselves.
    auto text = [&](const char* id) { return texts ? texts->GetText(id) : std::string(id); };
    TavikCommon::DeviceUtils::Instance().ShowExitAppPrompt(
        text("quit_app_confirm_title"), text("quit_app_confirm_message"), text("quit_app_confirm_yes_button"),
        text("quit_app_confirm_no_button"), gameObject()->name, kQuitMethod);
}

void LevelSelectQuitApp::QuitApplication() {
    D::Log("LevelSelect", "Quitting the application from the level select.");
    // A request: the prompt's answer arrives in the middle of a frame, and the loop ends the run after
    // it rather than tearing the scenes down under the running step.
    engine::Application::Quit();
}

void LevelSelectQuitApp::RegisterType(engine::TypeBuilder<LevelSelectQuitApp>& builder) {
    builder.Field("levelSelectCanvasGroup", &LevelSelectQuitApp::levelSelectCanvasGroup)
        .Field("resumeLevel", &LevelSelectQuitApp::resumeLevel)
        .Method("QuitApplication", &LevelSelectQuitApp::QuitApplication);
}
