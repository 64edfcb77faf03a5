#pragma once
// TransformOscillator: bobs an object about its start position: local position = start + magnitude x
// sin((time + offset) x speed), with time the scaled game time. A pure function of time after start.

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TransformOscillator : public engine::Behaviour {
  public:
    engine::Vector3 magnitude{0.0f, 1.0f, 0.0f};
    /// Radians per second.
    float speed = 1.0f;
    /// Seconds added to the time.
    float offset = 0.0f;

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<TransformOscillator>& builder);

  private:
    engine::Vector3 _startPosition;
};
