/*
 * Adds up the input's advances and turns the total into the output's limited displacement or
 * angle. Start seeds the total and the last reading, and each calculation then changes both, so
 * calling it is not a pure query.
 */
#include "game/mechanisms/drivers/ratchet_gear_driver.h"

#include "engine/math/mathf.h"
#include "game/mechanisms/mover/mechanisms_constants.h"
#include "game/mechanisms/mover/mover.h"

void RatchetGearDriver::Start() {
    GearDriver::Start();
    _currentInputDisplacementAngle = GetMoverDisplacementAngle(moverInput.Get());
    _previousInputDisplacementAngle = _currentInputDisplacementAngle;
}

float RatchetGearDriver::GetMoverDisplacementAngle(const Mover* mover) {
    if (mover == nullptr) return 0.0f;
    return mover->limits.CanRotate() ? mover->motionInfo.CurrentAngle : mover->motionInfo.CurrentDisplacement;
}

float RatchetGearDriver::CalculateLimitedAngle(float angle, const MoverLimits& moverLimits) {
    return engine::Mathf::Clamp(angle, moverLimits.minAngle, moverLimits.maxAngle);
}

float RatchetGearDriver::CalculateOutputDisplacementAngle() {
    const Mover* output = moverOutput.Get();
    if (output == nullptr || !moverInput) return 0.0f;
    const float m = gearedMultiplier;
    const float x = InputValue();
    const float c = _currentInputDisplacementAngle;
    const float step = x - _previousInputDisplacementAngle;
    float candidate = c;
    switch (gearType) {
        case GearType::TranslateToTranslate:
        case GearType::RotateToRotate:
            candidate = c + step * m;
            break;
        case GearType::TranslateToRotate:
            candidate = c + step * m * kGearDegreesPerTurn;
            break;
        case GearType::RotateToTranslate:
            // The inverse of the slide-to-turn case: degrees are divided back into turns before
            // they move a slide.
            candidate = c + m * step / kGearDegreesPerTurn;
            break;
    }
    _previousInputDisplacementAngle = x;
    // The last reading has already moved on, even if this candidate is dropped. With turn to turn,
    // multiplier 1 and a total of 10, an input going 10, 6, 10 gives 10, then 14.
    if (candidate >= c) _currentInputDisplacementAngle = candidate;
    return HasSlideOutput() ? CalculateLimitedDisplacement(_currentInputDisplacementAngle, output->limits)
                            : CalculateLimitedAngle(_currentInputDisplacementAngle, output->limits);
}
