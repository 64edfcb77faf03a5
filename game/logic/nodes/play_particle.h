#pragma once
// PlayParticle: plays or stops a particle system and the systems below it, and finishes at once. In a
// replay a play starts only the looping systems (a one-shot burst of the past is not shown again), and
// a stop that only ends emission also clears what was emitted.

#include <string>

#include "engine/core/object.h"
#include "game/logic/task_node.h"

namespace engine {
class ParticleSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class PlayParticle : public TaskNode {
  public:
    engine::Ref<engine::ParticleSystem> particle;
    /// Stop the system and its children, emitting and clearing.
    bool stop = false;
    /// Stop the system and its children's emission only (the particles live out; cleared in a replay).
    bool stopEmitting = false;

    /// No system: Error.
    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    /// "Play Particle" or "Stop Particle", then a line break and the system's object name.
    std::string info() const override;

    /// Plays the system alone when it loops, then each of its sub-emitter systems the same way, depth
    /// first.
    static void PlayLoopingSystems(engine::ParticleSystem* system);

    static void RegisterType(engine::TypeBuilder<PlayParticle>& builder);
};

}  // namespace GameLogic
