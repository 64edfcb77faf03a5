#pragma once
// AnimationGearDriver: scenery that animates as the player moves a mechanism. Every frame it turns the
// input mover's place in its range into a time of the clip player's default clip (scaled, offset,
// optionally over a part of the clip and optionally lagging behind) and samples the clip there.
//
// Enabling jumps straight to the input's time with no lag. The input's motion type is cached at the
// start step; enabling comes before the first start step, so a first enabling reads the input as a
// slide, and SwitchMover keeps the cached type.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/mechanisms/mover/mover_limits.h"

namespace engine {
class Animation;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

class AnimationGearDriver : public engine::Behaviour {
  public:
    engine::Ref<Mover> moverInput;
    /// Whose default clip is sampled; unset: the one on the driver's own object, found at the start step.
    engine::Ref<engine::Animation> animationOutput;
    /// The time is not clamped to the used range.
    bool cycleAnimation = false;
    /// Multiplies the input fraction.
    float gearingFactor = 1.0f;
    /// Fraction of the remaining distance the time covers each frame (clamped to 0..1).
    float lazyFollowFactor = 1.0f;
    /// Seconds added to the time.
    float offset = 0.0f;
    /// Seconds; the used part of the clip when 0 <= rangeStart <= rangeEnd, else the whole clip.
    float rangeStart = -1.0f;
    float rangeEnd = -1.0f;
    /// The input fraction runs backwards.
    bool isReverse = false;

    /// The editor's reset: finds the clip player on the driver's own object when unset. With no editor
    /// to run it, enabling and the start step run it too.
    virtual void Reset();
    void Start() override;
    void OnEnable() override;
    void Update() override;

    /// The time that matches the input now, without lag.
    float GetAnimationTime() const;
    /// Samples the player's default clip at the time on the player's object; without a player or a
    /// default clip an error line, every call.
    virtual void SetAnimationTime(float time);
    /// The new input is read with the motion type cached from the old one.
    void SwitchMover(Mover* newMover);
    void SetLazyFollowFactor(float factor) { lazyFollowFactor = factor; }

    float animationTime() const { return _animationTime; }
    MoverLimits::MotionType inputMotionType() const { return _inputMotionType; }

    static void RegisterType(engine::TypeBuilder<AnimationGearDriver>& builder);

  private:
    void FindAnimationOutput();

    MoverLimits::MotionType _inputMotionType = MoverLimits::MotionType::Translate;
    /// The time last applied.
    float _animationTime = 0.0f;
    bool _missingInputReported = false;
};
