/*
 * Keeps named actions in a flat list searched from the front, so names stay unique and keep the
 * order in which they were first added.
 */
#include "platform/debug-console/options_container.h"

namespace platform::debug_console {

void OptionsContainer::AddOption(std::string name, std::function<void()> action) {
    for (Option& option : _options) {
        if (option.name == name) {
            option.action = std::move(action);
            return;
        }
    }
    _options.push_back({std::move(name), std::move(action)});
}

std::vector<std::string> OptionsContainer::OptionNames() const {
    std::vector<std::string> names;
    for (const Option& option : _options) names.push_back(option.name);
    return names;
}

bool OptionsContainer::Invoke(std::string_view name) const {
    for (const Option& option : _options) {
        if (option.name != name) continue;
        // A copy: the action may replace the options while it runs.
        const std::function<void()> action = option.action;
        // An option holding an empty function still counts as found: nothing runs, yet the result
        // is true.
        if (action) action();
        return true;
    }
    return false;
}

}  // namespace platform::debug_console
