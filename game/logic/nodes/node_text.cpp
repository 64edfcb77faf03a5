#include "game/logic/nodes/node_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace GameLogic::NodeText {

std::string F1(float value) {
    if (!std::isfinite(value)) return General(value);
    // Twelve decimals show the float's exact value far enough to see a true half at the second one;
    // the rounding to one decimal is done by hand so that halves go away from zero.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed, 12);
    std::string digits(buffer.data(), result.ptr);
    const std::size_t point = digits.find('.');
    std::string out = digits.substr(0, point + 2);
    if (digits[point + 2] >= '5') {
        // Carry up through the kept digits, skipping the point.
        std::size_t i = out.size();
        bool carry = true;
        while (carry && i-- > 0) {
            if (out[i] == '.') continue;
            if (out[i] == '9') {
                out[i] = '0';
            } else {
                ++out[i];
                carry = false;
            }
        }
        if (carry) out.insert(out.begin(), '1');
    }
    const bool negative = std::signbit(value) && out.find_first_not_of("0.") != std::string::npos;
    return negative ? "-" + out : out;
}

std::string General(float value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace GameLogic::NodeText
