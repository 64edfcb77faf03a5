#pragma once
// Named messages: a call by method name on every component of the active object with a given name.
// Platform callbacks reach the game this way (an exit prompt's "QuitApplication", a dialog's answer).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Calls `method` (no argument, or one string) on each component of the first active object named
/// `objectName` whose registered type has it. False, with an error line, when nothing received it.
bool SendNamedMessage(std::string_view objectName, std::string_view method,
                      const std::optional<std::string>& argument = std::nullopt);

}  // namespace engine
