/*
 * Keeps two fixed tables and searches them from front to back: device language names to game
 * languages, and game languages to locale codes. Each table is built on first use and does not
 * change afterwards, so the pointers and views handed out stay valid while the program runs.
 */
#include "game/foundation/text/game_supported_languages.h"

const GameSupportedLanguages::LanguageMap& GameSupportedLanguages::SupportedLanguages() {
    // The last two names are the game languages' own, which no device reports.
    static const LanguageMap map = {
        {"English", TextLanguage::English},
        {"Spanish", TextLanguage::Spanish},
        {"ChineseTraditional", TextLanguage::ChineseTraditional},
        {"French", TextLanguage::French},
        {"German", TextLanguage::German},
        {"Italian", TextLanguage::Italian},
        {"Korean", TextLanguage::Korean},
        {"Japanese", TextLanguage::Japanese},
        {"Portuguese", TextLanguage::IberianPortuguese},
        {"Swedish", TextLanguage::Swedish},
        {"Turkish", TextLanguage::Turkish},
        {"Polish", TextLanguage::Polish},
        {"SpanishLatam", TextLanguage::SpanishLatam},
        {"BrazilianPortuguese", TextLanguage::BrazilianPortuguese},
    };
    return map;
}

// Covers more languages than the device table. Dutch, for example, has a code here but no device
// name there, so having a code does not mean that a device language leads to it.
const GameSupportedLanguages::LocaleCodeMap& GameSupportedLanguages::TextLanguageLocaleCodeMap() {
    static const LocaleCodeMap map = {
        {TextLanguage::English, "en"},
        {TextLanguage::ChineseSimplified, "zh-Hans"},
        {TextLanguage::ChineseTraditional, "zh-Hant"},
        {TextLanguage::Dutch, "nl"},
        {TextLanguage::French, "fr"},
        {TextLanguage::German, "de"},
        {TextLanguage::Hindi, "hi"},
        {TextLanguage::IberianPortuguese, "pt"},
        {TextLanguage::Italian, "it"},
        {TextLanguage::Japanese, "ja"},
        {TextLanguage::Korean, "ko"},
        {TextLanguage::Malay, "ms"},
        {TextLanguage::Polish, "pl"},
        {TextLanguage::Russian, "ru"},
        {TextLanguage::Spanish, "es"},
        {TextLanguage::SpanishLatam, "es-419"},
        {TextLanguage::Swedish, "sv"},
        {TextLanguage::Thai, "th"},
        {TextLanguage::Turkish, "tr"},
        {TextLanguage::BrazilianPortuguese, "pt-BR"},
    };
    return map;
}

// The match is exact and case-sensitive: "English" is found, "english" gives null. The caller must
// handle null and choose the fallback.
const TextLanguage* GameSupportedLanguages::FindSupportedLanguage(std::string_view deviceLanguageName) {
    // Must stay a reference: language then names the table's own entry, and its address outlives
    // the loop. With a copy the returned pointer would dangle.
    for (const auto& [name, language] : SupportedLanguages())
        if (name == deviceLanguageName) return &language;
    return nullptr;
}

std::string_view GameSupportedLanguages::LocaleCodeOf(TextLanguage language) {
    for (const auto& [entry, code] : TextLanguageLocaleCodeMap())
        if (entry == language) return code;
    // This empty view has a null data pointer, so test it with empty() before using it as a C
    // string.
    return {};
}
