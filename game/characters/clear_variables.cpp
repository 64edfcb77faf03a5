/*
 * Entering the state writes a default-constructed LocoStepAnimParams to the animator, replacing
 * its current step values.
 */
#include "game/characters/clear_variables.h"

#include "engine/animation/animator.h"
#include "game/characters/loco_anim_params.h"

void ClearVariables::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
    if (animator != nullptr) LocoStepAnimParams().RestoreToAnimator(animator);
}
