/*
 * Drives an animator from a gear by replaying its current state at the time it is given.
 */
#include "game/mechanisms/drivers/mecanim_gear_driver.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"

void MecanimGearDriver::FindAnimator() {
    // Keeps an animator that was already assigned, so repeated resets do not replace it.
    if (!animator) animator = GetComponent<engine::Animator>();
}

void MecanimGearDriver::Reset() {
    AnimationGearDriver::Reset();
    FindAnimator();
}

void MecanimGearDriver::Start() {
    AnimationGearDriver::Start();  // runs the reset, which finds the animator
}

void MecanimGearDriver::SetAnimationTime(float time) {
    engine::Animator* target = animator.Get();
    if (target == nullptr) return;
    constexpr int kLayer = 0;
    // Passing the current state's own hash moves only the time within that state, without
    // switching to another.
    target->Play(target->GetCurrentAnimatorStateInfo(kLayer).shortNameHash, kLayer, time);
}

void MecanimGearDriver::RegisterType(engine::TypeBuilder<MecanimGearDriver>& builder) {
    builder.Field("animator", &MecanimGearDriver::animator);
}
