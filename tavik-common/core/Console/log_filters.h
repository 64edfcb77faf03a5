#pragma once
// The shared library's log prefixes: the first item of every line the library writes.

#include <string_view>

namespace TavikCommon {

struct LogFilters {
    static constexpr std::string_view BrasketCommon = "BRASKET_COMMON:";
};

}  // namespace TavikCommon
