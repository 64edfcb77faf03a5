/*
 * Turns a mover's motion into sound events and parameters with a two-state machine that is polled
 * once a frame. _eventActive is the state: StartMove sets it and EndMove clears it, which keeps
 * start and stop events in pairs. While it is set, Tick posts position and then speed, by the
 * slide or the turn path. Initialise has to run before Tick, since it supplies the mover, the
 * target object and the motion type. That type is copied once, so a later change in the mover's
 * limits does not switch the path.
 */
#include "game/mechanisms/mover/mover_audio.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/registration.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/mechanisms/mover/mover.h"

namespace {

// A name already set wins over the fallback.
void DefaultIfEmpty(std::string& name, std::string_view fallback) {
    if (name.empty()) name = fallback;
}

/// Where value lies in [min, max] as 0..1, unclamped. A range of no length has no inside, so it reads
/// 0 rather than handing NaN or infinity to the middleware.
float RangeFraction(float value, float min, float max) {
    // For example 5 in [0, 20] gives 0.25 and 25 gives 1.25. With min equal to max the division
    // yields NaN or infinity, which the next line turns into 0.
    const float fraction = (value - min) / (max - min);
    return std::isfinite(fraction) ? fraction : 0.0f;
}

}  // namespace

void MoverAudio::Initialise(Mover* mover, engine::GameObject* object) {
    _mover = engine::Ref<Mover>(mover);
    _object = engine::Ref<engine::GameObject>(object);
    _eventActive = false;
    // Zero matches neither direction value, 1 or -1, so the first speed posted with the switch
    // enabled also sends the direction.
    _previousSpeedDirection = 0.0f;
    // Read before SetUpDefaults, which picks the event names by it. Without a mover the type stays
    // as it was, which is Translate on a new part, so the dragger names are used.
    if (mover != nullptr) _moverMotionType = mover->limits.motionType;
    AudioEventManager::RegisterObject(object);
    SetUpDefaults();
}

// Fills only empty names, so once they are filled a second call with another motion type changes
// nothing.
void MoverAudio::SetUpDefaults() {
    const bool rotates = _moverMotionType == MoverLimits::MotionType::Rotate;
    DefaultIfEmpty(startEvent, rotates ? _rotatorStartEventDefault : _draggerStartEventDefault);
    DefaultIfEmpty(stopEvent, rotates ? _rotatorStopEventDefault : _draggerStopEventDefault);
    DefaultIfEmpty(speedParameter, _speedParameterDefault);
    DefaultIfEmpty(angleParameter, _angleParameterDefault);
    DefaultIfEmpty(positionParameter, _positionParameterDefault);
}

void MoverAudio::Tick() {
    if (mute) {
        // The one stop a sound started before the mute is owed; nothing after it.
        if (_eventActive) EndMove();
        return;
    }
    const Mover* mover = _mover.Get();
    if (mover == nullptr) return;
    if (!_eventActive) {
        if (mover->IsMoving()) StartMove();
        // Asked again because StartMove leaves the flag unset when the object is gone. After a
        // successful start the code goes on, so the first position and speed are posted in the
        // same tick as the start event.
        if (!_eventActive) return;
    }
    // On the tick in which the mover comes to rest, EndMove clears the flag and the updates below
    // are skipped, so the zero speed it posts is not overwritten.
    if (!mover->IsMoving()) EndMove();
    if (_eventActive) {
        UpdatePosition();
        UpdateSpeed();
    }
}

void MoverAudio::StartMove() {
    // A gone object must not fall through to the facade's default target.
    engine::GameObject* object = _object.Get();
    if (object == nullptr) return;
    // Set only once the object is known to exist; a start that could not be posted leaves the part
    // idle, and the next tick tries again.
    _eventActive = true;
    AudioEventManager::PostEvent(startEvent, object);
}

void MoverAudio::EndMove() {
    // Cleared before the object is looked up, so a stop with no object left to post on is not
    // tried again.
    _eventActive = false;
    engine::GameObject* object = _object.Get();
    if (object == nullptr) return;
    AudioEventManager::PostEvent(stopEvent, object);
    // No speed is posted while the part is idle, so without this the parameter would keep its last
    // moving value.
    PostParameter(speedParameter, globalParameters.globalSpeedParameter, 0.0f, object);
}

// The flag makes repeated calls harmless, as when a component is disabled and then destroyed: only
// the first posts a stop. If the mover is still moving at a later Tick, an unmuted part starts the
// sound again.
void MoverAudio::StopAllSounds() {
    if (_eventActive) EndMove();
}

void MoverAudio::PostParameter(std::string_view name, std::string_view globalName, float value,
                               engine::GameObject* object) const {
    AudioEventManager::PostRTPC(name, value, object);
    if (globalParameters.enableGlobalRTPCS) AudioEventManager::PostRTPCGlobal(globalName, value);
}

// Goes by the type copied in Initialise; everything but Rotate takes the slide path.
void MoverAudio::UpdatePosition() {
    if (_moverMotionType == MoverLimits::MotionType::Rotate)
        UpdatePositionForRotation();
    else
        UpdatePositionForTranslation();
}

void MoverAudio::UpdateSpeed() {
    if (_moverMotionType == MoverLimits::MotionType::Rotate)
        UpdateSpeedForRotation();
    else
        UpdateSpeedForTranslation();
}

void MoverAudio::UpdatePositionForTranslation() {
    const Mover* mover = _mover.Get();
    if (mover == nullptr) return;
    const MoverLimits& limits = mover->limits;
    // The fraction is not clamped: a displacement of 22 in a range of 0 to 20 posts 1.1.
    PostParameter(
        positionParameter, globalParameters.globalPositionParameter,
        RangeFraction(mover->motionInfo.CurrentDisplacement, limits.minDisplacement, limits.maxDisplacement),
        _object.Get());
}

void MoverAudio::UpdatePositionForRotation() {
    const Mover* mover = _mover.Get();
    if (mover == nullptr) return;
    const float angle = mover->motionInfo.CurrentAngle;
    // The remainder keeps the angle's sign, so a negative turn reads from the top: -90 is 270, -360 is 360.
    const float remainder = std::fmod(angle, 360.0f);
    // For example 450 gives 90 and 360 gives 0, while -450 has the remainder -90 and gives 270.
    const float wrapped = angle >= 0.0f ? remainder : 360.0f - std::fabs(remainder);
    engine::GameObject* object = _object.Get();
    PostParameter(angleParameter, globalParameters.globalAngleParameter, wrapped, object);
    const MoverLimits& limits = mover->limits;
    // A turn without limits has no range to be a fraction of, so only the angle is posted. The
    // fraction takes the unwrapped angle: 450 in a range of 0 to 900 is 0.5, where the wrapped 90
    // would give 0.1.
    if (limits.limitRotation)
        PostParameter(positionParameter, globalParameters.globalPositionParameter,
                      RangeFraction(angle, limits.minAngle, limits.maxAngle), object);
}

void MoverAudio::UpdateSpeedForTranslation() {
    Mover* mover = _mover.Get();
    if (mover == nullptr) return;
    PostSpeed(mover->motionInfo.GetTranslationMomentum(), maxMoverSpeed);
}

// Full speed for a turn is the mover's own maxAngularVelocity; maxMoverSpeed serves slides only.
void MoverAudio::UpdateSpeedForRotation() {
    Mover* mover = _mover.Get();
    if (mover == nullptr) return;
    PostSpeed(mover->motionInfo.GetRotationalMomentum(), mover->limits.maxAngularVelocity);
}

// The speed loses its sign and the direction switch carries it. A rate of -17.5 against a full
// speed of 35 posts 0.5 and selects the towards-min state; a rate of -70 is clamped to 1.
void MoverAudio::PostSpeed(float rate, float fullSpeedRate) {
    engine::GameObject* object = _object.Get();
    // A full-speed rate of 0 or less would divide by zero: any motion then counts as full speed.
    const float magnitude = std::fabs(rate);
    const float speed = fullSpeedRate > 0.0f ? engine::Mathf::Clamp01(magnitude / fullSpeedRate)
                                             : (magnitude > 0.0f ? 1.0f : 0.0f);
    PostParameter(speedParameter, globalParameters.globalSpeedParameter, speed, object);
    if (!sendChangeDirectionSwitch) return;
    // A rate of exactly 0 counts as towards max.
    const float direction = rate >= 0.0f ? 1.0f : -1.0f;
    // The switch is sent only when the direction changes, not on each tick.
    if (engine::Mathf::Approximately(direction, _previousSpeedDirection)) return;
    AudioEventManager::SetSwitch(
        _speedDirectionSwitchGroup,
        direction < 0.0f ? _speedDirectionSwitchStateTowardsMin : _speedDirectionSwitchStateTowardsMax,
        object);
    _previousSpeedDirection = direction;
}

void MoverAudio::RegisterType(engine::TypeBuilder<MoverAudio>& builder) {
    // The nested record goes with its owner, so whoever registers the part registers it whole.
    using Globals = GlobalParameters;
    RegisterRecord<Globals>("MoverAudio+GlobalParameters", [](auto& t) {
        t.Field("enableGlobalRTPCS", &Globals::enableGlobalRTPCS)
            .Field("globalSpeedParameter", &Globals::globalSpeedParameter)
            .Field("globalPositionParameter", &Globals::globalPositionParameter)
            .Field("globalAngleParameter", &Globals::globalAngleParameter);
    });
    // Only settings are registered. The running flag, last direction and motion type are working
    // state that Initialise sets up.
    builder.Field("startEvent", &MoverAudio::startEvent)
        .Field("stopEvent", &MoverAudio::stopEvent)
        .Field("speedParameter", &MoverAudio::speedParameter)
        .Field("angleParameter", &MoverAudio::angleParameter)
        .Field("positionParameter", &MoverAudio::positionParameter)
        .Field("mute", &MoverAudio::mute)
        .Field("sendChangeDirectionSwitch", &MoverAudio::sendChangeDirectionSwitch)
        .Field("globalParameters", &MoverAudio::globalParameters)
        .Field("maxMoverSpeed", &MoverAudio::maxMoverSpeed);
}
