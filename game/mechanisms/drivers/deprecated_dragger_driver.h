#pragma once
// DEPRECATED_DraggerDriver: an older slider. It holds a displacement along `axis` (in the origin
// frame, that is along the actuator's own axes at set-up) within its limits, and hands its actuator
// the matching local position. Its limits always contain 0; snapping goes to whole units.

#include "engine/math/vector3.h"
#include "game/mechanisms/drivers/deprecated_driver.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_DraggerActuator;

class DEPRECATED_DraggerDriver : public DEPRECATED_Driver {
  public:
    float maxDisplacement = 5.0f;
    /// Authored as 5 by default; set-up raises nothing and lowers it to 0, so the default range is 0..5.
    float minDisplacement = 5.0f;
    engine::Vector3 axis = engine::Vector3::right;

    /// The actuator when it is a dragger actuator, else null.
    DEPRECATED_DraggerActuator* draggerActuator() const;
    void draggerActuator(DEPRECATED_DraggerActuator* value);

    /// Units along `axis`.
    float currentDisplacement() const { return _currentDisplacement; }
    void currentDisplacement(float value) { _currentDisplacement = value; }

    void Awake() override;
    void UpdateOriginFrame() override;

    /// Undoes an editor preview, re-reads the origin and forces the actuator to displacement 0.
    void ResetToStartDisplacement();
    /// Makes the range contain 0: a maximum of 0 or less becomes 0, a minimum above 0 becomes 0.
    void ClampLimits();
    /// Stores the limits by the ClampLimits rule. For scene logic.
    void SetLimits(float min, float max);
    /// Sets the displacement and forces the actuator onto its position.
    void ForceDisplacement(float displacement);
    void SetActuatorTargetPosition(engine::Vector3 position);

    /// The origin frame applied to axis x displacement: the actuator's local position there.
    engine::Vector3 CalculateLocalPositionFromDisplacement(float displacement) const;
    /// Rounded to a whole unit (halves to even), then clamped into the limits.
    float CalculateClosestUnitDisplacement(float displacement) const;
    float CalculateClosestUnitDisplacementFromPosition(engine::Vector3 localPosition) const;
    engine::Vector3 GetAxisWS() const;
    /// The drag plane's normal in the origin frame: forward without its part along `axis`, or right
    /// without it when that vanishes; unit, or zero.
    engine::Vector3 GetPlaneNormalLS() const;
    engine::Vector3 GetPlaneNormalWS() const;
    engine::Vector3 GetPlaneFirstAxisWS() const { return GetAxisWS(); }
    engine::Vector3 GetPlaneSecondAxisWS() const;
    engine::Vector3 GetUnitPositionLS(float unit) const;
    static engine::Vector3 GetUnitPositionWS(const DEPRECATED_DraggerDriver& driver, float unit);

    /// Editor drawing: the link to the actuator, the drag planes at both limits joined by a line and,
    /// with the developer switch ShowDraggerPlane, the drag plane at full size.
    void OnDrawGizmos() const;
    /// The actuator's mesh at both limits.
    void OnDrawGizmosSelected() const;

    static void RegisterType(engine::TypeBuilder<DEPRECATED_DraggerDriver>& builder);

  private:
    float _currentDisplacement = 0.0f;
};
