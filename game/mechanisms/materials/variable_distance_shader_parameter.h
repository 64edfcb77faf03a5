#pragma once
// VariableDistanceShaderParameter: writes one float of a renderer's own material from the distance
// between this object and a target, through a curve over the distance as a fraction of farAwayDistance
// (1 from that distance on). With the defaults "_GlowAmount" is 1 at the target and 0 at 10 units.
// Without a target transform or renderer it does nothing.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/animation_curve.h"

namespace engine {
class Renderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class VariableDistanceShaderParameter : public engine::Behaviour {
  public:
    engine::Ref<engine::Renderer> targetRenderer;
    std::string shaderParameterName = "_GlowAmount";
    float farAwayDistance = 10.0f;
    /// Of the distance fraction (0 at the target, 1 at farAwayDistance and beyond); clamped to 0..1.
    engine::AnimationCurve distanceParameterCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    engine::Ref<engine::Transform> targetTransform;

    void Update() override;

    static void RegisterType(engine::TypeBuilder<VariableDistanceShaderParameter>& builder);
};
