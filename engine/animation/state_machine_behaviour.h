#pragma once
// StateMachineBehaviour: game code attached to an animator state. The controller names behaviours by
// registered type with their designer fields; each animator bound to the controller makes its own
// instance for each state (never shared between animators), anew at every binding.
//
// The animator calls these during its update (see engine/animation/NOTES.md for the order). A
// callback may set parameters, play states, rebind or destroy the animator: the animator checks after
// every call and stops calling back once it is destroyed or rebound.

#include "engine/animation/animator_state_info.h"
#include "engine/assets/scriptable_object.h"

namespace engine {

class Animator;

class StateMachineBehaviour : public ScriptableObject {
  public:
    virtual void OnStateEnter(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateUpdate(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    virtual void OnStateExit(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    /// The root-motion callback: after every update callback of the state. The animator itself never
    /// moves a transform.
    virtual void OnStateMove(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
};

}  // namespace engine
