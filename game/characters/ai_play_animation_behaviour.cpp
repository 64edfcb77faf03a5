/*
 * Plays one clip on a walker by putting it in the override slot of the default clip and firing the
 * custom trigger, then watches animator layer 0 for its end. PlayAnimation resets the watch,
 * ClipStarted latches the clip's state, and Update compares later ticks with it. The notice from
 * RootMotionNotifier is a second way to the same end. Both lead to OnAnimationFinished, which does
 * the teleport, while Cancel leaves it out.
 */
#include "game/characters/ai_play_animation_behaviour.h"

#include "engine/animation/animator_override_controller.h"
#include "game/characters/character_mecanim_utility.h"
#include "game/characters/loco_anim_params.h"
#include "game/characters/root_motion_notifier.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

// For another kind of locomotion the cast gives null. Animator() then returns null too, so the one
// stored pointer decides whether commands have an effect.
AIPlayAnimationBehaviour::AIPlayAnimationBehaviour(AICharacter* character,
                                                   BaseCharacterLocomotion* locomotion,
                                                   engine::AnimationClip* defaultAnimClip)
    : AIBehaviour(character),
      _charLoco(dynamic_cast<SubtractedCharacterLocomotion*>(locomotion)),
      _defaultAnimClip(defaultAnimClip) {}

// The registered callback captures this, so it has to be removed before the object goes.
AIPlayAnimationBehaviour::~AIPlayAnimationBehaviour() {
    UnregisterEndReceiver();
}

engine::Animator* AIPlayAnimationBehaviour::Animator() const {
    const SubtractedCharacterLocomotion* locomotion = _charLoco.Get();
    return locomotion != nullptr ? locomotion->characterAnimator.Get() : nullptr;
}

void AIPlayAnimationBehaviour::PlayAnimation(engine::AnimationClip* clip,
                                             engine::Transform* teleportTransform) {
    SubtractedCharacterLocomotion* locomotion = _charLoco.Get();
    if (locomotion == nullptr) return;
    _endTeleportTo = engine::Ref<engine::Transform>(teleportTransform);
    _status = Status::Running;
    locomotion->ClearPath();
    _currentClip = engine::Ref<engine::AnimationClip>(clip);
    // Drops the latch of an earlier clip. If it were kept, an old state standing at normalised
    // time 1 would finish the new clip on the first tick.
    _clipStarted = false;
    _clipStateHash = 0;
    engine::Animator* animator = Animator();
    ReplaceAnimationClip(_defaultAnimClip.Get(), clip, animator);
    // The earlier receiver may sit on a different animator, so it is removed before the new one is
    // registered. This behaviour thus holds one registration at most.
    UnregisterEndReceiver();
    if (animator != nullptr) {
        RootMotionNotifier::RegisterEndDelegate(animator, this, [this] { OnEndNotice(); });
        _receiverAnimator = engine::Ref<engine::Animator>(animator);
    }
    // Fired after the swap, so the state it leads into already holds the new clip.
    CharacterMecanimUtility::SetAnimTrigger(animator, CharacterMecanimUtility::custom);
}

bool AIPlayAnimationBehaviour::ClipStarted(const engine::Animator& animator) {
    if (_clipStarted) return true;
    // The trigger is reset by the transition that consumes it; the blend into the state comes after.
    if (animator.GetBool(CharacterMecanimUtility::custom) || animator.IsInTransition(0)) return false;
    _clipStarted = true;
    // The hash is read from the animator instead of being fixed in code, so the state may have any
    // name. It is taken once, and later ticks are measured against it.
    _clipStateHash = animator.GetCurrentAnimatorStateInfo(0).shortNameHash;
    return true;
}

void AIPlayAnimationBehaviour::Update() {
    const engine::Animator* animator = Animator();
    if (animator == nullptr) {
        // Nothing can play the clip: finish rather than hold the character for good.
        OnAnimationFinished();
        return;
    }
    if (!ClipStarted(*animator)) return;
    // With the remembered state at time 0.6 the behaviour goes on. At 1.0, or with another state
    // current at whatever time, it finishes.
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // A state left in the update that reached its end is seen here as another state.
    if (state.shortNameHash != _clipStateHash || state.normalizedTime >= 1.0f) OnAnimationFinished();
}

void AIPlayAnimationBehaviour::OnEndNotice() {
    const engine::Animator* animator = Animator();
    // A notice that comes before the latch belongs to a state played earlier and is dropped. The
    // Finished test keeps a late notice from teleporting the character a second time.
    if (_status == Status::Finished || animator == nullptr || !_clipStarted) return;
    OnAnimationFinished();
}

void AIPlayAnimationBehaviour::OnAnimationFinished() {
    if (engine::Transform* target = _endTeleportTo.Get()) {
        SubtractedCharacterLocomotion* locomotion = _charLoco.Get();
        NavFace* face = nullptr;
        // The transform gives only a position, while a teleport needs a face. Without a service or
        // a nearest face the character stays where it is, and the behaviour still finishes.
        if (engine::Ref<NavService> service = NavService::Instance())
            face = service->GetNavClosestToWorldPoint(target->position());
        if (locomotion != nullptr && face != nullptr) locomotion->Teleport(face, target);
    }
    UnregisterEndReceiver();
    _status = Status::Finished;
}

void AIPlayAnimationBehaviour::Cancel() {
    UnregisterEndReceiver();
    _status = Status::Finished;
}

void AIPlayAnimationBehaviour::UnregisterEndReceiver() {
    // Uses the remembered animator, since the locomotion may by now give another one or none.
    // Clearing the reference afterwards makes a repeated call do nothing.
    if (engine::Animator* animator = _receiverAnimator.Get())
        RootMotionNotifier::UnRegisterEndDelegate(animator, this);
    _receiverAnimator = engine::Ref<engine::Animator>();
}

void AIPlayAnimationBehaviour::ReplaceAnimationClip(const engine::AnimationClip* from,
                                                    engine::AnimationClip* to, engine::Animator* animator) {
    if (animator == nullptr) return;
    // Rebinding resets every parameter: they are put back afterwards.
    const MecanimParameters saved(animator);
    auto* overrides =
        dynamic_cast<engine::AnimatorOverrideController*>(animator->runtimeAnimatorController());
    // A missing controller ends up here as well, because the cast of null is null.
    if (overrides == nullptr) {
        D::Error("AnimatorController is not an override, must be an override to set new animations",
                 animator);
        return;
    }
    // The slot is keyed by the name of the default clip and not by the clip now in it, so one swap
    // after another reaches the same entry.
    if (from != nullptr && overrides->HasEntry(from->name)) {
        overrides->SetOverride(from->name, to);
        // Assigning the held controller again rebinds the animator to the new clip.
        animator->SetRuntimeAnimatorController(overrides);
    }
    saved.RestoreToAnimator(animator);
}
