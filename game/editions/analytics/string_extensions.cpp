#include "game/editions/analytics/string_extensions.h"

#include "engine/ui/text_case.h"

std::string StringExtensions::FixEventNameForTA(std::string_view inputStr) {
    std::string out;
    if (inputStr.empty()) return out;
    // The first character is one code point; it is lower-cased and never replaced.
    const std::size_t first = engine::Utf8SequenceLength(inputStr, 0);
    out.reserve(inputStr.size());
    engine::AppendLower(out, inputStr.substr(0, first));
    for (std::size_t i = first; i < inputStr.size(); ++i) {
        const char c = inputStr[i];
        out.push_back(c == '.' || c == '-' ? '_' : c);
    }
    return out;
}
