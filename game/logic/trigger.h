#pragma once
// Trigger: the trigger that plays bookmarks and records its firings for resume. Declared so far only
// as the component a floor switch's sound reads; its bookmarks and recording come with level scripting.

#include "game/logic/base_trigger.h"

namespace GameLogic {

class Trigger : public BaseTrigger {};

}  // namespace GameLogic
