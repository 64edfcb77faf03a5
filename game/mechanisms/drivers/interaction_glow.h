#pragma once
// InteractionGlow: the glow of an older touch driver's handle, on the one copy that the
// MaterialInstantiator on its object made. The drivers call GlowFull when a touch begins and GlowFade
// in their own per-frame steps; the component does nothing by itself.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class MaterialInstantiator;

/// The amount of a glow kept on one instantiated copy: what InteractionGlow and the older handle glow
/// share.
struct SingleCopyGlow {
    /// amount becomes 1 and is written into the copy, unless it is 1 already.
    static void Full(float& amount, const MaterialInstantiator* instantiator);
    /// amount loses the frame time times fadeSpeed, down to 0, and is written; nothing at 0.
    static void Fade(float& amount, float fadeSpeed, const MaterialInstantiator* instantiator);
};

class InteractionGlow : public engine::Behaviour {
  public:
    float fadeSpeed = 2.0f;

    /// Finds the instantiator on its own object when none was set.
    void Start() override;

    void GlowFull() { SingleCopyGlow::Full(_glowAmount, _materialInstantiator.Get()); }
    void GlowFade() { SingleCopyGlow::Fade(_glowAmount, fadeSpeed, _materialInstantiator.Get()); }

    float glowAmount() const { return _glowAmount; }
    MaterialInstantiator* materialInstantiator() const { return _materialInstantiator.Get(); }

    static void RegisterType(engine::TypeBuilder<InteractionGlow>& builder);

  private:
    engine::Ref<MaterialInstantiator> _materialInstantiator;
    float _glowAmount = 0.0f;
};
