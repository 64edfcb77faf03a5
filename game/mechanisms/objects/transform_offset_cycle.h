#pragma once
// TransformOffsetCycle: moves an object out from its start position and back once per period: local
// position = start + magnitude x curve(|(phase - 0.5) x 2|), phase the fraction of the period gone.
// With the linear curve it is at start + magnitude at each period's ends and at start in its middle.
// A frequency of 0 leaves the object where it is.

#include "engine/core/behaviour.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TransformOffsetCycle : public engine::Behaviour {
  public:
    engine::Vector3 magnitude{0.0f, 1.0f, 0.0f};
    /// The period, in seconds.
    float frequency = 1.0f;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<TransformOffsetCycle>& builder);

  private:
    engine::Vector3 _startPosition;
};
