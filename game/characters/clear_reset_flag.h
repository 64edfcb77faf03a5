#pragma once
// ClearResetFlag: an animator state behaviour whose flag is clear on entering its state and set on the
// first root-motion callback that comes while layer 0 is not in a transition.

#include "engine/animation/state_machine_behaviour.h"

class ClearResetFlag : public engine::StateMachineBehaviour {
  public:
    bool cleared = false;

    void OnStateEnter(engine::Animator*, const engine::AnimatorStateInfo&, int) override { cleared = false; }
    void OnStateMove(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};
