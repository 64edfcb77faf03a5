#pragma once
// MaterialBlendByMover: a mechanism's look follows its place: the target renderers' own materials show
// materialMin blended into materialMax at curve(t), t being how far along its range the input mover
// stands (displacement for a sliding mover, angle for a turning one; a range of 0 or less reads as 1,
// and t is not clamped). It re-blends only when the value moved by more than 0.01.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/mathf.h"

namespace engine {
class Material;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

class MaterialBlendByMover : public engine::Behaviour {
  public:
    engine::Ref<Mover> inputMover;
    engine::Ref<engine::Material> materialMin;
    engine::Ref<engine::Material> materialMax;
    std::vector<engine::Ref<engine::Renderer>> targetRenderers;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Start() override;
    void Update() override;

    /// Blends every target for the value (a displacement or an angle).
    void ApplyDisplacementAngle(float value);
    /// The mover's displacement (a sliding mover) or angle (a turning one), as read at the start step.
    float ReadDisplacementAngle() const;

    static void RegisterType(engine::TypeBuilder<MaterialBlendByMover>& builder);

  private:
    bool _moverIsDragger = true;
    float _minDisplacementAngle = 0.0f;
    float _rangeDisplacementAngle = 1.0f;
    float _previousDisplacementAngle = engine::Mathf::MaxValue;
    /// Cleared when the start step finds nothing to blend: the component then does nothing.
    bool _usable = false;
};
