#pragma once
// InformationTab: the tab that lists the system-information entries.

#include "platform/debug-console/console_component.h"

namespace platform::debug_console {

class InformationTab : public ConsoleComponent {};

}  // namespace platform::debug_console
