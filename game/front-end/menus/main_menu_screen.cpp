/*
 * Opens and closes a menu screen by cross-fading it with the screen it replaces. The public calls
 * check whether a fade may start, remember the other screen in _fadeFromCanvas and start a
 * routine; _fade holds that routine, so opening and closing shut each other out while one runs.
 * Each routine locks input, spends half of crossFadeTime on what leaves and half on what arrives,
 * then unlocks input. With fadeBackgroundFirst the dark background covers the change instead of
 * fading along with the menu.
 */
#include "game/front-end/menus/main_menu_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/front-end/host/ui_service.h"

namespace {

// This helper and the two below accept a null group, so a screen without a background or a
// previous screen fades with the same code.
void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group != nullptr) group->SetAlpha(alpha);
}

void SetInteractable(engine::CanvasGroup* group, bool interactable) {
    if (group != nullptr) group->SetInteractable(interactable);
}

void SetActive(engine::CanvasGroup* group, bool active) {
    if (group != nullptr) group->gameObject()->SetActive(active);
}

// The lock outlasts this call: the fade routines lift it in their last step, so an early exit
// added to either routine must call UnlockInput first.
void LockInput() {
    if (UIService* host = UIService::Instance()) host->DisableInput();
    if (engine::Ref<InputService> input = InputService::Instance()) input->Disable();
}

// Undoes LockInput in the reverse order.
void UnlockInput() {
    if (engine::Ref<InputService> input = InputService::Instance()) input->Enable();
    if (UIService* host = UIService::Instance()) host->EnableInput();
}

}  // namespace

void MainMenuScreen::FadeInMenu(bool playAudio) {
    FadeInMenu(playAudio, defaultFadeFromCanvas.Get());
}

void MainMenuScreen::FadeInMenu(engine::CanvasGroup* fadeFrom) {
    FadeInMenu(true, fadeFrom);
}

void MainMenuScreen::FadeInMenu(bool playAudio, engine::CanvasGroup* fadeFrom) {
    // Under fast-forward or during a running fade the call is dropped, not queued: no sound plays
    // and the remembered screen stays as it was.
    if (GameStart::FASTFORWARD || IsFading()) return;
    if (playAudio) AudioEventManager::PostEvent(EVENT_MENU_ENTER);
    // Null is allowed here. The fade then has no screen to hide, and FadeOutMenu later falls back
    // to the default one.
    _fadeFromCanvas = engine::Ref<engine::CanvasGroup>(fadeFrom);
    gameObject()->SetActive(true);
    _fade = StartCoroutine(FadeIntoMenu());
}

void MainMenuScreen::FadeOutMenu() {
    // A screen that is not shown has nothing to fade out.
    if (IsFading() || !gameObject()->activeInHierarchy()) return;
    // Closing a screen that was never opened goes back to the screen it would have replaced.
    if (!_fadeFromCanvas) _fadeFromCanvas = defaultFadeFromCanvas;
    _fade = StartCoroutine(FadeOutOfMenu());
}

bool MainMenuScreen::IsFading() const {
    // The handle stays set after a fade ends, so being non-null is not enough; the routine must
    // also be running.
    return _fade != nullptr && _fade->IsRunning();
}

void MainMenuScreen::PlayAudioLayerDown() {
    AudioEventManager::PostEvent(EVENT_MENU_LAYER_DOWN);
}

void MainMenuScreen::PlayAudioLayerUp() {
    AudioEventManager::PostEvent(EVENT_MENU_LAYER_UP);
}

void MainMenuScreen::SetCanvasGroupInteractable(engine::CanvasGroup* group, bool interactable) {
    SetInteractable(group, interactable);
}

void MainMenuScreen::SetCanvasGroupAlpha(engine::CanvasGroup* group, float alpha) {
    SetAlpha(group, alpha);
}

void MainMenuScreen::SetCanvasGroupActive(engine::CanvasGroup* group, bool active) {
    SetActive(group, active);
}

// In both routines a half's test comes before its timer grows, so the last step of a half uses a time
// at or past its end and reaches the end value.
engine::Routine MainMenuScreen::FadeIntoMenu() {
    const float half = crossFadeTime * 0.5f;
    SetInteractable(_fadeFromCanvas.Get(), false);
    SetInteractable(menuGroup.Get(), false);
    LockInput();
    SetActive(menuGroup.Get(), true);
    SetActive(darkBGGroup.Get(), true);
    SetAlpha(menuGroup.Get(), 0.0f);
    SetAlpha(darkBGGroup.Get(), 0.0f);
    // The timer runs on through both halves without a reset. With crossFadeTime 1 and frames of
    // 0.3 seconds, the first half sees 0.3 and 0.6, giving a = 0.4 and then 0. The second half
    // starts from 0.6 and sees 0.9 and 1.2, giving b = 0.8 and then 1.
    _fadingTimer = 0.0f;
    bool rebuilt = false;

    while (_fadingTimer < half) {
        _fadingTimer += engine::Time::deltaTime();
        const float a = 1.0f - engine::Mathf::Clamp01(_fadingTimer / half);
        if (fadeBackgroundFirst)
            SetAlpha(darkBGGroup.Get(), 1.0f - a);
        else
            SetAlpha(_fadeFromCanvas.Get(), a);
        co_yield nullptr;
        // Runs once, on the first resume after the menu was activated. The menu's alpha is still 0
        // through this half, so a shift in its layout is not seen.
        if (!rebuilt) {
            rebuilt = true;
            ForceLayoutRebuild();
        }
    }
    // When the background fades first, the old screen has kept its alpha until now and is cut
    // here, with the background already at full alpha. Otherwise it has just faded to 0 and this
    // changes nothing.
    SetAlpha(_fadeFromCanvas.Get(), 0.0f);

    while (_fadingTimer >= half && _fadingTimer < crossFadeTime) {
        _fadingTimer += engine::Time::deltaTime();
        const float b = engine::Mathf::Clamp01((_fadingTimer - half) / (crossFadeTime - half));
        SetAlpha(menuGroup.Get(), b);
        if (!fadeBackgroundFirst) SetAlpha(darkBGGroup.Get(), b);
        co_yield nullptr;
    }

    // Interaction is given back before the old screen is hidden, so it is usable when it is next
    // activated.
    SetInteractable(_fadeFromCanvas.Get(), true);
    SetActive(_fadeFromCanvas.Get(), false);
    SetInteractable(menuGroup.Get(), true);
    UnlockInput();
}

engine::Routine MainMenuScreen::FadeOutOfMenu() {
    const float half = crossFadeTime * 0.5f;
    AudioEventManager::PostEvent(EVENT_MENU_EXIT);
    SetInteractable(menuGroup.Get(), false);
    LockInput();
    SetInteractable(_fadeFromCanvas.Get(), false);
    // The returning screen is activated at alpha 0, so it takes part in the fade without showing
    // yet.
    SetActive(_fadeFromCanvas.Get(), true);
    SetAlpha(_fadeFromCanvas.Get(), 0.0f);
    _fadingTimer = 0.0f;

    while (_fadingTimer < half) {
        _fadingTimer += engine::Time::deltaTime();
        const float a = 1.0f - engine::Mathf::Clamp01(_fadingTimer / half);
        SetAlpha(menuGroup.Get(), a);
        if (!fadeBackgroundFirst) SetAlpha(darkBGGroup.Get(), a);
        co_yield nullptr;
    }
    // The background is still at full alpha here, so the old screen can return at once; the second
    // half then fades the background away from it.
    if (fadeBackgroundFirst) SetAlpha(_fadeFromCanvas.Get(), 1.0f);

    while (_fadingTimer >= half && _fadingTimer < crossFadeTime) {
        _fadingTimer += engine::Time::deltaTime();
        const float b = engine::Mathf::Clamp01((_fadingTimer - half) / (crossFadeTime - half));
        if (fadeBackgroundFirst)
            SetAlpha(darkBGGroup.Get(), 1.0f - b);
        else
            SetAlpha(_fadeFromCanvas.Get(), b);
        co_yield nullptr;
    }

    SetInteractable(_fadeFromCanvas.Get(), true);
    // The menu is left interactable though hidden, and input is unlocked only after both groups
    // are off.
    SetInteractable(menuGroup.Get(), true);
    SetActive(menuGroup.Get(), false);
    SetActive(darkBGGroup.Get(), false);
    UnlockInput();
}

void MainMenuScreen::RegisterType(engine::TypeBuilder<MainMenuScreen>& builder) {
    using engine::CanvasGroup;
    using engine::Overload;
    // FadeInMenu is registered three times under one name; Overload picks each version by its
    // parameter types, so these must follow the declared signatures.
    builder.Field("defaultFadeFromCanvas", &MainMenuScreen::defaultFadeFromCanvas)
        .Field("_fadeFromCanvas", &MainMenuScreen::_fadeFromCanvas)
        .Field("fadeBackgroundFirst", &MainMenuScreen::fadeBackgroundFirst)
        .Field("menuGroup", &MainMenuScreen::menuGroup)
        .Field("darkBGGroup", &MainMenuScreen::darkBGGroup)
        .Field("crossFadeTime", &MainMenuScreen::crossFadeTime)
        .Field("_fadingTimer", &MainMenuScreen::_fadingTimer)
        .Method("FadeInMenu", Overload<bool>(&MainMenuScreen::FadeInMenu), {"playAudio"})
        .Method("FadeInMenu", Overload<CanvasGroup*>(&MainMenuScreen::FadeInMenu), {"fadeFrom"})
        .Method("FadeInMenu", Overload<bool, CanvasGroup*>(&MainMenuScreen::FadeInMenu),
                {"playAudio", "fadeFrom"})
        .Method("FadeOutMenu", &MainMenuScreen::FadeOutMenu)
        .Method("PlayAudioLayerDown", &MainMenuScreen::PlayAudioLayerDown)
        .Method("PlayAudioLayerUp", &MainMenuScreen::PlayAudioLayerUp)
        .Method("SetCanvasGroupInteractable", &MainMenuScreen::SetCanvasGroupInteractable,
                {"group", "interactable"})
        .Method("SetCanvasGroupAlpha", &MainMenuScreen::SetCanvasGroupAlpha, {"group", "alpha"})
        .Method("SetCanvasGroupActive", &MainMenuScreen::SetCanvasGroupActive, {"group", "active"})
        .Method("FadeIntoMenu", &MainMenuScreen::FadeIntoMenu)
        .Method("ForceLayoutRebuild", &MainMenuScreen::ForceLayoutRebuild);
}
