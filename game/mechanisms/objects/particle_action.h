#pragma once
// ParticleAction: the particle systems on its object and its active descendants, played, stopped and
// emitted as one group by scene logic, each system in the order collected at the start step.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

namespace engine {
class ParticleSystem;
}

class ParticleAction : public engine::Behaviour {
  public:
    void Start() override;

    /// For scene logic.
    void Play();
    void Stop();
    void Emit(int count);

    const std::vector<engine::Ref<engine::ParticleSystem>>& particleSystems() const {
        return _particleSystems;
    }

    static void RegisterType(engine::TypeBuilder<ParticleAction>& builder);

  private:
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
};
