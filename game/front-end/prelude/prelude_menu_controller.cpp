/*
 * Runs the resume panel as coroutines. One fades the canvas group in while world input is off, its
 * mirror fades it out and gives input back, and a third blackens the screen before handing the
 * stored scene list to the flow service. ShowResumeLevel has to come before ResumeLevel or
 * StartOverLevel, as both load the list it stored last. The panel fades share one flag, while the
 * load has its own, which stays set once a start has begun.
 */
#include "game/front-end/prelude/prelude_menu_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/scene_list.h"
#include "game/foundation/input/input_service.h"
#include "game/front-end/prelude/fade_screen_to_black.h"

namespace {

// Without an input service there is nothing to switch, so the call returns quietly.
void SetWorldInput(bool on) {
    if (!InputService::IsValid()) return;
    if (on)
        InputService::Instance()->Enable();
    else
        InputService::Instance()->Disable();
}

}  // namespace

void PreludeMenuController::Start() {
    if (engine::Transform* panel = resumeLevelPanel.Get())
        _resumeLevelCanvasGroup = panel->gameObject()->GetComponent<engine::CanvasGroup>();
}

void PreludeMenuController::ShowResumeLevel(SceneList* sceneList) {
    _currentSceneList = sceneList;
    if (!_isFading) StartCoroutine(FadeIn());
}

void PreludeMenuController::ResumeLevel() {
    if (_loading) return;
    _loading = true;
    StartCoroutine(Load(true));
}

void PreludeMenuController::StartOverLevel() {
    if (_loading) return;
    _loading = true;
    StartCoroutine(Load(false));
}

void PreludeMenuController::CancelResume() {
    if (!_isFading) StartCoroutine(FadeOut());
}

engine::Routine PreludeMenuController::FadeIn() {
    _isFading = true;
    if (resumeLevelPanel) resumeLevelPanel->gameObject()->SetActive(true);
    // No yield lies between activation and alpha 0, so no frame shows the panel at full strength
    // first.
    if (engine::CanvasGroup* group = _resumeLevelCanvasGroup.Get()) group->SetAlpha(0.0f);
    SetWorldInput(false);
    _time = 0.0f;
    while (_time < fadeTime) {
        _time += engine::Time::deltaTime();
        if (engine::CanvasGroup* group = _resumeLevelCanvasGroup.Get())
            group->SetAlpha(engine::Mathf::Clamp01(_time / fadeTime));
        co_yield nullptr;
    }
    _isFading = false;
}

engine::Routine PreludeMenuController::FadeOut() {
    _isFading = true;
    if (engine::CanvasGroup* group = _resumeLevelCanvasGroup.Get()) group->SetAlpha(1.0f);
    _time = 0.0f;
    while (_time < fadeTime) {
        _time += engine::Time::deltaTime();
        if (engine::CanvasGroup* group = _resumeLevelCanvasGroup.Get())
            group->SetAlpha(1.0f - engine::Mathf::Clamp01(_time / fadeTime));
        co_yield nullptr;
    }
    // The panel goes inactive before world input returns, so the two are not live together.
    if (resumeLevelPanel) resumeLevelPanel->gameObject()->SetActive(false);
    _isFading = false;
    SetWorldInput(true);
}

engine::Routine PreludeMenuController::Load(bool resuming) {
    co_yield nullptr;
    co_yield FadeScreenToBlack();
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (!flow) co_return;
    if (resuming)
        flow->ResumeSceneList(_currentSceneList.Get());
    else
        flow->StartSceneList(_currentSceneList.Get());
}

void PreludeMenuController::RegisterType(engine::TypeBuilder<PreludeMenuController>& builder) {
    builder.Field("resumeLevelPanel", &PreludeMenuController::resumeLevelPanel)
        .Field("fadeTime", &PreludeMenuController::fadeTime)
        .Method("ResumeLevel", &PreludeMenuController::ResumeLevel)
        .Method("StartOverLevel", &PreludeMenuController::StartOverLevel)
        .Method("CancelResume", &PreludeMenuController::CancelResume);
}
