#pragma once
// MecanimGearDriver: an animation gear that drives an animator instead of a clip player: it forces the
// animator's current state (layer 0) to the input's time as a normalised time. With no clip player on
// the object the time runs over 0..1, the animator's normalised range.
//
// Level scripts attach it at run time (its set-up runs inside the attach) and give it its animator and
// input afterwards, so nothing here needs its fields before its first enabling with an input.

#include "game/mechanisms/drivers/animation_gear_driver.h"

namespace engine {
class Animator;
}  // namespace engine

class MecanimGearDriver : public AnimationGearDriver {
  public:
    /// Unset: the animator on the driver's own object, found by the reset (enabling, start step).
    engine::Ref<engine::Animator> animator;

    void Reset() override;
    void Start() override;
    /// Nothing without an animator.
    void SetAnimationTime(float time) override;

    static void RegisterType(engine::TypeBuilder<MecanimGearDriver>& builder);

  private:
    void FindAnimator();
};
