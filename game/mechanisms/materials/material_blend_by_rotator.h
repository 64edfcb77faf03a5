#pragma once
// MaterialBlendByRotator: a turning mechanism's look goes round a list of materials: with n of them,
// the materials sit at equal angles around the full turn, each blending into the next and the last back
// into the first. The component makes one material of its own (a copy of the first, named
// "BlendByRotatorMaterial_" and the object's name), shares it between all its target renderers and
// blends into it, re-blending only when the angle moved by more than 0.01.
//
// Negative angles are read as the same place on the turn (-45 degrees as 315), at the start step and
// after it alike.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/mathf.h"

namespace engine {
class Material;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

class MaterialBlendByRotator : public engine::Behaviour {
  public:
    static constexpr const char* kCommonMaterialPrefix = "BlendByRotatorMaterial_";

    engine::Ref<Mover> inputMover;
    /// At least one.
    std::vector<engine::Ref<engine::Material>> materials;
    std::vector<engine::Ref<engine::Renderer>> targetRenderers;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Blends the common material for the angle, brought into [0, 360) first.
    void ApplyAngle(float angle);

    /// The material the targets share; null before the start step or when the component is idle.
    engine::Material* commonMaterial() const { return _commonMaterial.Get(); }
    /// The start step found a turning mover and materials.
    bool isCorrect() const { return _isCorrect; }

    static void RegisterType(engine::TypeBuilder<MaterialBlendByRotator>& builder);

  private:
    bool _isCorrect = false;
    float _previousAngle = engine::Mathf::MaxValue;
    engine::Ref<engine::Material> _commonMaterial;
};
