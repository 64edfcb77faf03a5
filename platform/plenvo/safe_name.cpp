/*
 * Turns arbitrary text into a file name and back. SafeName escapes byte by byte, and FromSafeName
 * accepts just the one spelling SafeName would produce, so the two stay exact inverses. Both
 * decide through KeptAsIs, which must therefore change for both at once.
 */
#include "platform/plenvo/safe_name.h"

namespace platform::plenvo {
namespace {

bool KeptAsIs(char c, bool first) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c == '-' || c == '_') return true;
    return c == '.' && !first;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower case is never written, so it is never read back either
}

}  // namespace

std::string SafeName(std::string_view name) {
    // A real '%' becomes "%25", so a lone "%" is free to stand for the empty name.
    if (name.empty()) return "%";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (KeptAsIs(c, i == 0)) {
            out += c;
            continue;
        }
        // Where char is signed, a byte such as 0xE9 would be negative and index outside kHex;
        // unsigned, it gives 14 and 9, hence "%E9".
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

std::optional<std::string> FromSafeName(std::string_view safe) {
    if (safe == "%") return std::string();
    if (safe.empty()) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < safe.size(); ++i) {
        const char c = safe[i];
        if (c != '%') {
            if (!KeptAsIs(c, out.empty())) return std::nullopt;
            out += c;
            continue;
        }
        if (i + 2 >= safe.size()) return std::nullopt;
        const int high = HexValue(safe[i + 1]);
        const int low = HexValue(safe[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        const char decoded = static_cast<char>((high << 4) | low);
        // "%2E" is accepted at the start, where a dot is escaped, but "a%2E" is refused because
        // SafeName writes "a.".
        if (KeptAsIs(decoded, out.empty())) return std::nullopt;  // SafeName would have kept it
        out += decoded;
        i += 2;
    }
    return out;
}

}  // namespace platform::plenvo
