#pragma once
// Injective file names for player ids and blob names: letters, digits, '-', '_' and '.' (not leading)
// stay, every other byte becomes '%' and two upper-case hex digits, and the empty name is "%". No
// result can be "." or "..", hold a separator, or equal the safe name of another input.

#include <optional>
#include <string>
#include <string_view>

namespace platform::plenvo {

std::string SafeName(std::string_view name);
/// The name SafeName made; nothing for a text SafeName cannot have made.
std::optional<std::string> FromSafeName(std::string_view safe);

}  // namespace platform::plenvo
