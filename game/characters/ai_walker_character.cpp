/*
 * Turns commands into work for five behaviours, which the start step makes and adds to the root
 * selector. A command is tested here and then handed to one behaviour, or to the locomotion for a
 * stop or a teleport; before the start step the behaviours are none, so the commands test for them
 * first. Clips play in routines that hold the walker weakly and look it up again after a pause,
 * since it may be destroyed in between. The wave builds on these routines and keeps game input off
 * while it lasts.
 */
#include "game/characters/ai_walker_character.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "game/characters/ai_child_character.h"
#include "game/characters/character_mecanim_utility.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/input/input_service.h"
#include "game/logic/bookmark.h"
#include "game/world/nav/nav_input.h"
#include "game/world/nav/nav_service.h"

AIWalkerCharacter::AIWalkerCharacter() = default;
AIWalkerCharacter::~AIWalkerCharacter() = default;

// The base step has to come first: rootBehaviour() can be none before it, and the calls below use
// it without a test. This object owns the behaviours; the selector gets plain pointers.
void AIWalkerCharacter::Start() {
    AICharacter::Start();
    if (useNavInput) StartReceivingInput();
    BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get();
    _walkToBehaviour = std::make_unique<AIWalkToDestinationBehaviour>(this, locomotion);
    _walkToBehaviour->priority = kWalkToPriority;
    _faceDirectionBehaviour = std::make_unique<AIFaceDirectionBehaviour>(this, locomotion);
    _faceDirectionBehaviour->priority = kFaceDirectionPriority;
    if (_faceTransform.WasSet()) _faceDirectionBehaviour->SetTransform(_faceTransform.Get());
    if (_faceDirectionEnabled) _faceDirectionBehaviour->StartRunning();
    _playAnimBehaviour =
        std::make_unique<AIPlayAnimationBehaviour>(this, locomotion, defaultCustomAnimationClip.Get());
    _playAnimBehaviour->priority = kPlayAnimationPriority;
    _scrubAnimBehaviour =
        std::make_unique<AIScrubAnimationBehaviour>(this, locomotion, defaultCustomAnimationClip.Get());
    _scrubAnimBehaviour->priority = kScrubAnimationPriority;
    _plinthBehaviour = std::make_unique<AIPlinthBehaviour>(this, locomotion);
    _plinthBehaviour->priority = kPlinthPriority;
    rootBehaviour()->AddBehaviour(_walkToBehaviour.get());
    rootBehaviour()->AddBehaviour(_faceDirectionBehaviour.get());
    rootBehaviour()->AddBehaviour(_playAnimBehaviour.get());
    rootBehaviour()->AddBehaviour(_scrubAnimBehaviour.get());
    rootBehaviour()->AddBehaviour(_plinthBehaviour.get());
}

// Needs the start step: without a root selector the call is ignored and the given behaviour is
// destroyed with the parameter. A destination or bookmark held by the old behaviour is not carried
// over.
void AIWalkerCharacter::ReplaceWalkToBehaviour(std::unique_ptr<AIWalkToDestinationBehaviour> behaviour) {
    if (behaviour == nullptr || rootBehaviour() == nullptr) return;
    if (_walkToBehaviour != nullptr) rootBehaviour()->RemoveBehaviour(_walkToBehaviour.get());
    behaviour->priority = kWalkToPriority;
    // The selector may still name the old one as its current behaviour: it stays alive with the walker.
    _replacedWalkToBehaviour = std::move(_walkToBehaviour);
    _walkToBehaviour = std::move(behaviour);
    rootBehaviour()->AddBehaviour(_walkToBehaviour.get());
}

// Without a nav service the destination goes through untested. Otherwise a locomotion found
// standing there refuses it, unless its object carries AIChildCharacter; one without an object
// refuses it too. A refusal is silent and leaves the walk in progress alone.
void AIWalkerCharacter::NavigateTo(NavFace* destination) {
    if (engine::Ref<NavService> service = NavService::Instance()) {
        const BaseCharacterLocomotion* standing =
            service->IsAnyCharacterStandingStillOnNavFace(destination, baseCharLocomotion.Get());
        // The child may be stood on: the mother walks to it.
        if (standing != nullptr && (standing->gameObject() == nullptr ||
                                    standing->gameObject()->GetComponent<AIChildCharacter>() == nullptr))
            return;
    }
    // Written after the test above, so a refused face does not replace the last accepted one. It
    // is written even before the start step, or when the behaviour then ignores the face, so
    // NavigateToPreviousDestination can ask for it again later.
    _previousDestination = destination;
    if (_walkToBehaviour != nullptr) _walkToBehaviour->SetDestination(destination);
}

void AIWalkerCharacter::NavigateToPreviousDestination() {
    if (_previousDestination != nullptr && _walkToBehaviour != nullptr)
        _walkToBehaviour->SetDestination(_previousDestination);
}

// The locomotion moves first and the behaviours are told second, because the walk-to behaviour
// takes up from where the teleport has left the character.
void AIWalkerCharacter::TeleportToNav(NavFace* destination, engine::Transform* facingDir) {
    if (BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get())
        locomotion->Teleport(destination, facingDir);
    // Commands can come before the start step: there are no behaviours to tell yet.
    if (AIBehaviourSelector* root = rootBehaviour()) root->OnTeleported();
}

void AIWalkerCharacter::TeleportToNavEdge(NavFace* destination, NavEdge* navEdge,
                                          engine::Transform* facingDir) {
    if (BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get())
        locomotion->TeleportToEdge(destination, navEdge, facingDir);
    if (AIBehaviourSelector* root = rootBehaviour()) root->OnTeleported();
}

// The order matters: the queued path is dropped first, and only then is the locomotion asked to
// progress, with nothing left to follow. The wolf's watch halts a character it spots with the same
// pair of calls.
void AIWalkerCharacter::Stop() {
    if (BaseCharacterLocomotion* locomotion = baseCharLocomotion.Get()) {
        locomotion->ClearPath();
        locomotion->ProgressPath();
    }
}

void AIWalkerCharacter::EnableHat(bool enable) {
    if (engine::Transform* hat = hatTransform.Get()) hat->gameObject()->SetActive(enable);
}

void AIWalkerCharacter::StartScrubAnimation(engine::AnimationClip* anim) {
    if (GameStart::FASTFORWARD || _scrubAnimBehaviour == nullptr) return;
    Stop();
    _scrubAnimBehaviour->StartScrubAnimation(anim, nullptr);
}

void AIWalkerCharacter::EndScrubAnimation() {
    if (GameStart::FASTFORWARD || _scrubAnimBehaviour == nullptr) return;
    _scrubAnimBehaviour->EndScrubAnimation();
}

void AIWalkerCharacter::SwitchScrubAnim(engine::AnimationClip* toClip) {
    if (_scrubAnimBehaviour != nullptr) _scrubAnimBehaviour->SwitchScrubAnimationClip(toClip);
}

void AIWalkerCharacter::Kneel() {
    if (_plinthBehaviour != nullptr) _plinthBehaviour->Kneel();
}

void AIWalkerCharacter::StartReceivingInput() {
    if (NavInput* input = NavInput::Instance()) input->RegisterCharacterForInput(this);
}

void AIWalkerCharacter::StopReceivingInput() {
    if (NavInput* input = NavInput::Instance()) input->UnregisterCharacterForInput(this);
}

// The flag is stored before the test, so a call made too early still counts: the start step reads
// it and starts the behaviour it has just made.
void AIWalkerCharacter::EnableFaceDirection(bool enable) {
    _faceDirectionEnabled = enable;
    if (_faceDirectionBehaviour == nullptr) return;
    if (enable)
        _faceDirectionBehaviour->StartRunning();
    else
        _faceDirectionBehaviour->StopRunning();
}

void AIWalkerCharacter::SetFaceDirection(engine::Vector3 direction) {
    // Direction and transform exclude each other: emptying the kept transform makes
    // faceTransform() read none and keeps a later start step from going by an old one.
    _faceTransform = engine::Ref<engine::Transform>();
    if (_faceDirectionBehaviour != nullptr) _faceDirectionBehaviour->SetDirection(direction);
}

void AIWalkerCharacter::SetFaceTransform(engine::Transform* faceTransform) {
    _faceTransform = engine::Ref<engine::Transform>(faceTransform);
    if (_faceDirectionBehaviour != nullptr) _faceDirectionBehaviour->SetTransform(faceTransform);
}

void AIWalkerCharacter::StartPlaySequencerOnSetDestination(GameLogic::Bookmark* bookmark) {
    if (_walkToBehaviour != nullptr) _walkToBehaviour->StartPlaySequencer(bookmark);
}

void AIWalkerCharacter::EndPlaySequencerOnSetDestination() {
    if (_walkToBehaviour != nullptr) _walkToBehaviour->StopPlaySequencer();
}

engine::Routine AIWalkerCharacter::PlayAnimation(engine::AnimationClip* anim, bool moveToIdleOnCompletion) {
    // Held weakly from the call on: a clip or walker destroyed before the routine runs reads as none.
    return PlayAnimationRoutine(engine::Ref<AIWalkerCharacter>(this),
                                engine::Ref<engine::AnimationClip>(anim), {}, false, moveToIdleOnCompletion);
}

engine::Routine AIWalkerCharacter::PlayAnimationAndTeleport(engine::AnimationClip* anim,
                                                            engine::Transform* teleportPos,
                                                            bool moveToIdleOnCompletion) {
    return PlayAnimationRoutine(engine::Ref<AIWalkerCharacter>(this),
                                engine::Ref<engine::AnimationClip>(anim),
                                engine::Ref<engine::Transform>(teleportPos), true, moveToIdleOnCompletion);
}

// Static with a weak self because a routine outlives the call that made it: a member routine would
// keep a bare this pointer over its pauses. An early co_return ends the routine at once, so
// whoever waits on it simply goes on.
engine::Routine AIWalkerCharacter::PlayAnimationRoutine(engine::Ref<AIWalkerCharacter> self,
                                                        engine::Ref<engine::AnimationClip> anim,
                                                        engine::Ref<engine::Transform> teleportPos,
                                                        bool hasTeleport, bool moveToIdleOnCompletion) {
    AIWalkerCharacter* walker = self.Get();
    if (walker == nullptr) co_return;
    auto* locomotion = dynamic_cast<SubtractedCharacterLocomotion*>(walker->baseCharLocomotion.Get());
    if (locomotion == nullptr) co_return;
    if (engine::Animator* animator = locomotion->characterAnimator.Get())
        animator->SetBool(CharacterMecanimUtility::customToIdle, moveToIdleOnCompletion);
    if (GameStart::FASTFORWARD && moveToIdleOnCompletion) {
        // Nothing plays, but a replay must still leave the character where the clip would have.
        if (hasTeleport && teleportPos) walker->TeleportToTransform(teleportPos.Get());
        co_return;
    }
    walker->Stop();
    AIPlayAnimationBehaviour* behaviour = walker->_playAnimBehaviour.get();
    // Before the start step there is no behaviour to play the clip.
    if (behaviour == nullptr) co_return;
    behaviour->PlayAnimation(anim.Get(), hasTeleport ? teleportPos.Get() : nullptr);
    // Reached under the replay flag only when moveToIdleOnCompletion is false: the clip has been
    // started, but a replay does not wait for its end.
    if (GameStart::FASTFORWARD) co_return;
    // The walker is looked up anew on every pass because it may have been destroyed during the
    // pause. The plinth behaviour needs no test of its own: the start step makes it together with
    // the clip behaviour, which was found above.
    while (true) {
        walker = self.Get();
        if (walker == nullptr || walker->_playAnimBehaviour->status() == AIBehaviour::Status::Finished)
            co_return;
        // Kneeling outranks the clip for good: its end would never be watched.
        if (walker->_plinthBehaviour->status() != AIBehaviour::Status::Finished) {
            // Cancelled rather than left, so that the clip behaviour does not stay unfinished
            // behind the kneel.
            walker->_playAnimBehaviour->Cancel();
            co_return;
        }
        co_yield nullptr;
    }
}

engine::Routine AIWalkerCharacter::StopInputAndPlayAnimation(engine::AnimationClip* clip) {
    return StopInputRoutine(engine::Ref<AIWalkerCharacter>(this), engine::Ref<engine::AnimationClip>(clip));
}

namespace {

/// Gives input back however the wave ends, also when its routine is dropped with its object.
struct WaveInputLock {
    engine::Ref<AIWalkerCharacter> walker;
    explicit WaveInputLock(engine::Ref<AIWalkerCharacter> w) : walker(std::move(w)) {
        walker->playingWave = true;
        if (engine::Ref<InputService> input = InputService::Instance()) input->Disable();
    }
    // Service and walker are looked up again, since either may have gone while the wave ran.
    // Enabling input does not depend on the walker, so one destroyed halfway still gives it back.
    ~WaveInputLock() {
        if (engine::Ref<InputService> input = InputService::Instance()) input->Enable();
        if (AIWalkerCharacter* live = walker.Get()) live->playingWave = false;
    }
    WaveInputLock(const WaveInputLock&) = delete;
    WaveInputLock& operator=(const WaveInputLock&) = delete;
};

}  // namespace

engine::Routine AIWalkerCharacter::StopInputRoutine(engine::Ref<AIWalkerCharacter> self,
                                                    engine::Ref<engine::AnimationClip> clip) {
    if (!self) co_return;
    // Lives in the routine's frame across the pauses below, so every way out, early or late, gives
    // input back.
    const WaveInputLock lock(self);
    if (BaseCharacterLocomotion* locomotion = self->baseCharLocomotion.Get())
        locomotion->RemovePathStepsNotInProgress();
    while (true) {
        const AIWalkerCharacter* walker = self.Get();
        const BaseCharacterLocomotion* locomotion =
            walker != nullptr ? walker->baseCharLocomotion.Get() : nullptr;
        if (locomotion == nullptr || !locomotion->isMoving()) break;
        co_yield nullptr;
    }
    if (!self) co_return;
    co_yield engine::WaitForSeconds(0.5f);
    if (!self) co_return;
    // Yielding the inner routine keeps this one, and with it the lock, alive until the clip has
    // ended. The walker is tested just before because the half second gave it time to go.
    co_yield self->PlayAnimation(clip.Get(), true);
}

// The strings are written out apart from the members, so renaming a member in C++ leaves the
// registered name as it was. Parameter names follow the order of the method's parameters.
void AIWalkerCharacter::RegisterType(engine::TypeBuilder<AIWalkerCharacter>& builder) {
    builder.Field("useNavInput", &AIWalkerCharacter::useNavInput)
        .Field("defaultCustomAnimationClip", &AIWalkerCharacter::defaultCustomAnimationClip)
        .Field("characterLookTarget", &AIWalkerCharacter::characterLookTarget)
        .Field("hatTransform", &AIWalkerCharacter::hatTransform)
        .Method("EndScrubAnimation", &AIWalkerCharacter::EndScrubAnimation)
        .Method("Kneel", &AIWalkerCharacter::Kneel)
        .Method("PlayAnimationAndTeleport", &AIWalkerCharacter::PlayAnimationAndTeleport,
                {"anim", "teleportPos", "moveToIdleOnCompletion"})
        .Method("StartScrubAnimation", &AIWalkerCharacter::StartScrubAnimation, {"anim"})
        .Method("SwitchScrubAnim", &AIWalkerCharacter::SwitchScrubAnim, {"toClip"})
        .Method("EndPlaySequencerOnSetDestination", &AIWalkerCharacter::EndPlaySequencerOnSetDestination)
        .Method("SetFaceDirection", &AIWalkerCharacter::SetFaceDirection, {"direction"})
        .Method("StartPlaySequencerOnSetDestination", &AIWalkerCharacter::StartPlaySequencerOnSetDestination,
                {"bookmark"})
        .Method("StartReceivingInput", &AIWalkerCharacter::StartReceivingInput)
        .Method("StopReceivingInput", &AIWalkerCharacter::StopReceivingInput);
}
