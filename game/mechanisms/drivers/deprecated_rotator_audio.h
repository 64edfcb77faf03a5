#pragma once
// DEPRECATED_RotatorAudio: the sound of an older rotator, beside its touch driver. As the dragger's:
// interaction start and stop events, and while touched its angle (wrapped to 0..360, with 360 for
// whole negative turns) and its position (the fraction of its limits, or of a turn without limits);
// rotation start and stop events with a speed parameter from the angle the actuator actually turned
// since the last update (per update, not per second).

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "game/mechanisms/drivers/older_mechanism_audio.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class DEPRECATED_RotatorActuator;
class DEPRECATED_RotatorTouchDriver;

class DEPRECATED_RotatorAudio : public engine::Behaviour {
  public:
    /// Degrees turned per update times this is the speed parameter (clamped to 1).
    static constexpr float _speedMultiplier = 0.075f;
    /// Below this speed the rotator counts as still.
    static constexpr float _minSpeedThreshold = 0.004f;
    /// Two rotations whose absolute dot product is above this have not turned.
    static constexpr float kSameRotationDot = 0.999999f;

    std::string interactionStartEvent;
    std::string interactionStopEvent;
    std::string rotationStartEvent;
    std::string rotationStopEvent;
    std::string speedParameter;
    std::string positionParameter;
    std::string angleParameter;
    /// Silences the late step; a physics actuator's fixed-rate speed updates still sound.
    bool mute = false;

    /// Finds the touch driver on its own object and that driver's actuator.
    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    void PositionUpdate();
    void SpeedUpdate();
    /// Degrees between two rotations: 0 when they (nearly) agree, else 2 acos of their absolute dot.
    static float AngleBetween(engine::Quaternion a, engine::Quaternion b);

    bool interactionActive() const { return _state.interactionActive; }
    bool movementActive() const { return _state.movementActive; }
    bool isPhysicsActuator() const { return _isPhysicsActuator; }
    float positionNormalised() const { return _state.positionNormalised; }
    float currentSpeed() const { return _state.currentSpeed; }
    float currentAngle() const { return _currentAngle; }

    static void RegisterType(engine::TypeBuilder<DEPRECATED_RotatorAudio>& builder);

  private:
    engine::Ref<DEPRECATED_RotatorTouchDriver> _rotatorTouchDriver;
    engine::Ref<DEPRECATED_RotatorActuator> _rotatorActuator;
    OlderMechanismAudio _state;
    engine::Quaternion _previousRotation = engine::Quaternion::identity;
    engine::Quaternion _currentRotation = engine::Quaternion::identity;
    float _currentAngle = 0.0f;
    bool _isPhysicsActuator = false;
};
