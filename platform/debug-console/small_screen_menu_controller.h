#pragma once
// SmallScreenMenuController: folds the side bar into a menu button on narrow screens. It sits on the
// tab controller's object; a panel that slides in from the edge removes it.

#include "platform/debug-console/console_component.h"

namespace platform::debug_console {

class SmallScreenMenuController : public ConsoleComponent {};

}  // namespace platform::debug_console
