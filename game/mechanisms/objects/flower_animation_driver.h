#pragma once
// FlowerAnimationDriver: scrubs a clip with a mover's slide. The mover's displacement, as a fraction
// of its limits (reversed with invertAnimation), picks a time between startTime and endTime; the clip
// time follows it by lazyFollowFactor of the way each frame, and the output's default clip is sampled
// there on the output's object (posed directly, never played).

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Animation;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

class FlowerAnimationDriver : public engine::Behaviour {
  public:
    /// Read by nothing; kept with the scene.
    static constexpr float kDefaultTriggerMoverThreshold = 0.3f;

    engine::Ref<Mover> moverInput;
    engine::Ref<engine::Animation> animationOutput;
    /// Seconds in the clip.
    float startTime = 0.0f;
    float endTime = 0.0f;
    /// Fraction of the way to the target taken each frame (0 holds still, 1 follows exactly).
    float lazyFollowFactor = 0.0f;
    bool invertAnimation = false;
    float triggerMoverThreshold = kDefaultTriggerMoverThreshold;

    /// The clip time starts at startTime; names a missing mover, player or clip once.
    void Start() override;
    void Update() override;

    float animationTime() const { return _animationTime; }

    static void RegisterType(engine::TypeBuilder<FlowerAnimationDriver>& builder);

  private:
    float _animationTime = 0.0f;
};
