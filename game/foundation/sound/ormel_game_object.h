#pragma once
// OrmelGameObject: makes its object known to the sound middleware for the life of the component, and
// says whether environments (reverb zones) may add sends to it.

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class OrmelGameObject : public engine::Behaviour {
  public:
    void Awake() override;
    void OnDestroy() override;

    /// On when the object is registered.
    void SetEnvironmentAware(bool aware);
    bool IsEnvironmentAware() const;

    static void RegisterType(engine::TypeBuilder<OrmelGameObject>& builder);
};
