#pragma once
// OscillateScale: breathes an object's scale: its start scale plus a sine of game time on all three
// axes together.

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class OscillateScale : public engine::Behaviour {
  public:
    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<OscillateScale>& builder);

  private:
    float _oscillateRange = 0.2f;
    /// Radians per second.
    float _oscillateSpeed = 1.0f;
    engine::Vector3 _startScale;
    float _startTime = 0.0f;
};
