#pragma once
// ProximitySensor: holds once two objects have been within `tolerance` of each other, without a break,
// for longer than `time` seconds of scaled game time; in camera space the depth along the camera rig is
// ignored, so objects that meet on screen count as together. The waiting is done in the sensor's own
// per-frame step, so a trigger stepping first reads the previous frame's answer.

#include <cstdint>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/reflect/enum_names.h"
#include "game/logic/sensor.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace GameLogic {

class ProximitySensor : public Sensor {
  public:
    enum class DistanceCalculation : std::int32_t { WorldSpace = 0, CameraSpace = 1 };

    engine::Ref<engine::Transform> A;
    engine::Ref<engine::Transform> B;
    /// World units.
    float tolerance = 0.1f;
    /// Seconds together before the sensor holds.
    float time = 0.2f;
    DistanceCalculation distanceCalculation = DistanceCalculation::WorldSpace;
    /// Seconds together so far.
    float _timeConditionsAreMet = 0.0f;

    /// Without A or B, or in camera space without a camera rig: an error line; the sensor then never
    /// holds.
    void Start() override;
    void Update() override;
    bool AreConditionsMet() override { return _timeConditionsAreMet > time; }

    /// The two objects are close now; false without either, or in camera space without a camera rig.
    bool AreConditionsMetThisFrame() const;

    static void RegisterType(engine::TypeBuilder<ProximitySensor>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::ProximitySensor::DistanceCalculation> {
    static constexpr engine::EnumName values[] = {{"WorldSpace", 0}, {"CameraSpace", 1}};
};
