/*
 * Acts on a character, animator, clip player or transform set on the node, and apart from
 * PlayCharacterAnimation does the whole job inside the start. Each OnExecute first resolves its
 * reference and leaves through FailMissing when that is null, so the code after the check can use
 * the pointer directly. PlayCharacterAnimation can stay running: it wraps the character's routine
 * in one of its own, which calls Finish once the inner one has ended.
 */
#include "game/logic/nodes/character_animation_nodes.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/characters/ai_character.h"
#include "game/characters/character_mecanim_utility.h"
#include "game/flow/boot/game_start.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

namespace {

// Logs, marks the error and ends the node in one call, so that a node with a gap in its setup does
// not hold up the graph. It returns void, which lets void methods write return FailMissing(...).
// The `what` text completes the message "no ... set on the node".
void FailMissing(TaskNode& node, const char* what) {
    D::Error("Sequencer", node.info(), ": no", what, "set on the node", &node);
    node.status = TaskNode::Status::Error;
    node.Finish();
}

}  // namespace

// ---- PlayCharacterAnimation ------------------------------------------------------------------------------

engine::Routine PlayCharacterAnimation::CharacterRoutine(AICharacter& character) {
    // Only builds the routine. The caller chooses the object that runs it: the node when it waits,
    // the character when it does not.
    if (teleportAfterAnimation)
        return character.PlayAnimationAndTeleport(clip.Get(), teleportLocation.Get(), moveToIdleOnCompletion);
    return character.PlayAnimation(clip.Get(), moveToIdleOnCompletion);
}

// Takes the routine by value, so the coroutine's own frame owns it for as long as it runs.
// Yielding it suspends this coroutine until the inner routine has ended, and only then is Finish
// reached.
engine::Routine PlayCharacterAnimation::RunThenFinish(engine::Routine routine) {
    co_yield std::move(routine);
    Finish();
}

void PlayCharacterAnimation::OnExecute() {
    AICharacter* character = targetCharacter.Get();
    if (character == nullptr) return FailMissing(*this, "targetCharacter");
    // In a replay the wait is skipped even with waitForComplete set, and control falls through to
    // the path that starts the routine and finishes at once.
    if (waitForComplete && !GameStart::FASTFORWARD) {
        StartCoroutine(RunThenFinish(CharacterRoutine(*character)));
        return;
    }
    // The character's routine runs on the character, so it outlives the node's finish.
    character->StartCoroutine(CharacterRoutine(*character));
    Finish();
}

std::string PlayCharacterAnimation::info() const {
    const engine::AnimationClip* animation = clip.Get();
    return std::string("Character Animation\n") + (animation != nullptr ? animation->name : "NULL");
}

// ---- Instant kinds
// -----------------------------------------------------------------------------------------

void AnimationTriggerNode::OnExecute() {
    engine::Animator* target = animator.Get();
    if (target == nullptr) return FailMissing(*this, "animator");
    target->SetTrigger(triggerToPlay);
    Finish();
}

void KillCharacterAnimation::OnExecute() {
    const AICharacter* character = targetCharacter.Get();
    if (character == nullptr) return FailMissing(*this, "targetCharacter");
    // The animator is looked up from the character on each run instead of being held, and a
    // missing one fails the node just as a missing character does.
    engine::Animator* animator = character->gameObject()->GetComponentInChildren<engine::Animator>();
    if (animator == nullptr) return FailMissing(*this, "animator on the character");
    CharacterMecanimUtility::JumpToEndOfState(animator);
    Finish();
}

void SetDefaultAnimationClip::OnExecute() {
    engine::Animation* player = animationComponent.Get();
    if (player == nullptr) return FailMissing(*this, "animationComponent");
    // Only the player is required; an unset animationClip is passed on as null.
    player->SetClip(animationClip.Get());
    Finish();
}

void MoveInDepth::OnExecute() {
    engine::Transform* moved = target.Get();
    if (moved == nullptr) return FailMissing(*this, "target");
    // The mode decides nothing but the sign. With depth 3, AwayFromCamera adds (3, -3, 3) and
    // TowardsCamera adds (-3, 3, -3); a negative depth swaps the two directions. The shift is
    // relative to the current position, so running the node twice moves the object twice.
    const float d = static_cast<float>(mode == Mode::AwayFromCamera ? depth : -depth);
    moved->SetPosition(moved->position() + engine::Vector3{d, -d, d});
    Finish();
}

// ---- Registration ----------------------------------------------------------------------------------------

void PlayCharacterAnimation::RegisterType(engine::TypeBuilder<PlayCharacterAnimation>& builder) {
    // teleportLocation is read only when teleportAfterAnimation is set.
    builder.Field("targetCharacter", &PlayCharacterAnimation::targetCharacter)
        .Field("clip", &PlayCharacterAnimation::clip)
        .Field("waitForComplete", &PlayCharacterAnimation::waitForComplete)
        .Field("teleportAfterAnimation", &PlayCharacterAnimation::teleportAfterAnimation)
        .Field("teleportLocation", &PlayCharacterAnimation::teleportLocation)
        .Field("moveToIdleOnCompletion", &PlayCharacterAnimation::moveToIdleOnCompletion);
}

void AnimationTriggerNode::RegisterType(engine::TypeBuilder<AnimationTriggerNode>& builder) {
    builder.Field("animator", &AnimationTriggerNode::animator)
        .Field("triggerToPlay", &AnimationTriggerNode::triggerToPlay);
}

void KillCharacterAnimation::RegisterType(engine::TypeBuilder<KillCharacterAnimation>& builder) {
    builder.Field("targetCharacter", &KillCharacterAnimation::targetCharacter);
}

void SetDefaultAnimationClip::RegisterType(engine::TypeBuilder<SetDefaultAnimationClip>& builder) {
    builder.Field("animationComponent", &SetDefaultAnimationClip::animationComponent)
        .Field("animationClip", &SetDefaultAnimationClip::animationClip);
}

void MoveInDepth::RegisterType(engine::TypeBuilder<MoveInDepth>& builder) {
    builder.Field("mode", &MoveInDepth::mode)
        .Field("target", &MoveInDepth::target)
        .Field("depth", &MoveInDepth::depth);
}

}  // namespace GameLogic
