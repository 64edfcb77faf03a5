#pragma once
// CrowSensor: holds while the crow is within half a unit of where the sensor stood when it was set up
// (its perch). The answer is worked out in the sensor's own per-frame step, so a trigger stepping first
// reads the previous frame's.

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class CrowSensor : public Sensor {
  public:
    /// World units from the perch, the boundary included.
    static constexpr float kPerchRadius = 0.5f;

    engine::Ref<engine::Transform> crow;
    /// The sensor's own position at the set-up step.
    engine::Vector3 targetPosition;
    bool _targetIsInBounds = false;

    void Awake() override;
    /// Without a crow: an error line; the sensor then never holds.
    void Start() override;
    void Update() override;
    bool AreConditionsMet() override { return _targetIsInBounds; }

    bool CrowInBounds() const;

    static void RegisterType(engine::TypeBuilder<CrowSensor>& builder);
};

}  // namespace GameLogic
