#pragma once
// DebugPanelRoot: marks the console's panel root object and names its canvas and the object that holds
// the tab controller.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "platform/debug-console/tab_controller.h"

namespace platform::debug_console {

class DebugPanelRoot : public engine::Behaviour {
  public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<TabController> tabController;
};

}  // namespace platform::debug_console
