#pragma once
// LogTab: the tab that lists the console's log entries.

#include "platform/debug-console/console_component.h"

namespace platform::debug_console {

class LogTab : public ConsoleComponent {};

}  // namespace platform::debug_console
