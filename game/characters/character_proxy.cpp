/*
 * Forwards commands to a target character, looked up afresh through target() on each call, so a
 * target lost between two calls turns the later ones into no-ops. The two animation calls differ:
 * they return a routine that looks the target up when it first runs. Start, by contrast, looks
 * once and keeps the locomotion component it finds.
 */
#include "game/characters/character_proxy.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"

namespace {

// Takes references instead of raw pointers because the routine outlives the call that made it, and
// the proxy, clip or transform may be destroyed before the first step.
engine::Routine PlayOnTarget(engine::Ref<CharacterProxy> proxy, engine::Ref<engine::AnimationClip> anim,
                             engine::Ref<engine::Transform> teleportPos, bool withTeleport,
                             bool moveToIdleOnCompletion) {
    // The target is looked at when the routine first runs, not when it was asked for.
    const CharacterProxy* self = proxy.Get();
    AICharacter* target = self != nullptr ? self->target() : nullptr;
    if (target == nullptr) co_return;
    if (withTeleport)
        co_yield target->PlayAnimationAndTeleport(anim.Get(), teleportPos.Get(), moveToIdleOnCompletion);
    else
        co_yield target->PlayAnimation(anim.Get(), moveToIdleOnCompletion);
}

}  // namespace

// Checks the object as well as the reference, so a caller that gets a non-null pointer can also
// use its gameObject() directly, as Start does.
AICharacter* CharacterProxy::target() const {
    AICharacter* target = targetCharacter.Get();
    if (target == nullptr || target->gameObject() == nullptr) return nullptr;
    return target;
}

// With no target at this point baseCharLocomotion is left as it was, and setting targetCharacter
// later does not fetch it again.
void CharacterProxy::Start() {
    if (AICharacter* t = target())
        baseCharLocomotion = t->gameObject()->GetComponent<BaseCharacterLocomotion>();
}

bool CharacterProxy::CanUseDoors() const {
    const AICharacter* t = target();
    return t != nullptr && t->CanUseDoors();
}

void CharacterProxy::NavigateTo(NavFace* destination) {
    if (AICharacter* t = target()) t->NavigateTo(destination);
}

void CharacterProxy::NavigateToPreviousDestination() {
    if (AICharacter* t = target()) t->NavigateToPreviousDestination();
}

void CharacterProxy::TeleportToTransform(engine::Transform* destination) {
    if (AICharacter* t = target()) t->TeleportToTransform(destination);
}

void CharacterProxy::TeleportToNav(NavFace* destination, engine::Transform* facingDir) {
    if (AICharacter* t = target()) t->TeleportToNav(destination, facingDir);
}

void CharacterProxy::TeleportToNavEdge(NavFace* destination, NavEdge* navEdge, engine::Transform* facingDir) {
    if (AICharacter* t = target()) t->TeleportToNavEdge(destination, navEdge, facingDir);
}

void CharacterProxy::StartScrubAnimation(engine::AnimationClip* anim) {
    if (AICharacter* t = target()) t->StartScrubAnimation(anim);
}

void CharacterProxy::EndScrubAnimation() {
    if (AICharacter* t = target()) t->EndScrubAnimation();
}

engine::Routine CharacterProxy::PlayAnimation(engine::AnimationClip* anim, bool moveToIdleOnCompletion) {
    // The empty transform is never read: with the teleport flag false the routine takes the branch
    // that ignores it.
    return PlayOnTarget(engine::Ref<CharacterProxy>(this), engine::Ref<engine::AnimationClip>(anim), {},
                        false, moveToIdleOnCompletion);
}

engine::Routine CharacterProxy::PlayAnimationAndTeleport(engine::AnimationClip* anim,
                                                         engine::Transform* teleportPos,
                                                         bool moveToIdleOnCompletion) {
    return PlayOnTarget(engine::Ref<CharacterProxy>(this), engine::Ref<engine::AnimationClip>(anim),
                        engine::Ref<engine::Transform>(teleportPos), true, moveToIdleOnCompletion);
}

void CharacterProxy::Stop() {
    if (AICharacter* t = target()) t->Stop();
}

void CharacterProxy::EnableRenderer() {
    if (AICharacter* t = target()) t->EnableRenderer();
}

void CharacterProxy::DisableRenderer() {
    if (AICharacter* t = target()) t->DisableRenderer();
}

void CharacterProxy::EnableHat(bool value) {
    if (AICharacter* t = target()) t->EnableHat(value);
}

// Only the target reference is registered here; the locomotion is looked up by Start.
void CharacterProxy::RegisterType(engine::TypeBuilder<CharacterProxy>& builder) {
    builder.Field("targetCharacter", &CharacterProxy::targetCharacter);
}
