#pragma once
// DEPRECATED_MoverHandleGlow: the older glow of a mover's handle, on the one copy that the
// MaterialInstantiator on its object made: full while the mover is held, fading out after release.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class MaterialInstantiator;
class Mover;

class DEPRECATED_MoverHandleGlow : public engine::Behaviour {
  public:
    /// None: the mover on the parent object, found at the start step.
    engine::Ref<Mover> mover;
    float fadeSpeed = 2.0f;

    void Start() override;
    void Update() override;

    void GlowFull();
    void GlowFade();

    float glowAmount() const { return _glowAmount; }
    bool glowing() const { return _glowing; }

    static void RegisterType(engine::TypeBuilder<DEPRECATED_MoverHandleGlow>& builder);

  private:
    engine::Ref<MaterialInstantiator> _materialInstantiator;
    float _glowAmount = 0.0f;
    bool _glowing = false;
};
