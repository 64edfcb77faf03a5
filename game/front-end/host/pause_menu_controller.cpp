/*
 * Turns calls from buttons and authored logic into bookmarks, sound events, colour changes and the
 * exit from the level. Showing and hiding go through Play, which hands a bookmark to the sequencer
 * service; sounds are separate calls, so showing a panel does not by itself post its event.
 * Colours are written straight to the referenced images and texts, and unset references are
 * skipped. Leaving the level is a coroutine that locks input, darkens the host's overlay and then
 * asks the game flow to quit the scene.
 */
#include "game/front-end/host/pause_menu_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/flow/boot/game_start.h"
#include "game/flow/level/game_flow_service.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/foundation/sound/scene_audio.h"
#include "game/front-end/host/ui_service.h"
#include "game/front-end/menus/settings_canvas_logic.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "game/world/camera/camera_pan_controller.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

// The newest menu replaces an earlier one as the shared instance.
void PauseMenuController::Awake() {
    _instance = engine::Ref<PauseMenuController>(this);
}

void PauseMenuController::Start() {
    // The orientation is read once, here; nothing else in this class changes the button's
    // visibility afterwards.
    if (engine::Transform* button = settingsButton.Get())
        button->gameObject()->SetActive(TavikCommon::OrientationOverrideManager::IsLandscape(true));
}

void PauseMenuController::OnDestroy() {
    // Clears the shared instance only if it is still this menu. If A wakes, then B, and A is
    // destroyed, B must stay reachable.
    if (_instance.SameAs(engine::Ref<PauseMenuController>(this))) _instance = {};
}

// Does nothing without a sequencer service. An unset bookmark is passed on as null, not filtered
// out here.
void PauseMenuController::Play(const engine::Ref<GameLogic::Bookmark>& bookmark) {
    if (engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance())
        sequencer->PlayFromBookmark(bookmark.Get());
}

void PauseMenuController::ShowInGameUI() {
    Play(showInGameMenuBookmark);
}
void PauseMenuController::HideInGameUI() {
    Play(hideInGameMenuBookmark);
}
void PauseMenuController::ShowPauseMenu() {
    Play(showPauseMenuBookmark);
}
void PauseMenuController::HidePauseMenu() {
    Play(hidePauseMenuBookmark);
}
// Only brings up the question; the level is left through ExitLevel.
void PauseMenuController::ShowQuitDialogue() {
    Play(showReturnToLevelSelectBookmark);
}
void PauseMenuController::CancelQuitDialogue() {
    Play(hideReturnToLevelSelectBookmark);
}

void PauseMenuController::ShowPauseMenuOnDefaultMenu() {
    // Undoes what HideEntirePauseMenu did to the group; without it a menu that was hidden once
    // would come back without reacting to input.
    if (engine::CanvasGroup* group = mainCanvasGroup.Get()) group->SetInteractable(true);
    Play(showEntirePauseMenuBookmark);
}

void PauseMenuController::HideEntirePauseMenu() {
    // Validity is tested before the instance is used, since a level may have no camera pan
    // controller. Camera mode is ended before the menu goes away.
    if (CameraPanController::IsValid()) {
        engine::Ref<CameraPanController> camera = CameraPanController::Instance();
        if (camera->IsInCameraMode()) camera->RestoreAndDisableCameraMode();
    }
    // Takes effect at once, so the menu accepts no more presses while the bookmark's logic is
    // still hiding it.
    if (engine::CanvasGroup* group = mainCanvasGroup.Get()) group->SetInteractable(false);
    SceneAudio::ResetPauseMenuAudioState();
    Play(hideEntirePauseMenuBookmark);
}

void PauseMenuController::ShowPauseMenuAudio() {
    AudioEventManager::PostEvent(PAUSE_MENU_ENTER_EVENT);
}
void PauseMenuController::HidePauseMenuAudio() {
    AudioEventManager::PostEvent(PAUSE_MENU_BACK_EVENT);
}
// Posted for opening the question, despite the event's name; confirming the exit has an event of
// its own.
void PauseMenuController::ShowQuitDialogueAudio() {
    AudioEventManager::PostEvent(PAUSE_MENU_EXIT_EVENT);
}
void PauseMenuController::CancelQuitDialogueAudio() {
    AudioEventManager::PostEvent(PAUSE_MENU_EXIT_CANCEL_EVENT);
}
void PauseMenuController::ConfirmQuitDialogueAudio() {
    AudioEventManager::PostEvent(PAUSE_MENU_EXIT_CONFIRM_EVENT);
}

// Replaces alpha too, unlike SetCameraGuidesColor.
void PauseMenuController::SetButtonColors(engine::Color color) {
    for (const engine::Ref<engine::Image>& ref : coloredButtons)
        if (engine::Image* image = ref.Get()) image->color = color;
}

void PauseMenuController::SetMenuTextColor(engine::Color color) {
    for (const engine::Ref<engine::Text>& ref : textToChangeColor)
        if (engine::Text* text = ref.Get()) text->color = color;
}

void PauseMenuController::SetCameraGuidesColor(engine::Color color) {
    // Takes red, green and blue from the argument and ignores its alpha, so guides of different
    // opacity keep their differences.
    for (const engine::Ref<engine::Image>& ref : cameraGuides)
        if (engine::Image* image = ref.Get())
            image->color = engine::Color(color.r, color.g, color.b, image->color.a);
}

engine::Routine PauseMenuController::LerpButtonsToColor(engine::Color color, float time) {
    // Fast-forwarding must not spend frames on a blend, so the final colour is set without
    // yielding.
    if (GameStart::FASTFORWARD) {
        SetButtonColors(color);
        co_return;
    }
    const engine::Image* first = coloredButtons.empty() ? nullptr : coloredButtons.front().Get();
    if (first == nullptr) co_return;  // nothing to take a start colour from, nothing to blend
    // Copied before the first yield, so the blend does not depend on the first image living on.
    // All buttons blend from this one colour, whatever their own was.
    const engine::Color start = first->color;
    float timer = 1.0f;
    while (timer > 0.0f) {
        // The weight of the start colour falls from 1 to 0. With a time of 0.5 s and frames of
        // 0.125 s it is 1, 0.75, 0.5 and 0.25. A time of 0 shows the start colour for one frame
        // and then ends the loop.
        SetButtonColors(color + (start - color) * engine::Mathf::Clamp01(timer));
        timer -= engine::Time::deltaTime() / time;
        co_yield nullptr;
    }
    // The loop only runs with some weight left on the start colour, so the exact target has to be
    // written here.
    SetButtonColors(color);
}

void PauseMenuController::ExitLevel() {
    // Repeated presses during the fade are ignored; ExitFade sets the flag as its first step.
    if (_isFading) return;
    StartCoroutine(ExitFade());
}

engine::Routine PauseMenuController::ExitFade() {
    _isFading = true;
    if (engine::Ref<InputService> input = InputService::Instance()) input->Disable();
    // A missing host costs the overlay and the UI lock, not the exit: the error is logged, the
    // fade time still passes and the level is left.
    UIService* host = UIService::Instance();
    if (host == nullptr)
        D::Error("PauseMenu",
                 "No UI host in the scene: the exit leaves the level without locking UI input or fading.",
                 gameObject());
    else
        host->DisableInput();
    const engine::Color start(0.0f, 0.0f, 0.0f, 0.0f);
    const engine::Color end(0.0f, 0.0f, 0.0f, 1.0f);
    _time = 0.0f;
    // The overlay object is switched on before the loop, which only changes its colour.
    if (host != nullptr)
        if (engine::Image* overlay = host->fadeImage.Get()) overlay->gameObject()->SetActive(true);
    // Time is added before drawing, so the first frame is already darker. With 0.6 s and frames of
    // 0.25 s the alpha goes 0.42, 0.83 and, clamped from 1.25, 1. A fade time of 0 skips the loop
    // and leaves at once.
    while (_time < fadeTime) {
        _time += engine::Time::deltaTime();
        // The host is looked up again each frame: it may go with its scene while the fade runs.
        if (UIService* current = UIService::Instance())
            if (engine::Image* overlay = current->fadeImage.Get())
                overlay->color = start + (end - start) * engine::Mathf::Clamp01(_time / fadeTime);
        co_yield nullptr;
    }
    // Cleared before the flow is asked, so the flag is false whether or not a flow service exists.
    _isFading = false;
    if (engine::Ref<GameFlowService> flow = GameFlowService::Instance())
        flow->QuitCurrentScene();
    else
        D::Error("PauseMenu", "No game flow service in the scene: the exit cannot leave the level.",
                 gameObject());
}

// The strings are the names by which fields and methods are found, so renaming a member here also
// breaks the scenes and logic that use the old name. Private state and the helpers Play and
// ExitFade are left out.
void PauseMenuController::RegisterType(engine::TypeBuilder<PauseMenuController>& builder) {
    builder.Field("showInGameMenuBookmark", &PauseMenuController::showInGameMenuBookmark)
        .Field("hideInGameMenuBookmark", &PauseMenuController::hideInGameMenuBookmark)
        .Field("showPauseMenuBookmark", &PauseMenuController::showPauseMenuBookmark)
        .Field("hidePauseMenuBookmark", &PauseMenuController::hidePauseMenuBookmark)
        .Field("showReturnToLevelSelectBookmark", &PauseMenuController::showReturnToLevelSelectBookmark)
        .Field("hideReturnToLevelSelectBookmark", &PauseMenuController::hideReturnToLevelSelectBookmark)
        .Field("hideEntirePauseMenuBookmark", &PauseMenuController::hideEntirePauseMenuBookmark)
        .Field("showEntirePauseMenuBookmark", &PauseMenuController::showEntirePauseMenuBookmark)
        .Field("pausePanel", &PauseMenuController::pausePanel)
        .Field("quitGamePanel", &PauseMenuController::quitGamePanel)
        .Field("fadeTime", &PauseMenuController::fadeTime)
        .Field("coloredButtons", &PauseMenuController::coloredButtons)
        .Field("cameraGuides", &PauseMenuController::cameraGuides)
        .Field("menuButtonImage", &PauseMenuController::menuButtonImage)
        .Field("menuButton", &PauseMenuController::menuButton)
        .Field("textToChangeColor", &PauseMenuController::textToChangeColor)
        .Field("quitDialogCanvasGroup", &PauseMenuController::quitDialogCanvasGroup)
        .Field("mainCanvasGroup", &PauseMenuController::mainCanvasGroup)
        .Field("settingsButton", &PauseMenuController::settingsButton)
        .Field("settingsLogic", &PauseMenuController::settingsLogic)
        .Method("ShowInGameUI", &PauseMenuController::ShowInGameUI)
        .Method("HideInGameUI", &PauseMenuController::HideInGameUI)
        .Method("ShowPauseMenu", &PauseMenuController::ShowPauseMenu)
        .Method("HidePauseMenu", &PauseMenuController::HidePauseMenu)
        .Method("ShowQuitDialogue", &PauseMenuController::ShowQuitDialogue)
        .Method("CancelQuitDialogue", &PauseMenuController::CancelQuitDialogue)
        .Method("ShowPauseMenuOnDefaultMenu", &PauseMenuController::ShowPauseMenuOnDefaultMenu)
        .Method("HideEntirePauseMenu", &PauseMenuController::HideEntirePauseMenu)
        .Method("ShowPauseMenuAudio", &PauseMenuController::ShowPauseMenuAudio)
        .Method("HidePauseMenuAudio", &PauseMenuController::HidePauseMenuAudio)
        .Method("ShowQuitDialogueAudio", &PauseMenuController::ShowQuitDialogueAudio)
        .Method("CancelQuitDialogueAudio", &PauseMenuController::CancelQuitDialogueAudio)
        .Method("ConfirmQuitDialogueAudio", &PauseMenuController::ConfirmQuitDialogueAudio)
        .Method("SetButtonColors", &PauseMenuController::SetButtonColors, {"color"})
        .Method("SetMenuTextColor", &PauseMenuController::SetMenuTextColor, {"color"})
        .Method("SetCameraGuidesColor", &PauseMenuController::SetCameraGuidesColor, {"color"})
        .Method("LerpButtonsToColor", &PauseMenuController::LerpButtonsToColor, {"color", "time"})
        .Method("ExitLevel", &PauseMenuController::ExitLevel);
}
