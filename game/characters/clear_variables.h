#pragma once
// ClearVariables: an animator state behaviour that, on entering its state, sets the eight step flags of
// that animator false.

#include "engine/animation/state_machine_behaviour.h"

class ClearVariables : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
