/*
 * Chooses one action from the node's flags and finishes in the same call. The replay form depends
 * on GameStart::FASTFORWARD, not on which method was entered, because FastForwardExecute simply
 * calls OnExecute.
 */
#include "game/logic/nodes/play_particle.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/particle_system.h"
#include "game/flow/boot/game_start.h"

namespace GameLogic {

void PlayParticle::OnExecute() {
    engine::ParticleSystem* system = particle.Get();
    if (system == nullptr) {
        status = Status::Error;
        return;
    }
    // The order sets the precedence: stop wins over stopEmitting, and a play happens only when
    // both are off.
    if (stop) {
        system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    } else if (stopEmitting) {
        system->Stop(true, GameStart::FASTFORWARD ? engine::ParticleSystemStopBehavior::StopEmittingAndClear
                                                  : engine::ParticleSystemStopBehavior::StopEmitting);
    } else if (GameStart::FASTFORWARD) {
        PlayLoopingSystems(system);
    } else {
        system->Play(true);
    }
    Finish();
}

namespace {

/// Sub-emitters name other objects' systems, so data can make a cycle; no real effect nests this deep.
constexpr int kMaxSubEmitterDepth = 16;

// Null entries and excess depth both end here. Depth starts at 0 and 16 still plays, so a cycle of
// two systems is walked 17 levels deep and then stops.
void PlayLooping(engine::ParticleSystem* system, int depth) {
    if (system == nullptr || depth > kMaxSubEmitterDepth) return;
    // Played without its children, so that a one-shot child is not started along with a looping
    // parent. The walk below runs either way, which lets it reach a looping sub-emitter under a
    // one-shot system.
    if (system->main.loop) system->Play(false);
    for (const engine::Ref<engine::ParticleSystem>& sub : system->subEmitters.systems)
        PlayLooping(sub.Get(), depth + 1);
}

}  // namespace

void PlayParticle::PlayLoopingSystems(engine::ParticleSystem* system) {
    PlayLooping(system, 0);
}

std::string PlayParticle::info() const {
    std::string text = stop ? "Stop Particle" : "Play Particle";
    if (const engine::ParticleSystem* system = particle.Get()) text += "\n" + system->gameObject()->name;
    return text;
}

void PlayParticle::RegisterType(engine::TypeBuilder<PlayParticle>& builder) {
    builder.Field("particle", &PlayParticle::particle)
        .Field("stop", &PlayParticle::stop)
        .Field("stopEmitting", &PlayParticle::stopEmitting);
}

}  // namespace GameLogic
