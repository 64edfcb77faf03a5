/*
 * Copies values from a dragger audio into two global audio parameters. Position goes out in
 * LateUpdate, while speed goes out in either LateUpdate or FixedUpdate, depending on whether the
 * audio reports a physics actuator.
 */
#include "game/mechanisms/drivers/deprecated_dragger_global_audio.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/mechanisms/drivers/deprecated_dragger_audio.h"
#include "tavik-common/core/Console/d.h"

void DEPRECATED_DraggerGlobalAudio::Start() {
    if (!draggerAudio)
        D::Error("DEPRECATED_DraggerGlobalAudio", gameObject()->name,
                 "has no draggerAudio; it sends nothing.", this);
}

void DEPRECATED_DraggerGlobalAudio::LateUpdate() {
    const DEPRECATED_DraggerAudio* audio = draggerAudio.Get();
    if (audio == nullptr) return;
    // Once the interaction ends nothing more is posted, so this component leaves the parameter at
    // the last position it sent.
    if (audio->interactionActive())
        AudioEventManager::PostRTPCGlobal(positionParameter, audio->positionNormalised());
    if (!audio->isPhysicsActuator()) MirrorSpeed(*audio);
}

// The test is the opposite of the one in LateUpdate, so speed is posted from one of the two steps
// and not from both.
void DEPRECATED_DraggerGlobalAudio::FixedUpdate() {
    const DEPRECATED_DraggerAudio* audio = draggerAudio.Get();
    if (audio != nullptr && audio->isPhysicsActuator()) MirrorSpeed(*audio);
}

void DEPRECATED_DraggerGlobalAudio::MirrorSpeed(const DEPRECATED_DraggerAudio& audio) const {
    if (audio.movementActive()) AudioEventManager::PostRTPCGlobal(speedParameter, audio.currentSpeed());
}

void DEPRECATED_DraggerGlobalAudio::RegisterType(
    engine::TypeBuilder<DEPRECATED_DraggerGlobalAudio>& builder) {
    builder.Field("draggerAudio", &DEPRECATED_DraggerGlobalAudio::draggerAudio)
        .Field("positionParameter", &DEPRECATED_DraggerGlobalAudio::positionParameter)
        .Field("speedParameter", &DEPRECATED_DraggerGlobalAudio::speedParameter);
}
