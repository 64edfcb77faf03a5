#pragma once
// Doortem: the totem that turns into a door, on the same object as its totem. At rest and not dragged
// it is a door: the door's face is the face the totem stands on, the tap proxy sends walkers there and
// the blocker in front of it is off. Dragged, it is a plain totem again. It locks the totem against
// touches while a walker is near it or a character is coming out of the connected door, keeps the
// door face walkable only while the door faces the camera, and plays weighted random idles when
// nothing happens.
//
// Its late step runs before the totem's (see the execution order file), so a drag that begins in
// door mode ends the door before the totem moves. Navigation reads inDoorMode; the totem asks it to
// follow a teleport and whether its door face is taken.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"
#include "game/characters/notify_end_of_anim.h"

namespace engine {
class Animator;
class BoxCollider;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace GameLogic {
class AIWalkerCharacterInVolume;
}  // namespace GameLogic
class DoortemDoor;
class NavBlocker;
class NavFace;
class NavFaceHolder;
class NavTouchProxyDriver;
class TotemCharacter;
class TotemNavUpdater;

class Doortem : public engine::Behaviour {
  public:
    /// One idle of a set: the animator trigger and its chance relative to the set's other entries.
    struct WeightedTrigger {
        std::string triggerName;
        float weighting = 0.0f;
    };
    /// Stored by number in scene data.
    enum class LockState : std::int32_t { Locked = 0, Unlocked = 1 };
    /// The idle wait while an idle plays: only the end of its animation starts a new wait.
    static constexpr float kIdlePlayingWait = 99999.0f;

    /// The totem's touch area; disabled while locked.
    engine::Ref<engine::BoxCollider> touchCollider;
    engine::Ref<DoortemDoor> door;
    /// Tells the totem apart from the characters standing on the door face.
    engine::Ref<TotemCharacter> totemCharacter;
    engine::Ref<engine::Animator> doortemAnimator;
    /// Its face list says which faces are the totem's own.
    engine::Ref<TotemNavUpdater> totemNavUpdater;
    /// The walkable face in front of the totem, active only in totem mode.
    engine::Ref<NavFaceHolder> totemFrontNavFaceHolder;
    /// A tap sends characters to the door face; enabled only in door mode.
    engine::Ref<NavTouchProxyDriver> doorNavTouchProxyDriver;
    /// Keeps walkers off the totem's front while it is not a door.
    engine::Ref<NavBlocker> navBlocker;
    /// Holds while a walker stands near the totem; none: never holds.
    engine::Ref<GameLogic::AIWalkerCharacterInVolume> volumeSensor;
    std::vector<WeightedTrigger> allIdleAnimTriggers;
    /// Used while the totem stands between pieces of geometry (DisableJumpIdles).
    std::vector<WeightedTrigger> noJumpIdleAnimTriggers;
    /// Used while a character stands on one of the totem's own faces.
    std::vector<WeightedTrigger> charOnTotemIdleAnimTriggers;
    /// Seconds of quiet before the next idle, drawn uniformly between the two.
    float minIdleTime = 2.0f;
    float maxIdleTime = 4.0f;
    /// Keep the blocker on in door mode too.
    bool forceNoDoor = false;

    bool inDoorMode = false;
    /// Jump idles are off (DisableJumpIdles).
    bool totemBetweenGeo = false;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SwitchToDoorMode();
    void SwitchToTotemMode();
    /// In door mode the door and the tap proxy take the totem's current face; otherwise the door has
    /// none. The totem calls it after every teleport.
    void UpdateDoorFace();
    /// On a change, Unlocked enables and Locked disables the touch collider.
    void SetLockState(LockState state);
    /// An animator state carrying the end-of-animation notice was left: a new idle wait starts.
    void IdleAnimEndedMecanim();
    /// The current set's trigger whose share of the weightings holds the draw. A draw beyond them is an
    /// error line and the set's first trigger; an empty set gives an empty name.
    const std::string& ResolveWeight(float randVal) const;
    /// Some character other than the totem stands on the door face.
    bool IsCharacterInTotem() const;

    // Called by name from level logic.
    /// The character-on-totem idles, until the next late step chooses the set again.
    void CharacterOnTotem();
    void DisableJumpIdles();
    void EnableJumpIdles();

    /// The door's face: the totem's face in door mode, none in totem mode (so a face the totem has left
    /// never holds a drag back).
    NavFace* doorFace() const;
    LockState lockState() const { return _lockState; }
    float timeToNextIdle() const { return _timeToNextIdle; }
    float idleTimer() const { return _idleTimer; }
    const std::vector<WeightedTrigger>& currentIdleAnimSet() const { return *_currentIdleAnimSet; }

    static void RegisterType(engine::TypeBuilder<Doortem>& builder);

  private:
    void Idle();
    /// The set the idle step draws from now.
    const std::vector<WeightedTrigger>* ChooseIdleSet() const;
    bool IsAnyCharacterOnTotemFace() const;
    /// The totem found on this object, else the one the scene names.
    TotemCharacter* Totem() const;
    void UpdateDoorFaceFacing(TotemCharacter& totem);
    bool IsCharacterExitingConnectedDoor() const;

    engine::Ref<TotemCharacter> _totem;
    LockState _lockState = LockState::Unlocked;
    float _timeToNextIdle = 0.0f;
    float _idleTimer = 0.0f;
    const std::vector<WeightedTrigger>* _currentIdleAnimSet = &allIdleAnimTriggers;
    NotifyEndOfAnim::Handle _endOfAnimHandle{};
};

template <>
struct engine::EnumNames<Doortem::LockState> {
    static constexpr engine::EnumName values[] = {{"Locked", 0}, {"Unlocked", 1}};
};
