#include "game/logic/sensors/deprecated_rotator_angle_sensor.h"

#include <cmath>

#include "engine/reflect/type_builder.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"

namespace GameLogic {

bool DEPRECATED_RotatorAngleSensor::AreConditionsMet() {
    if (!rotatorDriver) return false;
    float delta = rotatorDriver->currentAngle() - triggerAngle;
    if (wrapAngle) {
        // Stepping by 360 never ends for an infinite difference, nor for one so large that 360 is lost
        // in its rounding; the remainder is exact and leaves smaller differences as they are.
        if (!std::isfinite(delta)) return false;
        if (std::abs(delta) >= 360.0f) delta = std::fmod(delta, 360.0f);
        while (delta >= 360.0f) delta -= 360.0f;
        while (delta < 0.0f) delta += 360.0f;
    }
    return std::abs(delta) < angleTolerance;
}

void DEPRECATED_RotatorAngleSensor::RegisterType(
    engine::TypeBuilder<DEPRECATED_RotatorAngleSensor>& builder) {
    builder.Field("rotatorDriver", &DEPRECATED_RotatorAngleSensor::rotatorDriver)
        .Field("triggerAngle", &DEPRECATED_RotatorAngleSensor::triggerAngle)
        .Field("wrapAngle", &DEPRECATED_RotatorAngleSensor::wrapAngle)
        .Field("angleTolerance", &DEPRECATED_RotatorAngleSensor::angleTolerance);
}

}  // namespace GameLogic
