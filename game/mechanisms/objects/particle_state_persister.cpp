/*
 * Carries one flag from the last Update before a deactivation to the next OnEnable, which acts on
 * it.
 */
#include "game/mechanisms/objects/particle_state_persister.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

void ParticleStatePersister::Update() {
    if (const engine::ParticleSystem* system = _particleSystem.Get())
        _playStateChangeDetected = system->isPlaying() != system->main.playOnAwake;
}

void ParticleStatePersister::OnEnable() {
    if (!_particleSystem) _particleSystem = gameObject()->GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* system = _particleSystem.Get();
    // At the first enabling no Update has run, so the flag is still false and the system keeps its
    // normal start.
    if (system == nullptr || !_playStateChangeDetected) return;
    if (system->main.playOnAwake)
        system->Stop(false);
    else
        system->Play(false);
}

void ParticleStatePersister::RegisterType(engine::TypeBuilder<ParticleStatePersister>& builder) {
    builder.Field("_particleSystem", &ParticleStatePersister::_particleSystem);
}
