/*
 * Runs a MoverAudio of its own against another mover, so that mover's motion is heard from this
 * object. Start connects the two, Update polls the source, and disabling or destroying this
 * component ends its sound.
 */
#include "game/mechanisms/mover/mover_audio_slave.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

void MoverAudioSlave::Start() {
    Mover* mover = sourceMover.Get();
    if (mover == nullptr)
        D::Error("MoverAudioSlave", gameObject()->name,
                 "has no source mover (or it is gone); it stays silent. Set sourceMover.", this);
    // Initialised even without a mover, so the facade knows the object and the names take their defaults.
    moverAudio.Initialise(mover, gameObject());
}

void MoverAudioSlave::Update() {
    // With no source mover Tick returns before it posts anything, so the error from Start is not
    // repeated each frame.
    moverAudio.Tick();
}

void MoverAudioSlave::OnDisable() {
    moverAudio.StopAllSounds();
}

void MoverAudioSlave::OnDestroy() {
    moverAudio.StopAllSounds();
}

void MoverAudioSlave::RegisterType(engine::TypeBuilder<MoverAudioSlave>& builder) {
    builder.Field("sourceMover", &MoverAudioSlave::sourceMover)
        .Field("moverAudio", &MoverAudioSlave::moverAudio);
}
