#pragma once
// UIButtonTrigger: a trigger that an interface button fires. A press fires on (sensors told, OnAction
// played and published) and leaves the flags as they were, so the button can be pressed again; its
// sensors are polled like any trigger's.

#include "game/logic/trigger.h"

namespace GameLogic {

class UIButtonTrigger : public Trigger {
  public:
    void OnButtonPressed() { TriggerOn(); }
};

}  // namespace GameLogic
