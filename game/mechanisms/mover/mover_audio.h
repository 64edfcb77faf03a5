#pragma once
// MoverAudio: the sound of one mover. It posts a start event on its object when the mover begins to
// move and a stop event when it rests, and while it moves feeds the middleware its speed, its position
// along its range and, when turning, its angle, plus (when asked) a switch naming the direction.
//
// Mute: a muted part starts nothing. A sound already running when the part becomes muted is ended
// once (at the next tick, or at once by StopAllSounds); after that a muted part posts nothing.

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "game/mechanisms/mover/mover_limits.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine
class Mover;

class MoverAudio {
  public:
    struct GlobalParameters {
        /// Also set each parameter globally, under the names below (an empty name is skipped).
        bool enableGlobalRTPCS = false;
        std::string globalSpeedParameter;
        std::string globalPositionParameter;
        std::string globalAngleParameter;
    };

    static constexpr std::string_view _draggerStartEventDefault = "dragger_default_A_start";
    static constexpr std::string_view _draggerStopEventDefault = "dragger_default_A_stop";
    static constexpr std::string_view _rotatorStartEventDefault = "rotator_default_A_start";
    static constexpr std::string_view _rotatorStopEventDefault = "rotator_default_A_stop";
    static constexpr std::string_view _speedParameterDefault = "mover_speed";
    static constexpr std::string_view _angleParameterDefault = "mover_angle";
    static constexpr std::string_view _positionParameterDefault = "mover_position";
    static constexpr std::string_view _speedDirectionSwitchGroup = "mover_direction";
    static constexpr std::string_view _speedDirectionSwitchStateTowardsMax = "towards_max";
    static constexpr std::string_view _speedDirectionSwitchStateTowardsMin = "towards_min";

    /// Empty names take the defaults at Initialise, by the mover's motion type.
    std::string startEvent;
    std::string stopEvent;
    std::string speedParameter;
    std::string angleParameter;
    std::string positionParameter;
    bool mute = false;
    bool sendChangeDirectionSwitch = false;
    GlobalParameters globalParameters;
    /// The slide rate, units per second, that gives speed 1.
    float maxMoverSpeed = 35.0f;

    /// Remembers the mover and the object the events go to, registers the object with the sound
    /// facade and fills in the empty names.
    void Initialise(Mover* mover, engine::GameObject* object);
    void SetUpDefaults();
    /// Once a frame, after the mover has moved.
    void Tick();
    void StartMove();
    void EndMove();
    /// Ends the running sound, if any, muted or not.
    void StopAllSounds();
    /// On the object; also globally under globalName when global parameters are enabled.
    void PostParameter(std::string_view name, std::string_view globalName, float value,
                       engine::GameObject* object) const;
    void UpdatePosition();
    void UpdateSpeed();

    /// The start event was posted and its stop event not yet.
    bool eventActive() const { return _eventActive; }

    static void RegisterType(engine::TypeBuilder<MoverAudio>& builder);

  private:
    void UpdatePositionForTranslation();
    void UpdatePositionForRotation();
    void UpdateSpeedForTranslation();
    void UpdateSpeedForRotation();
    /// Posts the speed of a rate against the rate of full speed, then the direction switch.
    void PostSpeed(float rate, float fullSpeedRate);

    bool _eventActive = false;
    float _previousSpeedDirection = 0.0f;
    engine::Ref<Mover> _mover;
    engine::Ref<engine::GameObject> _object;
    MoverLimits::MotionType _moverMotionType = MoverLimits::MotionType::Translate;
};
