#pragma once
// LevelSelectNeuButtonPulse: a level button's outline that grows towards a fixed size while fading out,
// restarting from its authored size every few seconds.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
class UILineRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelSelectNeuButtonPulse : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> outlineTransform;
    engine::Ref<engine::UILineRenderer> outline;
    bool loop = true;

    void Start() override;
    void Update() override;

    static void RegisterType(engine::TypeBuilder<LevelSelectNeuButtonPulse>& builder);

  private:
    /// Canvas units the outline grows towards.
    float _maxSize = 440.0f;
    float _timer = 0.0f;
    float _startSize = 0.0f;
    /// Approach rate per second.
    float _speed = 3.0f;
    /// Seconds between restarts.
    float _rippleTime = 3.0f;
};
