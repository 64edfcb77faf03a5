/*
 * Polls a mover's glow in the late step, posting one event when the amount reaches the threshold
 * and another when it drops below. The active flag makes LateUpdate alternate the two, and
 * OnDestroy posts a stop that is still due.
 */
#include "game/mechanisms/mover/mover_glow_audio_slave.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

void MoverGlowAudioSlave::Start() {
    if (!mover) {
        D::Error("MoverGlowAudioSlave", gameObject()->name,
                 "has no mover (or it is gone); it stays silent. Set mover.", this);
        return;
    }
    _moverGlow = mover;
}

void MoverGlowAudioSlave::LateUpdate() {
    // Never set and gone differ: the first leaves nothing to do, the second goes on with amount 0
    // and so reaches the stop.
    if (!_moverGlow.WasSet()) return;
    const Mover* source = _moverGlow.Get();
    // A mover that is gone glows no more: a sound it started must not run on for ever.
    const float amount = source != nullptr ? source->glow.glowAmount() : 0.0f;
    if (!_eventActive) {
        if (amount >= kFullGlowThreshold) PlayStart();
        if (!_eventActive) return;
    }
    // With the default fade speed, one frame of 1/60 s takes 1.0 to about 0.967, so the first
    // fading frame ends the sound.
    if (amount < kFullGlowThreshold) PlayStop();
}

void MoverGlowAudioSlave::OnDestroy() {
    if (_eventActive) PlayStop();
}

void MoverGlowAudioSlave::PlayStart() {
    AudioEventManager::PostEvent(startEvent, gameObject());
    _eventActive = true;
}

void MoverGlowAudioSlave::PlayStop() {
    AudioEventManager::PostEvent(stopEvent, gameObject());
    _eventActive = false;
}

void MoverGlowAudioSlave::RegisterType(engine::TypeBuilder<MoverGlowAudioSlave>& builder) {
    builder.Field("mover", &MoverGlowAudioSlave::mover)
        .Field("startEvent", &MoverGlowAudioSlave::startEvent)
        .Field("stopEvent", &MoverGlowAudioSlave::stopEvent);
}
