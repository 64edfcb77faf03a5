#include "game/foundation/text/text_language.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kTextLanguageCount> kNames = {
    "English",
    "French",
    "Italian",
    "German",
    "Spanish",
    "ChineseSimplified",
    "ChineseTraditional",
    "Japanese",
    "Korean",
    "Russian",
    "BrazilianPortuguese",
    "Swedish",
    "Turkish",
    "Hindi",
    "Malay",
    "Dutch",
    "Thai",
    "IberianPortuguese",
    "ChineseStarTXB",
    "ChineseStarGDL",
    "Polish",
    "SpanishLatam",
};

}  // namespace

std::string_view ToString(TextLanguage language) {
    const auto number = static_cast<std::int32_t>(language);
    return number >= 0 && number < kTextLanguageCount ? kNames[static_cast<std::size_t>(number)]
                                                      : std::string_view();
}

std::optional<TextLanguage> TextLanguageFromNumber(std::int32_t number) {
    if (number < 0 || number >= kTextLanguageCount) return std::nullopt;
    return static_cast<TextLanguage>(number);
}
