#pragma once
// Digests for values that must not leave the device as they are but must still group: the same input
// always gives the same text.

#include <string>
#include <string_view>

namespace platform::http {

/// SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace platform::http
