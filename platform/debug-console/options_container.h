#pragma once
// OptionsContainer: the named operations the console's options tab offers, in the order added. A
// package that extends the console adds its own; pressing one in the tab calls it by name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"

namespace platform::debug_console {

class OptionsContainer : public engine::Behaviour {
  public:
    /// A second option of the same name replaces the first's action in place.
    void AddOption(std::string name, std::function<void()> action);
    std::vector<std::string> OptionNames() const;
    /// False when there is no option of the name.
    bool Invoke(std::string_view name) const;

  private:
    struct Option {
        std::string name;
        std::function<void()> action;
    };
    std::vector<Option> _options;
};

}  // namespace platform::debug_console
