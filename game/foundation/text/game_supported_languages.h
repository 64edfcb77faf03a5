#pragma once
// GameSupportedLanguages: the device's language mapped to a game language, and game languages mapped
// to locale codes (the subscription profile's locale is mapped back through the latter).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/text/text_language.h"

class GameSupportedLanguages {
  public:
    using LanguageMap = std::vector<std::pair<std::string, TextLanguage>>;
    using LocaleCodeMap = std::vector<std::pair<TextLanguage, std::string>>;

    /// Device language name (the engine's system-language names) to game language, in the order the
    /// language screen lists them. A device language not listed gets English.
    static const LanguageMap& SupportedLanguages();
    /// Game language to locale code; the narrator variants have none.
    static const LocaleCodeMap& TextLanguageLocaleCodeMap();

    /// The game language of a device language name; none when it is not listed.
    static const TextLanguage* FindSupportedLanguage(std::string_view deviceLanguageName);
    /// The locale code of a language; empty when it has none.
    static std::string_view LocaleCodeOf(TextLanguage language);
};
