/*
 * Turns a language tag into a variant by splitting it at the first dash, folding both halves to
 * lower case and running a chain of comparisons. English, Spanish, Portuguese and French each end
 * in a default, so an unlisted or absent region still yields a variant. Chinese is compared as a
 * whole tag, and whatever matches nothing is NoVariant. No state is kept between calls.
 */
#include "tavik-common/plenvo/language_mapping.h"

#include <algorithm>
#include <string>

namespace TavikCommon::PlenvoGames {

namespace {

// Folds only the ASCII letters, so the result does not depend on the process locale and other
// bytes pass through unchanged.
std::string Lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

template <std::size_t N>
bool HoldsIgnoringCase(const std::array<std::string_view, N>& regions, std::string_view region) {
    const std::string lowered = Lower(region);
    return std::any_of(regions.begin(), regions.end(),
                       [&lowered](std::string_view listed) { return Lower(listed) == lowered; });
}

}  // namespace

SpecialLanguageCase LanguageMapping::CheckVariant(std::string_view fullLanguageCode) {
    if (fullLanguageCode.empty()) return SpecialLanguageCase::NoVariant;
    std::string_view language = fullLanguageCode;
    std::string_view region;
    const std::size_t dash = fullLanguageCode.find('-');
    // "es-419" splits into "es" and "419"; that region is not in the Spain list, so the answer is
    // SpanishLatam. A bare "es" has an empty region and ends the same way.
    if (dash != std::string_view::npos && dash > 0) {
        language = fullLanguageCode.substr(0, dash);
        region = fullLanguageCode.substr(dash + 1);
    }
    const std::string lang = Lower(language);
    const std::string reg = Lower(region);
    if (lang == "en") {
        if (reg == "gb") return SpecialLanguageCase::EnglishGB;
        if (reg == "au") return SpecialLanguageCase::EnglishAustralia;
        if (reg == "in") return SpecialLanguageCase::EnglishIndian;
        if (reg == "nz") return SpecialLanguageCase::EnglishNewZealand;
        return SpecialLanguageCase::EnglishUS;
    }
    if (lang == "es")
        return HoldsIgnoringCase(SpanishSpainLanguageCountries, region)
                   ? SpecialLanguageCase::EuropeanSpanishOrCastilian
                   : SpecialLanguageCase::SpanishLatam;
    if (lang == "pt")
        return HoldsIgnoringCase(PortuguesePortugalLanguageCountries, region)
                   ? SpecialLanguageCase::PortugalPortuguese
                   : SpecialLanguageCase::BrazilianPortuguese;
    if (lang == "fr")
        return reg == "ca" ? SpecialLanguageCase::FrenchCanadian : SpecialLanguageCase::FrenchFrance;
    // The match is exact: "zh-Hant" is TraditionalChinese, while "zh" and "zh-Hant-TW" both fall
    // through to NoVariant.
    const std::string whole = Lower(fullLanguageCode);
    if (whole == "zh-hans") return SpecialLanguageCase::SimplifiedChinese;
    if (whole == "zh-hant") return SpecialLanguageCase::TraditionalChinese;
    return SpecialLanguageCase::NoVariant;
}

}  // namespace TavikCommon::PlenvoGames
