/*
 * The late step polls the locomotion and compares it with what was last posted: _isMoving records
 * whether a start event is outstanding and _currentMovementType names the manner. Starting,
 * stopping or changing manner is detected from that difference, so no notice from the locomotion
 * is needed. Start must run first, because it fills the event tables and finds the character.
 * Muting goes through the same stop and start methods, which keeps _isMoving in line with the
 * posted events.
 */
#include "game/characters/character_locomotion_audio.h"

#include "engine/core/game_object.h"
#include "game/characters/subtracted_character_locomotion.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/world/nav/nav_face.h"

namespace {

// Looks the value up in the reflected enum table, so the switch state is spelled exactly as the
// enum entry; a value without an entry gives "Default".
std::string_view SurfaceName(NavFace::NavAudioType type) {
    for (const engine::EnumName& entry : engine::EnumNames<NavFace::NavAudioType>::values)
        if (entry.value == static_cast<std::int32_t>(type)) return entry.name;
    return "Default";
}

}  // namespace

void CharacterLocomotionAudio::SetMute(bool value) {
    if (value == _mute) return;
    _mute = value;
    if (_mute) {
        SendStopEvents();
        return;
    }
    const SubtractedCharacterLocomotion* character = _character.Get();
    // Muting cleared _isMoving, so a character still walking gets a fresh start event here. The
    // type posted is the one from the last unmuted late step; if the manner changed meanwhile, the
    // next late step swaps the events.
    if (!_isMoving && character != nullptr && character->isMoving()) SendStartEvents();
}

void CharacterLocomotionAudio::Start() {
    // Slot uses the enum value as the index, so both tables must keep the order of
    // MovementAudioType: LadderDown is 2 and reads the third entry. The strings are copied, so a
    // field changed after this has no effect on the events posted.
    _startEvents = {walkStartEvent, ladderUpStartEvent, ladderDownStartEvent, stairsUpStartEvent,
                    stairsDownStartEvent};
    _stopEvents = {walkStopEvent, ladderUpStopEvent, ladderDownStopEvent, stairsUpStopEvent,
                   stairsDownStopEvent};
    // Without one the component stays silent (its mute switch still posts the stop events).
    _character = gameObject()->GetComponent<SubtractedCharacterLocomotion>();
}

void CharacterLocomotionAudio::LateUpdate() {
    if (_mute) return;
    const SubtractedCharacterLocomotion* character = _character.Get();
    if (character == nullptr) return;
    // The first unmuted pass with a character only records the manner and sets the surface stood
    // on. A character already moving gets its start event on the next pass, since _isMoving is
    // still false.
    if (!_firstUpdate) {
        _firstUpdate = true;
        _currentMovementType = CalculateCurrentMovementType();
        if (const NavFace* face = character->currentFace()) SetAudioSwitchBasedOnFaceAudioType(face);
        return;
    }
    // The old manner is kept before the new one is stored, because its own stop event has to be
    // posted. Going from flat ground up stairs posts stop slot 0, then start slot 3, and _isMoving
    // stays true.
    const MovementAudioType old = _currentMovementType;
    _currentMovementType = CalculateCurrentMovementType();
    const bool moving = character->isMoving();
    if (_isMoving) {
        if (!moving) {
            SendStopEvents();
        } else if (old != _currentMovementType) {
            AudioEventManager::PostEvent(_stopEvents[Slot(old)], gameObject());
            AudioEventManager::PostEvent(_startEvents[Slot(_currentMovementType)], gameObject());
        }
    } else if (moving) {
        SendStartEvents();
    }
    if (!moving) return;
    const LocoStep& step = *character->currentStep();
    // A change of destination face marks a new step and rearms the half-way check.
    if (step.end.face != _previousDestinationFace) {
        _passedHalfwayOfThisStep = false;
        _previousDestinationFace = step.end.face;
    }
    // The flag latches, so the surface is considered once per destination, on the first pass with
    // progress above 0.5; exactly 0.5 still waits. Faces with equal surfaces post no switch.
    if (!_passedHalfwayOfThisStep && step.progress > 0.5f) {
        _passedHalfwayOfThisStep = true;
        if (step.start.face != nullptr && step.end.face != nullptr &&
            step.start.face->navAudioType != step.end.face->navAudioType)
            SetAudioSwitchBasedOnFaceAudioType(step.end.face);
    }
}

void CharacterLocomotionAudio::SendStopEvents() {
    _isMoving = false;
    // Posting the whole table means the stop does not depend on _currentMovementType, which the
    // late step has already overwritten by then.
    for (const std::string& event : _stopEvents) AudioEventManager::PostEvent(event, gameObject());
}

void CharacterLocomotionAudio::SendStartEvents() {
    _isMoving = true;
    AudioEventManager::PostEvent(_startEvents[Slot(_currentMovementType)], gameObject());
}

// The manner comes from the step's current face, the direction from its start and end edges. It
// can therefore change in the middle of a step, and on flat faces the direction is ignored.
MovementAudioType CharacterLocomotionAudio::CalculateCurrentMovementType() const {
    const SubtractedCharacterLocomotion* character = _character.Get();
    if (character == nullptr) return MovementAudioType::Walk;
    const LocoStep& step = *character->currentStep();
    const NavFace* face = step.currentFace();
    if (face == nullptr) return MovementAudioType::Walk;
    const bool up = character->GoingUp(step.start.edge, step.end.edge);
    switch (face->navFaceType) {
        case NavFace::NavFaceType::Ladder:
            return up ? MovementAudioType::LadderUp : MovementAudioType::LadderDown;
        case NavFace::NavFaceType::Stairs:
            return up ? MovementAudioType::StairsUp : MovementAudioType::StairsDown;
        case NavFace::NavFaceType::Flat:
            break;
    }
    return MovementAudioType::Walk;
}

void CharacterLocomotionAudio::SetAudioSwitchBasedOnFaceAudioType(const NavFace* face) {
    if (face == nullptr) return;
    AudioEventManager::SetSwitch(audioFaceTypeSwitchGroup, SurfaceName(face->navAudioType), gameObject());
}

// The designer strings are registered; the tables built from them and the running flags are not.
void CharacterLocomotionAudio::RegisterType(engine::TypeBuilder<CharacterLocomotionAudio>& builder) {
    builder.Field("audioFaceTypeSwitchGroup", &CharacterLocomotionAudio::audioFaceTypeSwitchGroup)
        .Field("walkStartEvent", &CharacterLocomotionAudio::walkStartEvent)
        .Field("walkStopEvent", &CharacterLocomotionAudio::walkStopEvent)
        .Field("ladderUpStartEvent", &CharacterLocomotionAudio::ladderUpStartEvent)
        .Field("ladderUpStopEvent", &CharacterLocomotionAudio::ladderUpStopEvent)
        .Field("ladderDownStartEvent", &CharacterLocomotionAudio::ladderDownStartEvent)
        .Field("ladderDownStopEvent", &CharacterLocomotionAudio::ladderDownStopEvent)
        .Field("stairsUpStartEvent", &CharacterLocomotionAudio::stairsUpStartEvent)
        .Field("stairsUpStopEvent", &CharacterLocomotionAudio::stairsUpStopEvent)
        .Field("stairsDownStartEvent", &CharacterLocomotionAudio::stairsDownStartEvent)
        .Field("stairsDownStopEvent", &CharacterLocomotionAudio::stairsDownStopEvent);
}
