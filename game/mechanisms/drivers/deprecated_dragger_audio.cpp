/*
 * Turns a dragger's touch state, position and motion into audio events and parameters. Start
 * follows the chain from touch driver to dragger driver to actuator and notes whether the actuator
 * is a physics one. LateUpdate then handles touch and position, while speed is measured in either
 * LateUpdate or FixedUpdate depending on that note. _state carries the interaction and movement
 * flags between updates, and _previousPosition is the baseline for the next speed reading.
 */
#include "game/mechanisms/drivers/deprecated_dragger_audio.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/deprecated_dragger_physics_actuator.h"
#include "game/mechanisms/drivers/deprecated_dragger_touch_driver.h"
#include "tavik-common/core/Console/d.h"

void DEPRECATED_DraggerAudio::Start() {
    _draggerTouchDriver =
        engine::Ref<DEPRECATED_DraggerTouchDriver>(GetComponent<DEPRECATED_DraggerTouchDriver>());
    const DEPRECATED_DraggerTouchDriver* touch = _draggerTouchDriver.Get();
    const DEPRECATED_DraggerDriver* driver = touch != nullptr ? touch->draggerDriver.Get() : nullptr;
    // Null also when the driver holds an actuator of another kind, since the getter casts to the
    // dragger type.
    DEPRECATED_DraggerActuator* moved = driver != nullptr ? driver->draggerActuator() : nullptr;
    _draggerActuator = engine::Ref<DEPRECATED_DraggerActuator>(moved);
    if (moved == nullptr) {
        D::Error("DEPRECATED_DraggerAudio", gameObject()->name,
                 touch == nullptr ? "has no DEPRECATED_DraggerTouchDriver on its object"
                                  : "finds no dragger actuator behind its touch driver",
                 "; it stays silent.", this);
        // The actuator reference stays null and _isPhysicsActuator keeps its default of false,
        // which makes both update steps do nothing.
        return;
    }
    // Both positions start where the actuator stands, so the first speed reading does not count
    // the distance from the zero vector as travel.
    _previousPosition = _currentPosition = moved->transform()->localPosition();
    _state.currentSpeed = 0.0f;
    _isPhysicsActuator = dynamic_cast<DEPRECATED_DraggerPhysicsActuator*>(moved) != nullptr;
}

void DEPRECATED_DraggerAudio::LateUpdate() {
    if (mute) return;
    const DEPRECATED_DraggerTouchDriver* touch = _draggerTouchDriver.Get();
    if (touch == nullptr || !_draggerActuator) return;
    // Comes before the position update, which is gated on the interaction flag kept in _state.
    _state.UpdateInteraction(touch->touchActive, interactionStartEvent, interactionStopEvent, gameObject());
    if (_state.interactionActive) PositionUpdate();
    // A physics actuator is left to the fixed-rate step: a frame can fall between two such steps,
    // where the body has not moved and would read as still.
    if (!_isPhysicsActuator) SpeedUpdate();
}

void DEPRECATED_DraggerAudio::FixedUpdate() {
    if (_isPhysicsActuator) SpeedUpdate();
}

void DEPRECATED_DraggerAudio::PositionUpdate() {
    const DEPRECATED_DraggerTouchDriver* touch = _draggerTouchDriver.Get();
    const DEPRECATED_DraggerDriver* driver = touch != nullptr ? touch->draggerDriver.Get() : nullptr;
    if (driver == nullptr) return;
    // With limits of -2 and 2, a displacement of 1 gives 3 / 4 = 0.75.
    const float range = driver->maxDisplacement - driver->minDisplacement;
    // A slide with no range stands at its only position: 0, not a division by zero.
    const float position =
        range != 0.0f ? (driver->currentDisplacement() - driver->minDisplacement) / range : 0.0f;
    _state.positionNormalised = position;
    AudioEventManager::PostRTPC(positionParameter, position, gameObject());
}

void DEPRECATED_DraggerAudio::SpeedUpdate() {
    const DEPRECATED_DraggerActuator* moved = _draggerActuator.Get();
    if (moved == nullptr) return;
    // Local position, so motion of the parent that carries the whole mechanism is not heard as
    // dragging.
    _currentPosition = moved->transform()->localPosition();
    const float travelled = engine::Vector3::Distance(_previousPosition, _currentPosition);
    // A move of 0.1 units in one update gives 0.085; from about 1.18 units per update the value
    // stays at 1.
    const float speed = engine::Mathf::Clamp(travelled * _speedMultiplier, 0.0f, 1.0f);
    _state.UpdateMovement(speed, _minSpeedThreshold, movementStartEvent, movementStopEvent, speedParameter,
                          gameObject());
    // Moves the baseline on, so that the next reading covers one update and not the whole way from
    // the start.
    _previousPosition = _currentPosition;
}

void DEPRECATED_DraggerAudio::RegisterType(engine::TypeBuilder<DEPRECATED_DraggerAudio>& builder) {
    builder.Field("interactionStartEvent", &DEPRECATED_DraggerAudio::interactionStartEvent)
        .Field("interactionStopEvent", &DEPRECATED_DraggerAudio::interactionStopEvent)
        .Field("movementStartEvent", &DEPRECATED_DraggerAudio::movementStartEvent)
        .Field("movementStopEvent", &DEPRECATED_DraggerAudio::movementStopEvent)
        .Field("speedParameter", &DEPRECATED_DraggerAudio::speedParameter)
        .Field("positionParameter", &DEPRECATED_DraggerAudio::positionParameter)
        .Field("mute", &DEPRECATED_DraggerAudio::mute)
        .Property("interactionActive", &DEPRECATED_DraggerAudio::interactionActive)
        .Property("movementActive", &DEPRECATED_DraggerAudio::movementActive)
        .Property("isPhysicsActuator", &DEPRECATED_DraggerAudio::isPhysicsActuator)
        .Property("positionNormalised", &DEPRECATED_DraggerAudio::positionNormalised)
        .Property("currentSpeed", &DEPRECATED_DraggerAudio::currentSpeed);
}
