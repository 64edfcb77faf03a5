#pragma once
// ConsoleTab: one tab of the console's panel. The tab controller keys it by `key`; `title` is what the
// side bar shows.

#include <string>

#include "engine/core/behaviour.h"

namespace platform::debug_console {

class ConsoleTab : public engine::Behaviour {
  public:
    std::string key;
    std::string title;
};

}  // namespace platform::debug_console
