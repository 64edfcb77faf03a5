/*
 * Collects a group of particle systems once and passes each command on to its members. Play, Stop
 * and Emit all read the list that Start fills, so a call before Start finds it empty and does
 * nothing.
 */
#include "game/mechanisms/objects/particle_action.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

void ParticleAction::Start() {
    std::vector<engine::ParticleSystem*> found;
    gameObject()->GetComponentsInChildren(found);
    _particleSystems.assign(found.begin(), found.end());
}

void ParticleAction::Play() {
    // Each reference is resolved again on every call, and one that gives null is skipped without
    // holding up the rest.
    for (const engine::Ref<engine::ParticleSystem>& system : _particleSystems)
        if (engine::ParticleSystem* live = system.Get()) live->Play();
}

void ParticleAction::Stop() {
    for (const engine::Ref<engine::ParticleSystem>& system : _particleSystems)
        if (engine::ParticleSystem* live = system.Get()) live->Stop();
}

void ParticleAction::Emit(int count) {
    for (const engine::Ref<engine::ParticleSystem>& system : _particleSystems)
        if (engine::ParticleSystem* live = system.Get()) live->Emit(count);
}

void ParticleAction::RegisterType(engine::TypeBuilder<ParticleAction>& builder) {
    builder.Method("Play", &ParticleAction::Play)
        .Method("Stop", &ParticleAction::Stop)
        .Method("Emit", &ParticleAction::Emit, {"count"});
}
