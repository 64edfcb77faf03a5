#pragma once
// CharacterLocomotionAudio: the footstep sounds of a walking character. It sits beside the walking
// locomotion and turns its movement into looping sounds of the middleware: a start event when the
// character starts moving in one manner (walking, up or down a ladder, up or down stairs), a stop event
// when it stops or changes manner, and the surface switch set from the footstep surface of the face it
// steps onto, once a step passes half-way. A panning object sound mutes it while the character is off
// screen; nothing at all happens while muted.
//
// The late step runs after the locomotion's (game_execution_order.cpp) and allocates nothing.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/enum_names.h"
#include "engine/reflect/type_builder.h"

class NavFace;
class SubtractedCharacterLocomotion;

/// The manners of movement, each with its own start and stop event.
enum class MovementAudioType : std::int32_t {
    Walk = 0,
    LadderUp = 1,
    LadderDown = 2,
    StairsUp = 3,
    StairsDown = 4
};

template <>
struct engine::EnumNames<MovementAudioType> {
    static constexpr engine::EnumName values[] = {
        {"Walk", 0}, {"LadderUp", 1}, {"LadderDown", 2}, {"StairsUp", 3}, {"StairsDown", 4}};
};

class CharacterLocomotionAudio : public engine::Behaviour {
  public:
    static constexpr std::size_t kMovementTypeCount = 5;

    /// The switch group whose state is the surface name.
    std::string audioFaceTypeSwitchGroup = "fs_surface_type";
    std::string walkStartEvent;
    std::string walkStopEvent;
    std::string ladderUpStartEvent;
    std::string ladderUpStopEvent;
    std::string ladderDownStartEvent;
    std::string ladderDownStopEvent;
    std::string stairsUpStartEvent;
    std::string stairsUpStopEvent;
    std::string stairsDownStartEvent;
    std::string stairsDownStopEvent;

    bool mute() const { return _mute; }
    /// The value it already has does nothing. Muting posts every stop event; unmuting while the audio is
    /// idle and the character moves posts the current start event.
    void SetMute(bool value);

    /// Fills the event tables and finds the walking locomotion on its own object.
    void Start() override;
    void LateUpdate() override;

    /// Every stop event, in the order of MovementAudioType; the audio becomes idle.
    void SendStopEvents();
    /// The current type's start event; the audio becomes running.
    void SendStartEvents();
    /// The manner of the character's current step; Walk without a locomotion.
    MovementAudioType CalculateCurrentMovementType() const;
    /// The face's footstep surface as the state of the switch group; nothing for no face.
    void SetAudioSwitchBasedOnFaceAudioType(const NavFace* face);

    bool isMoving() const { return _isMoving; }
    MovementAudioType currentMovementType() const { return _currentMovementType; }

    static void RegisterType(engine::TypeBuilder<CharacterLocomotionAudio>& builder);

  private:
    static std::size_t Slot(MovementAudioType type) { return static_cast<std::size_t>(type); }

    std::array<std::string, kMovementTypeCount> _startEvents;
    std::array<std::string, kMovementTypeCount> _stopEvents;
    engine::Ref<SubtractedCharacterLocomotion> _character;
    bool _isMoving = false;
    bool _passedHalfwayOfThisStep = false;
    /// Compared only, never followed.
    const NavFace* _previousDestinationFace = nullptr;
    MovementAudioType _currentMovementType = MovementAudioType::Walk;
    bool _firstUpdate = false;
    bool _mute = false;
};
