/*
 * Runs a fade in three stages: OnExecute takes the starting alpha and the input lock, Tick
 * interpolates, and Land sets the final state, releases the lock and finishes the node.
 */
#include "app/sample/sample_screen_fade.h"

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "game/front-end/host/ui_service.h"

void SampleScreenFade::OnExecute() {
    engine::CanvasGroup* target = group.Get();
    // Landing here also keeps a zero duration from reaching the division in Tick.
    if (target == nullptr || duration <= 0.0f) {
        Land();
        return;
    }
    // A screen the level's cards hid (the pause panel at the title card) shows again when faded in.
    if (alpha > 0.0f) target->gameObject()->SetActive(true);
    _from = target->alpha();
    if (lockInput)
        if (UIService* host = UIService::Instance()) {
            host->DisableInput();
            _locked = true;
        }
}

void SampleScreenFade::Tick() {
    // Fading from 0 to 1 over 0.05 s, 0.025 s elapsed gives t = 0.5 and alpha 0.5.
    const float t = engine::Mathf::Clamp01(elapsedTime() / duration);
    if (engine::CanvasGroup* target = group.Get()) target->SetAlpha(_from + (alpha - _from) * t);
    if (t >= 1.0f) Land();
}

void SampleScreenFade::Land() {
    if (engine::CanvasGroup* target = group.Get()) {
        target->SetAlpha(alpha);
        target->SetInteractable(alpha > 0.0f);
        target->SetBlocksRaycasts(alpha > 0.0f);
    }
    if (_locked)
        if (UIService* host = UIService::Instance()) host->EnableInput();
    _locked = false;
    Finish();
}
