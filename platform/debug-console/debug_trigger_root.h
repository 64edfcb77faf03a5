#pragma once
// DebugTriggerRoot: marks the console's trigger root object and names the trigger's rect transform.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace platform::debug_console {

class DebugTriggerRoot : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> triggerRect;
};

}  // namespace platform::debug_console
