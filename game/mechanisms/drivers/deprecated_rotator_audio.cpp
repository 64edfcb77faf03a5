/*
 * Follows a touched rotator and posts its interaction, movement, angle and position to the audio
 * system. Start walks from the touch driver to its driver and on to the actuator, and the other
 * steps rely on what it stored. LateUpdate handles the touch and, while the interaction is active,
 * the position. The speed comes from comparing the actuator's pose with the one kept from the
 * previous update. Exactly one of LateUpdate and FixedUpdate takes that measurement, chosen by the
 * flag set in Start, because both would overwrite the same stored pose.
 */
#include "game/mechanisms/drivers/deprecated_rotator_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_physics_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_touch_driver.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr double kRadToDeg = 57.29577951308232;

}  // namespace

void DEPRECATED_RotatorAudio::Start() {
    // The actuator is looked up once here, so speed keeps following this one even if the driver is
    // given another later. PositionUpdate asks the touch driver for its driver afresh each time.
    _rotatorTouchDriver =
        engine::Ref<DEPRECATED_RotatorTouchDriver>(GetComponent<DEPRECATED_RotatorTouchDriver>());
    const DEPRECATED_RotatorTouchDriver* touch = _rotatorTouchDriver.Get();
    const DEPRECATED_RotatorDriver* driver = touch != nullptr ? touch->rotatorDriver.Get() : nullptr;
    DEPRECATED_RotatorActuator* turned = driver != nullptr ? driver->rotatorActuator() : nullptr;
    _rotatorActuator = engine::Ref<DEPRECATED_RotatorActuator>(turned);
    if (turned == nullptr) {
        D::Error("DEPRECATED_RotatorAudio", gameObject()->name,
                 touch == nullptr ? "has no DEPRECATED_RotatorTouchDriver on its object"
                                  : "finds no rotator actuator behind its touch driver",
                 "; it stays silent.", this);
        // Leaving here keeps the actuator reference empty and the physics flag false, so
        // LateUpdate returns early and FixedUpdate does nothing.
        return;
    }
    // Both poses start at the actuator's present rotation. Starting from identity would make the
    // first update report the whole initial pose as movement.
    _previousRotation = _currentRotation = turned->transform()->localRotation();
    _state.currentSpeed = 0.0f;
    // A physics actuator turns in the fixed step, so its speed has to be sampled there: a rendered
    // frame without a fixed step would read as standing still.
    _isPhysicsActuator = dynamic_cast<DEPRECATED_RotatorPhysicsActuator*>(turned) != nullptr;
}

void DEPRECATED_RotatorAudio::LateUpdate() {
    if (mute) return;
    const DEPRECATED_RotatorTouchDriver* touch = _rotatorTouchDriver.Get();
    if (touch == nullptr || !_rotatorActuator) return;
    // The touch state goes in first, because the next line decides by the resulting
    // interactionActive whether to post a position.
    _state.UpdateInteraction(touch->touchActive, interactionStartEvent, interactionStopEvent, gameObject());
    if (_state.interactionActive) PositionUpdate();
    if (!_isPhysicsActuator) SpeedUpdate();
}

void DEPRECATED_RotatorAudio::FixedUpdate() {
    if (_isPhysicsActuator) SpeedUpdate();
}

void DEPRECATED_RotatorAudio::PositionUpdate() {
    const DEPRECATED_RotatorTouchDriver* touch = _rotatorTouchDriver.Get();
    const DEPRECATED_RotatorDriver* driver = touch != nullptr ? touch->rotatorDriver.Get() : nullptr;
    if (driver == nullptr) return;
    const float angle = driver->currentAngle();
    // fmod keeps the sign of the angle, so negative angles are counted back from 360: 450 gives
    // 90, and -90 gives 360 - 90 = 270.
    const float wrapped =
        angle >= 0.0f ? std::fmod(angle, 360.0f) : 360.0f - std::fabs(std::fmod(angle, 360.0f));
    _currentAngle = wrapped;
    AudioEventManager::PostRTPC(angleParameter, wrapped, gameObject());
    float position = wrapped / 360.0f;
    // With limits the unwrapped angle is used, since limits may be negative. For limits -90 to 90,
    // an angle of -45 gives 45 / 180 = 0.25, while its wrapped value 315 would give 2.25.
    if (driver->limitRotation) {
        const float range = driver->maximumLimit - driver->minimumLimit;
        // Equal limits leave one position: 0, not a division by zero.
        position = range != 0.0f ? (angle - driver->minimumLimit) / range : 0.0f;
    }
    _state.positionNormalised = position;
    AudioEventManager::PostRTPC(positionParameter, position, gameObject());
}

float DEPRECATED_RotatorAudio::AngleBetween(engine::Quaternion a, engine::Quaternion b) {
    // A quaternion and its negative are the same pose, hence the absolute value. The cap at 1
    // keeps a rounding excess out of acos, which would return NaN.
    const float dot = std::min(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f);
    // The cutoff corresponds to a turn of about 0.16 degrees; anything smaller within one update
    // counts as no turn.
    if (dot > kSameRotationDot) return 0.0f;
    return static_cast<float>(2.0 * std::acos(static_cast<double>(dot)) * kRadToDeg);
}

void DEPRECATED_RotatorAudio::SpeedUpdate() {
    const DEPRECATED_RotatorActuator* turned = _rotatorActuator.Get();
    if (turned == nullptr) return;
    _currentRotation = turned->transform()->localRotation();
    // A turn of 10 degrees in one update gives 0.75, and from about 13.3 degrees on the speed
    // stays at 1.
    const float speed = engine::Mathf::Clamp(
        AngleBetween(_previousRotation, _currentRotation) * _speedMultiplier, 0.0f, 1.0f);
    _state.UpdateMovement(speed, _minSpeedThreshold, rotationStartEvent, rotationStopEvent, speedParameter,
                          gameObject());
    // Stored only after the comparison, so the next call measures just the turn made since this
    // one.
    _previousRotation = _currentRotation;
}

void DEPRECATED_RotatorAudio::RegisterType(engine::TypeBuilder<DEPRECATED_RotatorAudio>& builder) {
    builder.Field("interactionStartEvent", &DEPRECATED_RotatorAudio::interactionStartEvent)
        .Field("interactionStopEvent", &DEPRECATED_RotatorAudio::interactionStopEvent)
        .Field("rotationStartEvent", &DEPRECATED_RotatorAudio::rotationStartEvent)
        .Field("rotationStopEvent", &DEPRECATED_RotatorAudio::rotationStopEvent)
        .Field("speedParameter", &DEPRECATED_RotatorAudio::speedParameter)
        .Field("positionParameter", &DEPRECATED_RotatorAudio::positionParameter)
        .Field("angleParameter", &DEPRECATED_RotatorAudio::angleParameter)
        .Field("mute", &DEPRECATED_RotatorAudio::mute)
        .Property("interactionActive", &DEPRECATED_RotatorAudio::interactionActive)
        .Property("movementActive", &DEPRECATED_RotatorAudio::movementActive)
        .Property("isPhysicsActuator", &DEPRECATED_RotatorAudio::isPhysicsActuator)
        .Property("positionNormalised", &DEPRECATED_RotatorAudio::positionNormalised)
        .Property("currentSpeed", &DEPRECATED_RotatorAudio::currentSpeed)
        .Property("currentAngle", &DEPRECATED_RotatorAudio::currentAngle);
}
