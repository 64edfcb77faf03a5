#pragma once
// BaseTrigger: a level-scripting component that is on while all its sensors hold. Only what the world's
// components read is declared so far: the on state, and the forced switches the replay uses. The
// sensors and their polling come with level scripting.

#include "engine/core/behaviour.h"

namespace GameLogic {

class BaseTrigger : public engine::Behaviour {
  public:
    /// Whether the trigger is on now (all its sensors held at its last poll).
    bool triggered = false;
    /// Whether it has fired since it was last forced off.
    bool hasBeenTriggered = false;

    /// Runs TriggerOn, then marks the trigger on.
    void ForceOnAction();
    /// Runs TriggerOff, then marks the trigger off.
    void ForceOffAction();

  protected:
    virtual void TriggerOn() {}
    virtual void TriggerOff() {}
};

}  // namespace GameLogic
