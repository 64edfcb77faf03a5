/*
 * Ties a fader to the tap switch inherited from the world tap object. Start sets the first look
 * and whether taps count, Activate fades the button in and enables taps only afterwards, and
 * OnTapAction adds the effects to a tap that the base class has accepted.
 */
#include "game/front-end/widgets/continue_button.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/particle_system.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/front-end/widgets/alpha_fader.h"
#include "tavik-common/core/Console/d.h"

void ContinueButton::Start() {
    WorldTapObject::Start();
    if (audioEvent.empty()) audioEvent = kDefaultAudioEvent;
    if (AlphaFader* shown = fader.Get())
        shown->UpdateAlpha(startHidden ? 0.0f : 1.0f);
    else
        D::Error("ContinueButton", "No fader set; set fader in the scene.", gameObject());
    // Set after the base Start, so this value is the one that stands.
    triggerEnabled = !startHidden;
}

engine::Routine ContinueButton::Activate() {
    AlphaFader* shown = fader.Get();
    // Without a fader there is nothing to wait for, so the button becomes tappable at once instead
    // of staying locked.
    if (GameStart::FASTFORWARD || shown == nullptr) {
        if (shown != nullptr) shown->UpdateAlpha(1.0f);
        triggerEnabled = true;
        co_return;
    }
    shown->StartFade(0.0f, 1.0f, _defaultFadeInTime);
    // The fader may be destroyed during the wait; the reference then tests false, the loop ends
    // and taps are still enabled.
    engine::Ref<AlphaFader> watched(shown);
    while (watched && watched->fading) co_yield nullptr;
    triggerEnabled = true;
}

bool ContinueButton::OnTapAction() {
    if (!WorldTapObject::OnTapAction()) return false;
    if (engine::ParticleSystem* effect = particles.Get()) effect->Play();
    AudioEventManager::PostEvent(audioEvent, gameObject());
    // The fade-out is only started here; the fader's own Update carries it on after this returns.
    if (hideAfterTrigger)
        if (AlphaFader* shown = fader.Get()) shown->StartFade(1.0f, 0.0f, _defaultFadeOutTime);
    return true;
}

void ContinueButton::RegisterType(engine::TypeBuilder<ContinueButton>& builder) {
    builder.Field("startHidden", &ContinueButton::startHidden)
        .Field("hideAfterTrigger", &ContinueButton::hideAfterTrigger)
        .Field("fader", &ContinueButton::fader)
        .Field("particles", &ContinueButton::particles)
        .Field("audioEvent", &ContinueButton::audioEvent)
        .Field("_defaultFadeInTime", &ContinueButton::_defaultFadeInTime)
        .Field("_defaultFadeOutTime", &ContinueButton::_defaultFadeOutTime)
        .Method("Activate", &ContinueButton::Activate);
}
