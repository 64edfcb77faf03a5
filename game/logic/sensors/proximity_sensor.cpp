/*
 * Times how long two transforms stay close together. Each step makes a fresh distance test and
 * either adds the frame time to a counter or clears it; the sensor's answer compares that counter
 * with the required time.
 */
#include "game/logic/sensors/proximity_sensor.h"

#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/util/math_util.h"
#include "game/world/camera/camera_controller.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void ProximitySensor::Start() {
    if (!A || !B) D::Error("Logic", "ProximitySensor needs both A and B: it never holds", this);
    if (distanceCalculation == DistanceCalculation::CameraSpace && !CameraController::Instance())
        D::Error("Logic", "ProximitySensor measures in camera space but the scene has no camera rig", this);
}

void ProximitySensor::Update() {
    // With a time of 0.2 and frames of 0.125 s, the first close frame gives 0.125 and the second
    // 0.25, which holds; one frame apart starts again from 0.
    if (AreConditionsMetThisFrame())
        _timeConditionsAreMet += engine::Time::deltaTime();
    else
        _timeConditionsAreMet = 0.0f;
}

bool ProximitySensor::AreConditionsMetThisFrame() const {
    if (!A || !B) return false;
    // Squared to match the squared distances below: a tolerance of 0.1 gives 0.01. The comparisons
    // are strict, so with a tolerance of 0 even coinciding objects are not close.
    const float limit = tolerance * tolerance;
    if (distanceCalculation == DistanceCalculation::WorldSpace)
        return (A->position() - B->position()).sqrMagnitude() < limit;
    const engine::Ref<CameraController> rig = CameraController::Instance();
    if (!rig) return false;
    const engine::Vector3 a = rig->transform()->InverseTransformPoint(A->position());
    const engine::Vector3 b = rig->transform()->InverseTransformPoint(B->position());
    return MathUtil::DistanceSquaredCameraFlattened(a, b) < limit;
}

void ProximitySensor::RegisterType(engine::TypeBuilder<ProximitySensor>& builder) {
    builder.Field("A", &ProximitySensor::A)
        .Field("B", &ProximitySensor::B)
        .Field("tolerance", &ProximitySensor::tolerance)
        .Field("time", &ProximitySensor::time)
        .Field("distanceCalculation", &ProximitySensor::distanceCalculation)
        .Field("_timeConditionsAreMet", &ProximitySensor::_timeConditionsAreMet);
}

}  // namespace GameLogic
