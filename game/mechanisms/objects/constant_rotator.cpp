/*
 * Turns the object each frame by a small rotation made from the three rates, the frame time and a
 * multiplier. Start records the y angle the speed curve is measured from; Update reads the current
 * rotation, asks GetSpeedMultiplier for the factor and writes the result back in the same space.
 * GetSpeedMultiplier also advances the pause, so a second call in a frame shortens it.
 */
#include "game/mechanisms/objects/constant_rotator.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_builder.h"

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;

}  // namespace

void ConstantRotator::Start() {
    const engine::Transform& self = *transform();
    // Must be read in the same space as Update reads, or the turned angle compares local with
    // world degrees.
    _startingAngleY = (localSpace ? self.localRotation() : self.rotation()).eulerAngles().y;
}

void ConstantRotator::Update() {
    engine::Transform& self = *transform();
    const engine::Quaternion current = localSpace ? self.localRotation() : self.rotation();
    const float multiplier = GetSpeedMultiplier(current.eulerAngles().y);
    // At 90 degrees per second, a 0.02 s frame and multiplier 0.5 the step is 0.9 degrees.
    const float scale = engine::Time::deltaTime() * multiplier;
    const engine::Quaternion step = engine::Quaternion::Euler(static_cast<float>(XRotation) * scale,
                                                              static_cast<float>(YRotation) * scale,
                                                              static_cast<float>(ZRotation) * scale);
    if (localSpace)
        self.SetLocalRotation(step * current);
    else
        self.SetRotation(step * current);
}

float ConstantRotator::GetSpeedMultiplier(float currentAngleY) {
    // The test for a positive pause also guards the division. With a 2 s pause and 0.5 s frames
    // the fraction grows by 0.25, so four frames return 0 and the fifth turns.
    if (startingPause > 0.0f && _normalisedElapsedTimeForStartingPause < 1.0f) {
        _normalisedElapsedTimeForStartingPause += engine::Time::deltaTime() / startingPause;
        return 0.0f;
    }
    if (!useSpeedMultiplierCurve) return 1.0f;
    // Start 350 and current 10 give -340, which the loops below bring to 20.
    float angle = currentAngleY - _startingAngleY + speedMultiplierAngleOffset;
    // A huge offset from scene data would never leave the loops below (360 is lost in its rounding).
    if (engine::Mathf::Abs(angle) > 2.0f * kFullTurn) angle = engine::Mathf::Fmod(angle, kFullTurn);
    while (angle > kFullTurn) angle -= kFullTurn;
    while (angle < 0.0f) angle += kFullTurn;
    // Folds the turn about its half: 90 and 270 both give 0.5.
    const float x = angle <= kHalfTurn ? angle / kHalfTurn : 1.0f - (angle - kHalfTurn) / kHalfTurn;
    // With the default limits a curve value of 0.5 gives 0.1 + 0.5 * 0.9 = 0.55. A multiplier of 0
    // at the starting angle would keep the object there, since the angle then stops changing.
    return minSpeedMultiplier + engine::Mathf::Clamp01(speedMultiplierCurve.Evaluate(x)) *
                                    (maxSpeedMultiplier - minSpeedMultiplier);
}

void ConstantRotator::RegisterType(engine::TypeBuilder<ConstantRotator>& builder) {
    builder.Field("XRotation", &ConstantRotator::XRotation)
        .Field("YRotation", &ConstantRotator::YRotation)
        .Field("ZRotation", &ConstantRotator::ZRotation)
        .Field("localSpace", &ConstantRotator::localSpace)
        .Field("useSpeedMultiplierCurve", &ConstantRotator::useSpeedMultiplierCurve)
        .Field("startingPause", &ConstantRotator::startingPause)
        .Field("speedMultiplierCurve", &ConstantRotator::speedMultiplierCurve)
        .Field("maxSpeedMultiplier", &ConstantRotator::maxSpeedMultiplier)
        .Field("minSpeedMultiplier", &ConstantRotator::minSpeedMultiplier)
        .Field("speedMultiplierAngleOffset", &ConstantRotator::speedMultiplierAngleOffset)
        .Method("StartRotation", &ConstantRotator::StartRotation)
        .Method("StopRotation", &ConstantRotator::StopRotation);
}
