#pragma once
// WaterSection: a body of water whose level moves at a rate each frame and shows through "_FillAmount"
// on its private material copy. Scene logic fills or drains it by name; falls derive from it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class MaterialInstantiator;

namespace GameLogic {

class WaterSection : public engine::Behaviour {
  public:
    engine::Ref<MaterialInstantiator> _materialInstantiator;
    float fillAmount = 1.0f;
    float fillSpeed = 0.4f;
    float depletionSpeed = 0.4f;
    /// Current rate per second: positive while filling, negative while draining.
    float _fillIncrements = 0.0f;
    bool beginFilled = false;
    bool beginEmpty = false;

    void Start() override;
    void Update() override;

    // These change only the level and rate; the next step writes the material.
    void BeginFilled();
    void BeginEmpty();
    void StartFlow();
    void StopFlow();
    bool IsEmpty() const { return fillAmount <= 0.0f; }

    static void RegisterType(engine::TypeBuilder<WaterSection>& builder);
};

}  // namespace GameLogic
