#pragma once
// ConstantRotator: turns an object at (XRotation, YRotation, ZRotation) degrees per second, each
// frame's step applied about z, then x, then y, and about the parent's axes (localSpace) or the
// world's. An optional starting pause holds it still first. With the speed curve the speed depends on
// how far the object has turned from its starting y angle, symmetric about half a turn: the curve is
// read at 0 there, 1 half a turn on, and mapped between the minimum and maximum multipliers.
// Scene logic calls StartRotation and StopRotation by name.

#include "engine/core/behaviour.h"
#include "engine/math/animation_curve.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class ConstantRotator : public engine::Behaviour {
  public:
    /// Degrees per second about each axis.
    int XRotation = 0;
    int YRotation = 0;
    int ZRotation = 0;
    bool localSpace = true;
    bool useSpeedMultiplierCurve = false;
    /// Seconds of stillness before the first turn.
    float startingPause = 0.0f;
    engine::AnimationCurve speedMultiplierCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float maxSpeedMultiplier = 1.0f;
    float minSpeedMultiplier = 0.1f;
    /// Degrees added to the turned angle before the curve reads it.
    float speedMultiplierAngleOffset = 0.0f;

    void Start() override;
    void Update() override;

    /// Enables the component, so it turns again.
    void StartRotation() { SetEnabled(true); }
    /// Disables the component: no per-frame steps, so no turning.
    void StopRotation() { SetEnabled(false); }

    /// This frame's multiplier for a current y angle (degrees): 0 while the starting pause lasts (and
    /// advances it by a frame), else 1, or the curve's value with useSpeedMultiplierCurve.
    float GetSpeedMultiplier(float currentAngleY);

    float startingAngleY() const { return _startingAngleY; }

    static void RegisterType(engine::TypeBuilder<ConstantRotator>& builder);

  private:
    float _startingAngleY = 0.0f;
    float _normalisedElapsedTimeForStartingPause = 0.0f;
};
