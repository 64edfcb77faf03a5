#include "game/logic/base_trigger.h"

namespace GameLogic {

void BaseTrigger::ForceOnAction() {
    TriggerOn();
    hasBeenTriggered = true;
    triggered = true;
}

void BaseTrigger::ForceOffAction() {
    TriggerOff();
    hasBeenTriggered = false;
    triggered = false;
}

}  // namespace GameLogic
