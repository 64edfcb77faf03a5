/*
 * Rounds a float to two decimals by working on its decimal digits as text, so no binary rounding
 * error creeps in between the printed form and the result.
 */
#include "tavik-common/performance/performance_text.h"

#include <charconv>
#include <cmath>

namespace TavikCommon::PerformanceText {

std::string TwoDecimals(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same float:
    // 2.675f comes out as 2.675, not as its longer exact expansion.
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string digits(buffer, ec == std::errc() ? end : buffer);
    const std::size_t point = digits.find('.');
    std::string whole = point == std::string::npos ? digits : digits.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');
    std::string number = whole + fraction;  // hundredths, as decimal digits
    if (roundUp) {
        int i = static_cast<int>(number.size()) - 1;
        // The carry runs through trailing nines: 9.996 is held as 999, turns into 000, gains a
        // leading 1 and reads 10.00.
        while (i >= 0 && number[static_cast<std::size_t>(i)] == '9')
            number[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            number.insert(number.begin(), '1');
        } else {
            ++number[static_cast<std::size_t>(i)];
        }
    }
    std::string text = number.substr(0, number.size() - 2) + "." + number.substr(number.size() - 2);
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + text;
}

}  // namespace TavikCommon::PerformanceText
