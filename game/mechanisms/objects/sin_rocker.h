#pragma once
// SinRocker: rocks an object about its start orientation: local Euler angles = start + unit axis x
// magnitude x sin((time + offset) x frequency), with time the scaled game time. A pure function of
// time after start; a zero axis leaves the start angles.

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SinRocker : public engine::Behaviour {
  public:
    engine::Vector3 axis{0.0f, 0.0f, 1.0f};
    /// Radians per second.
    float frequency = 1.0f;
    /// Degrees.
    float magnitude = 15.0f;
    /// Seconds added to the time.
    float offset = 0.0f;

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<SinRocker>& builder);

  private:
    /// Local Euler angles at start.
    engine::Vector3 _startRotation;
};
