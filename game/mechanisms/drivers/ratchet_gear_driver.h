#pragma once
// RatchetGearDriver: a gear that follows only its input's advances. Each step adds the input's change
// (times the multiplier) to an accumulated value, which never goes down: a retreat of the input is
// dropped and never made up later. A slide output folds the accumulated value into its range; a turn
// output is clamped to its angle range whatever its limitRotation. pellamHack is not used.

#include "game/mechanisms/drivers/gear_driver.h"

class RatchetGearDriver : public GearDriver {
  public:
    void Start() override;
    float CalculateOutputDisplacementAngle() override;

    /// CurrentAngle of a turning mover, CurrentDisplacement of a sliding one; 0 without a mover.
    static float GetMoverDisplacementAngle(const Mover* mover);
    static float CalculateLimitedAngle(float angle, const MoverLimits& moverLimits);

    float currentInputDisplacementAngle() const { return _currentInputDisplacementAngle; }

  private:
    /// The accumulated input, already multiplied.
    float _currentInputDisplacementAngle = 0.0f;
    /// The input's value at the last step.
    float _previousInputDisplacementAngle = 0.0f;
};
