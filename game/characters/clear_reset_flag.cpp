/*
 * Latches cleared once a move callback finds layer 0 outside a transition.
 */
#include "game/characters/clear_reset_flag.h"

#include "engine/animation/animator.h"

void ClearResetFlag::OnStateMove(engine::Animator* animator, const engine::AnimatorStateInfo&, int) {
    if (animator != nullptr && !animator->IsInTransition(0)) cleared = true;
}
