#pragma once
// DEPRECATED_DraggerAudio: the sound of an older dragger, beside its touch driver. It posts on its own
// object an interaction start and stop event as touches begin and end, the dragger's position (0 at
// its lower limit, 1 at its upper) while it is touched, and a movement start and stop event with a
// speed parameter from how far the actuator actually moved since the last update (per update, not per
// second). A linear actuator is measured in the late step, a physics one in the fixed-rate step.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "game/mechanisms/drivers/older_mechanism_audio.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_DraggerActuator;
class DEPRECATED_DraggerTouchDriver;

class DEPRECATED_DraggerAudio : public engine::Behaviour {
  public:
    /// Units of travel per update times this is the speed parameter (clamped to 1).
    static constexpr float _speedMultiplier = 0.85f;
    /// Below this speed the dragger counts as still.
    static constexpr float _minSpeedThreshold = 0.0001f;

    std::string interactionStartEvent;
    std::string interactionStopEvent;
    std::string movementStartEvent;
    std::string movementStopEvent;
    std::string speedParameter;
    std::string positionParameter;
    /// Silences the late step; a physics actuator's fixed-rate speed updates still sound.
    bool mute = false;

    /// Finds the touch driver on its own object and that driver's actuator.
    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    void PositionUpdate();
    void SpeedUpdate();

    bool interactionActive() const { return _state.interactionActive; }
    bool movementActive() const { return _state.movementActive; }
    bool isPhysicsActuator() const { return _isPhysicsActuator; }
    float positionNormalised() const { return _state.positionNormalised; }
    float currentSpeed() const { return _state.currentSpeed; }

    static void RegisterType(engine::TypeBuilder<DEPRECATED_DraggerAudio>& builder);

  private:
    engine::Ref<DEPRECATED_DraggerTouchDriver> _draggerTouchDriver;
    engine::Ref<DEPRECATED_DraggerActuator> _draggerActuator;
    OlderMechanismAudio _state;
    engine::Vector3 _previousPosition;
    engine::Vector3 _currentPosition;
    bool _isPhysicsActuator = false;
};
