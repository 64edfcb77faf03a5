/*
 * Reduces a mover's turning speed to a 0..1 fraction of its limit once per step and keeps the
 * comparison with the threshold in a flag. Callers read that flag, so one asking before the
 * sensor's own step gets the previous frame's answer.
 */
#include "game/logic/sensors/mover_momentum_sensor.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/type_builder.h"
#include "game/mechanisms/mover/mover.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

Mover* MoverMomentumSensor::mover() const {
    return _mover.Get();
}

void MoverMomentumSensor::mover(Mover* value) {
    _mover = value;
}

void MoverMomentumSensor::Start() {
    if (!_mover) D::Error("No mover set on sensor!", this);
}

void MoverMomentumSensor::Update() {
    if (!_mover) {
        // Without this, a mover lost after a frame that held would leave the sensor holding.
        _conditionsMetThisFrame = false;
        return;
    }
    const float ratio =
        SpeedRatio(std::abs(_mover->motionInfo.GetRotationalMomentum()), _mover->limits.maxAngularVelocity);
    _conditionsMetThisFrame = _threshold < ratio;
}

float MoverMomentumSensor::SpeedRatio(float angularSpeed, float maxAngularVelocity) {
    // Dividing by a top speed of 0 would give infinity (or NaN for no turn); the limits say the same.
    if (!(maxAngularVelocity > 0.0f)) return angularSpeed > 0.0f ? 1.0f : 0.0f;
    const float ratio = angularSpeed / maxAngularVelocity;
    // Infinity over infinity gives NaN, which std::clamp would not remove. A speed of 12 against a
    // top of 10 gives 1.2, cut to 1, so a threshold of 1 never holds.
    return std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 1.0f);
}

void MoverMomentumSensor::RegisterType(engine::TypeBuilder<MoverMomentumSensor>& builder) {
    builder.Field("_mover", &MoverMomentumSensor::_mover)
        .Field("_threshold", &MoverMomentumSensor::_threshold)
        .Field("isMoving", &MoverMomentumSensor::isMoving);
}

}  // namespace GameLogic
