#pragma once
// ParticleStatePersister: keeps a particle system's play state across a deactivation of its object.
// Activation resets a system to what its play-on-awake setting says; when the system's state differed
// from that setting before the object was switched off, the persister puts it back at enabling: a
// system that plays on awake is stopped again, one that does not is played again (its children are
// left alone). Without a particle system it does nothing.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

namespace engine {
class ParticleSystem;
}

class ParticleStatePersister : public engine::Behaviour {
  public:
    /// Notes whether the system's state differs from its play-on-awake setting.
    void Update() override;
    /// Takes the object's own system when none is set, then restores a noted difference.
    void OnEnable() override;

    bool playStateChangeDetected() const { return _playStateChangeDetected; }

    static void RegisterType(engine::TypeBuilder<ParticleStatePersister>& builder);

  private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    bool _playStateChangeDetected = false;
};
