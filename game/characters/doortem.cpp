/*
 * Each late step advances the idle timer, switches between door and totem mode, sets whether the
 * door face is walkable, and settles the touch lock. The mode follows the totem: at rest and
 * undragged it becomes a door, dragged it stops being one. UpdateDoorFace then passes the totem's
 * current face, or none, to the door. Idles run through a timer, a chosen set of weighted triggers
 * and a random draw, and the next wait is drawn only when the end-of-animation notice arrives.
 * Scene references are tested before use, so an object lacking some of them skips the matching
 * part.
 */
#include "game/characters/doortem.h"

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "engine/physics/box_collider.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_character.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/totem_character.h"
#include "game/characters/totem_nav_updater.h"
#include "game/foundation/input/nav_touch_proxy_driver.h"
#include "game/foundation/util/camera_util.h"
#include "game/logic/sensors/ai_walker_character_in_volume.h"
#include "game/mechanisms/objects/doortem_door.h"
#include "game/world/nav/nav_blocker.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "tavik-common/core/Console/d.h"

// ---- Frame steps ----------------------------------------------------------------------------------

void Doortem::Start() {
    // Only the record is set here; SetLockState touches the collider when a later state differs
    // from it.
    _lockState = LockState::Unlocked;
    _totem = engine::Ref<TotemCharacter>(gameObject()->GetComponent<TotemCharacter>());
    inDoorMode = false;
    _currentIdleAnimSet = &allIdleAnimTriggers;
    _timeToNextIdle = engine::Random::Range(minIdleTime, maxIdleTime);
    // The handle doubles as the "subscribed" flag, so a second Start does not add a second
    // callback.
    if (_endOfAnimHandle == 0)
        _endOfAnimHandle = NotifyEndOfAnim::Subscribe([this] { IdleAnimEndedMecanim(); });
}

// The callback captures this object, so it must be removed before the object goes; otherwise a
// later notice would call into freed memory.
void Doortem::OnDestroy() {
    if (_endOfAnimHandle != 0) NotifyEndOfAnim::Unsubscribe(_endOfAnimHandle);
    _endOfAnimHandle = 0;
}

// Modes wait until the totem has finished its set-up. Both tests read the same drag state, so a
// single step can enter door mode or leave it, but not both.
void Doortem::LateUpdate() {
    Idle();

    TotemCharacter* totem = _totem.Get();
    if (totem != nullptr && !totem->needsSetup()) {
        if (!totem->dragActive() && totem->atRest() && !inDoorMode) SwitchToDoorMode();
        // Before the totem's own late step moves it: the door is gone before the totem leaves its face.
        if (totem->dragActive() && inDoorMode) SwitchToTotemMode();
    }
    // Tested apart from the modes: a resting totem has its face updated even when the mode did not
    // change. While it moves, the face keeps the last value written.
    if (totem != nullptr && totem->atRest()) UpdateDoorFaceFacing(*totem);

    // Either condition alone locks the totem; both must be absent before touches are accepted
    // again.
    const bool sensorHolds = volumeSensor.Get() != nullptr && volumeSensor->AreConditionsMet();
    SetLockState(!IsCharacterExitingConnectedDoor() && !sensorHolds ? LockState::Unlocked
                                                                    : LockState::Locked);
}

// The test compares two view directions, which oppose each other when the door faces the camera.
// Door forward (0, 0, -1) against camera forward (0, 0, 1) gives -1, so the face is enabled; at
// right angles the product is 0 and it is disabled. If the face, proxy or camera is missing, the
// flag stays as it was.
void Doortem::UpdateDoorFaceFacing(TotemCharacter& totem) {
    NavFace* face = totem.currentFace();
    const NavTouchProxyDriver* proxy = doorNavTouchProxyDriver.Get();
    const engine::Camera* camera = CameraUtil::GetCamera();
    if (face == nullptr || proxy == nullptr || camera == nullptr) return;
    // Turned away, the door stays a door, but nobody may walk into it.
    face->enable = engine::Vector3::Dot(proxy->transform()->forward(), camera->transform()->forward()) < 0.0f;
}

bool Doortem::IsCharacterExitingConnectedDoor() const {
    const DoortemDoor* own = door.Get();
    const Door* connected = own != nullptr ? own->connectedDoor.Get() : nullptr;
    return connected != nullptr && connected->characterExitingDoor;
}

// ---- Modes ----------------------------------------------------------------------------------------

void Doortem::SwitchToDoorMode() {
    // Set before UpdateDoorFace, which reads the flag to decide whether the door gets a face or
    // none.
    inDoorMode = true;
    // Normally this turns the blocker off and opens the way in; forceNoDoor keeps it on although
    // the other door parts still switch.
    if (NavBlocker* blocker = navBlocker.Get()) blocker->SetEnabled(forceNoDoor);
    if (NavTouchProxyDriver* proxy = doorNavTouchProxyDriver.Get()) proxy->SetEnabled(true);
    if (NavFaceHolder* front = totemFrontNavFaceHolder.Get()) front->gameObject()->SetActive(false);
    UpdateDoorFace();
}

void Doortem::SwitchToTotemMode() {
    // Cleared first, so that UpdateDoorFace below takes the door's face away instead of assigning
    // the current one.
    inDoorMode = false;
    if (NavBlocker* blocker = navBlocker.Get()) blocker->SetEnabled(true);
    if (NavTouchProxyDriver* proxy = doorNavTouchProxyDriver.Get()) proxy->SetEnabled(false);
    if (NavFaceHolder* front = totemFrontNavFaceHolder.Get()) front->gameObject()->SetActive(true);
    UpdateDoorFace();
}

void Doortem::UpdateDoorFace() {
    DoortemDoor* own = door.Get();
    if (!inDoorMode) {
        // Only the door loses its face here; the proxy keeps the last one it was given, and
        // SwitchToTotemMode disables the proxy instead.
        if (own != nullptr) own->SetNavFace(nullptr);
        return;
    }
    const TotemCharacter* totem = Totem();
    // With no totem, or a totem on no face, door and proxy both receive null, so neither keeps a
    // face the totem has left.
    NavFace* face = totem != nullptr ? totem->currentFace() : nullptr;
    if (own != nullptr) own->SetNavFace(face);
    if (NavTouchProxyDriver* proxy = doorNavTouchProxyDriver.Get()) proxy->SetNavFace(face);
}

NavFace* Doortem::doorFace() const {
    const DoortemDoor* own = door.Get();
    return own != nullptr ? own->doorNavFace() : nullptr;
}

TotemCharacter* Doortem::Totem() const {
    if (TotemCharacter* own = _totem.Get()) return own;
    return totemCharacter.Get();
}

void Doortem::SetLockState(LockState state) {
    // LateUpdate calls this every frame; the early return limits collider changes to real changes
    // of state.
    if (state == _lockState) return;
    if (engine::BoxCollider* collider = touchCollider.Get())
        collider->SetEnabled(state == LockState::Unlocked);
    _lockState = state;
}

// ---- Idles ----------------------------------------------------------------------------------------

void Doortem::Idle() {
    // Time adds up only while the totem rests undragged and nobody stands in the door; either
    // disturbance puts the timer back to 0, so the full wait must pass again.
    _idleTimer += engine::Time::deltaTime();
    if (const TotemCharacter* totem = _totem.Get();
        totem != nullptr && (totem->dragActive() || !totem->atRest()))
        _idleTimer = 0.0f;
    if (IsCharacterInTotem()) _idleTimer = 0.0f;

    // Chosen anew each step, which replaces whatever the level logic methods put there. It must
    // precede the draw, because ResolveWeight reads the same pointer.
    _currentIdleAnimSet = ChooseIdleSet();
    if (!(_idleTimer > _timeToNextIdle)) return;
    _idleTimer = 0.0f;
    // A set left empty in the scene plays nothing; the wait starts again, so a later set may play.
    if (_currentIdleAnimSet->empty()) return;

    // The draw is scaled to the total, so weightings need not add up to 1: weightings 1 and 3 give
    // a range of 0 to 4, and the second entry plays about three times as often.
    float sum = 0.0f;
    for (const WeightedTrigger& entry : *_currentIdleAnimSet) sum += entry.weighting;
    const std::string& trigger = ResolveWeight(engine::Random::Range(0.0f, sum));
    if (engine::Animator* animator = doortemAnimator.Get()) animator->SetTrigger(trigger);
    // Parks the timer while the idle plays, so no second trigger fires over it;
    // IdleAnimEndedMecanim replaces this value.
    _timeToNextIdle = kIdlePlayingWait;
}

// A character on the totem takes precedence over totemBetweenGeo, so its set is used even while
// jump idles are off.
const std::vector<Doortem::WeightedTrigger>* Doortem::ChooseIdleSet() const {
    if (IsAnyCharacterOnTotemFace()) return &charOnTotemIdleAnimTriggers;
    if (totemBetweenGeo) return &noJumpIdleAnimTriggers;
    return &allIdleAnimTriggers;
}

bool Doortem::IsAnyCharacterOnTotemFace() const {
    const TotemNavUpdater* updater = totemNavUpdater.Get();
    if (updater == nullptr) return false;
    for (const engine::Ref<AICharacter>& ref : AICharacter::allCharacters()) {
        const AICharacter* character = ref.Get();
        const BaseCharacterLocomotion* locomotion =
            character != nullptr ? character->baseCharLocomotion.Get() : nullptr;
        const NavFace* standing = locomotion != nullptr ? locomotion->currentFace() : nullptr;
        // A holder without a face would otherwise match a character that stands on none.
        if (standing == nullptr) continue;
        for (const engine::Ref<NavFaceHolder>& holder : updater->totemFaces)
            if (const NavFaceHolder* live = holder.Get(); live != nullptr && live->navFace() == standing)
                return true;
    }
    return false;
}

bool Doortem::IsCharacterInTotem() const {
    const NavTouchProxyDriver* proxy = doorNavTouchProxyDriver.Get();
    const NavFace* face = proxy != nullptr ? proxy->GetNavFace() : nullptr;
    // Without this test, characters with no current face would compare equal to a missing door
    // face.
    if (face == nullptr) return false;
    const TotemCharacter* ownTotem = _totem.Get();
    const TotemCharacter* namedTotem = totemCharacter.Get();
    for (const engine::Ref<AICharacter>& ref : AICharacter::allCharacters()) {
        const AICharacter* character = ref.Get();
        const BaseCharacterLocomotion* locomotion =
            character != nullptr ? character->baseCharLocomotion.Get() : nullptr;
        // The door face is the one the totem itself stands on. Counting the totem as a visitor
        // would reset the idle timer again and again, so both references to it are skipped.
        if (locomotion == nullptr || locomotion == ownTotem || locomotion == namedTotem) continue;
        if (locomotion->currentFace() == face) return true;
    }
    return false;
}

// Ends the long wait set by Idle, which lets the timer trigger an idle again.
void Doortem::IdleAnimEndedMecanim() {
    _timeToNextIdle = engine::Random::Range(minIdleTime, maxIdleTime);
}

const std::string& Doortem::ResolveWeight(float randVal) const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kNoTrigger;
    const std::vector<WeightedTrigger>& set = *_currentIdleAnimSet;
    if (set.empty()) return kNoTrigger;
    for (const WeightedTrigger& entry : set) {
        // Walks the entries, using up the draw. With weightings 1 and 3, a draw of 2.5 leaves 1.5
        // after the first and -1.5 after the second, so the second is taken. A draw of 0 picks the
        // first entry whatever its weighting.
        randVal -= entry.weighting;
        if (randVal <= 0.0f) return entry.triggerName;
    }
    // Reached when the draw exceeds the total, which float rounding can also cause by a little.
    // The logged value is what remains after the subtractions, not the original draw.
    D::Error("Couldn't find a trigger with rand val ", randVal);
    return set.front().triggerName;
}

void Doortem::CharacterOnTotem() {
    _currentIdleAnimSet = &charOnTotemIdleAnimTriggers;
}

void Doortem::DisableJumpIdles() {
    _currentIdleAnimSet = &noJumpIdleAnimTriggers;
    // The flag is what makes the choice last: ChooseIdleSet reads it each step, while the pointer
    // set above holds only until then.
    totemBetweenGeo = true;
}

void Doortem::EnableJumpIdles() {
    _currentIdleAnimSet = &allIdleAnimTriggers;
    totemBetweenGeo = false;
}

// ---- Registration ---------------------------------------------------------------------------------

void Doortem::RegisterType(engine::TypeBuilder<Doortem>& builder) {
    // Level logic calls the three methods by these strings, so changing a string breaks such calls
    // even though the code still compiles.
    builder.Field("touchCollider", &Doortem::touchCollider)
        .Field("door", &Doortem::door)
        .Field("totemCharacter", &Doortem::totemCharacter)
        .Field("doortemAnimator", &Doortem::doortemAnimator)
        .Field("totemNavUpdater", &Doortem::totemNavUpdater)
        .Field("totemFrontNavFaceHolder", &Doortem::totemFrontNavFaceHolder)
        .Field("doorNavTouchProxyDriver", &Doortem::doorNavTouchProxyDriver)
        .Field("navBlocker", &Doortem::navBlocker)
        .Field("volumeSensor", &Doortem::volumeSensor)
        .Field("allIdleAnimTriggers", &Doortem::allIdleAnimTriggers)
        .Field("noJumpIdleAnimTriggers", &Doortem::noJumpIdleAnimTriggers)
        .Field("charOnTotemIdleAnimTriggers", &Doortem::charOnTotemIdleAnimTriggers)
        .Field("minIdleTime", &Doortem::minIdleTime)
        .Field("maxIdleTime", &Doortem::maxIdleTime)
        .Field("forceNoDoor", &Doortem::forceNoDoor)
        .Method("CharacterOnTotem", &Doortem::CharacterOnTotem)
        .Method("DisableJumpIdles", &Doortem::DisableJumpIdles)
        .Method("EnableJumpIdles", &Doortem::EnableJumpIdles);
}
