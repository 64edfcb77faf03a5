/*
 * Builds labels from field names with ASCII tests only, so the bytes of multi-byte UTF-8
 * characters pass through unchanged.
 */
#include "game/logic/string_utils.h"

namespace GameLogic {

namespace {
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
}  // namespace

std::string StringUtils::SplitCamelCase(std::string_view text) {
    if (text.empty()) return std::string(text);
    std::string spaced(text);
    for (char& c : spaced)
        if (c == '_') c = ' ';
    if (IsLower(spaced[0])) spaced[0] = static_cast<char>(spaced[0] - 'a' + 'A');
    std::string out;
    out.reserve(spaced.size() * 2);
    for (std::size_t i = 0; i < spaced.size(); ++i) {
        // Runs of capitals stay together: "maxHP" becomes "Max HP", while "HPMax" gets no blank
        // because the letter before "M" is upper case.
        if (i > 0 && IsUpper(spaced[i]) && IsLower(spaced[i - 1])) out += ' ';
        out += spaced[i];
    }
    // Text made only of blanks or underscores trims to an empty string.
    std::size_t first = 0;
    std::size_t last = out.size();
    while (first < last && IsBlank(out[first])) ++first;
    while (last > first && IsBlank(out[last - 1])) --last;
    return out.substr(first, last - first);
}

}  // namespace GameLogic
