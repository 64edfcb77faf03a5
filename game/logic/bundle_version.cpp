/*
 * Parses dotted decimal text such as 1.12.3 into numeric parts, rejecting anything else as a
 * whole.
 */
#include "game/logic/bundle_version.h"

#include <limits>

namespace GameLogic {

std::optional<BundleVersion> BundleVersion::Parse(std::string_view text) {
    BundleVersion version;
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // An empty part covers empty text, a leading or trailing dot and a doubled one.
        if (part.empty() || count == version._parts.size()) return std::nullopt;
        std::int64_t value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
            // Checking after each digit keeps the 64-bit value from overflowing, however long the
            // part is.
            if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        }
        version._parts[count++] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) return std::nullopt;
    return version;
}

}  // namespace GameLogic
