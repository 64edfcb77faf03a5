#pragma once
// DEPRECATED_RotatorDriver: an older turning wheel. It holds an angle in degrees about `axis` (in the
// origin frame), optionally within limits, and hands its actuator the matching local rotation.
// Snapping goes to whole steps of `snapStep`.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/mechanisms/drivers/deprecated_driver.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_RotatorActuator;

class DEPRECATED_RotatorDriver : public DEPRECATED_Driver {
  public:
    /// Degrees; a step of 0 (or not finite) snaps nowhere: the angle is kept.
    float snapStep = 90.0f;
    bool limitRotation = false;
    float minimumLimit = 0.0f;
    float maximumLimit = 90.0f;
    engine::Vector3 axis = engine::Vector3::right;

    /// The actuator when it is a rotator actuator, else null.
    DEPRECATED_RotatorActuator* rotatorActuator() const;
    void rotatorActuator(DEPRECATED_RotatorActuator* value);

    /// Degrees about `axis`.
    virtual float currentAngle() const { return _currentAngle; }
    virtual void currentAngle(float value) { _currentAngle = value; }

    void Awake() override;
    void UpdateOriginFrame() override;

    /// Undoes an editor preview, re-reads the origin and forces the actuator to angle 0.
    void ResetToStartOrientation();
    /// Sets the angle and forces the actuator onto its rotation.
    void ForceCurrentAngle(float angle);
    void SetActuatorTargetOrientation(engine::Quaternion orientation);

    /// Origin rotation x the turn of `angle` degrees about `axis`.
    engine::Quaternion CalculateLocalOrientationFromAngle(float angle) const;
    engine::Quaternion CalculateOrientationFromAngleWS(float angle) const;
    /// The nearest whole step (halves to even), then clamped into the limits when they are on.
    float CalculateClosestStepAngle(float angle) const;
    /// CalculateClosestStepAngle of the turn from the origin rotation to the local rotation q.
    float CalculateClosestStepRotation(engine::Quaternion localRotation) const;
    /// The turn axis in world terms (not normalised): the normal of the finger's plane.
    engine::Vector3 GetPlaneNormalWS() const;
    /// Forward without its part along `axis`, or right without it when that vanishes; unit, or zero.
    engine::Vector3 GetPlaneFirstAxisLS() const;

    /// Editor drawing: the link to the actuator, the axis, a full circle about it and, with the
    /// developer switch ShowRotatorPlane, the turn plane at full size.
    void OnDrawGizmos() const;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_RotatorDriver>& builder);

  private:
    float _currentAngle = 0.0f;
};
