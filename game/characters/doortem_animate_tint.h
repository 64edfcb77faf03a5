#pragma once
// DoortemAnimateTint: once activated, cycles the tint of the door totem's material through a list of
// colours: each colour blends into the next over half a second, holds, then the next blend starts;
// after the last colour it blends back to the first. The shared material is written, so every renderer
// that shares it changes colour.
//
// The blend always takes half a second, whatever lerpTime holds: with lerpTime + idleTime below 0.5 s
// the next colour starts before the blend reaches its colour, so the tint jumps at each step.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

class DoortemAnimateTint : public engine::Behaviour {
  public:
    static constexpr const char* TINT_COLOR = "_TintColor";

    std::vector<engine::Color> tintCycle;
    /// Seconds of one colour's turn, with idleTime (the blend itself is half a second).
    float lerpTime = 0.5f;
    float idleTime = 1.0f;
    engine::Ref<engine::Renderer> destRenderer;
    /// The colour of tintCycle the current blend starts from.
    int currentCycleCount = 0;
    bool active = false;

    void Update() override;
    void Activate() { active = true; }

    float timeCounter() const { return _timeCounter; }

    static void RegisterType(engine::TypeBuilder<DoortemAnimateTint>& builder);

  private:
    float _timeCounter = 0.0f;
};
