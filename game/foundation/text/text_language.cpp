/*
 * Turns a language into its name and a stored number into a language, giving an empty view or no
 * value outside the range.
 */
#include "game/foundation/text/text_language.h"

std::string_view ToString(TextLanguage language) {
    const auto number = static_cast<std::int32_t>(language);
    // The table lists every language in number order.
    return number >= 0 && number < kTextLanguageCount
               ? engine::EnumNames<TextLanguage>::values[static_cast<std::size_t>(number)].name
               : std::string_view();
}

// The range is tested before the cast because the enum could hold any 32-bit number.
std::optional<TextLanguage> TextLanguageFromNumber(std::int32_t number) {
    if (number < 0 || number >= kTextLanguageCount) return std::nullopt;
    return static_cast<TextLanguage>(number);
}
