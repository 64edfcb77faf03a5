// Language tags sorted into the game's regional variants, and the country sets.

#include <gtest/gtest.h>

#include "tavik-common/plenvo/country_checker.h"
#include "tavik-common/plenvo/language_mapping.h"

namespace {

using TavikCommon::PlenvoGames::CountryChecker;
using TavikCommon::PlenvoGames::LanguageMapping;
using V = TavikCommon::PlenvoGames::SpecialLanguageCase;

TEST(LanguageMappingTest, SortsEachTagIntoItsVariant) {
    // Letter case does not count: "EN-gb" and "ZH-HANS" are recognised. A bare language has a
    // default, so "es" becomes SpanishLatam and "pt" BrazilianPortuguese, and a region without its
    // own variant, "en-ZA", falls back to EnglishUS. Chinese is matched on language and script
    // alone: "zh-Hans-CN" gives NoVariant, as do the empty tag and "-en".
    const std::pair<const char*, V> cases[] = {
        {"en", V::EnglishUS},
        {"EN-gb", V::EnglishGB},
        {"en-au", V::EnglishAustralia},
        {"en-IN", V::EnglishIndian},
        {"en-nz", V::EnglishNewZealand},
        {"en-ZA", V::EnglishUS},
        {"es-419", V::SpanishLatam},
        {"es", V::SpanishLatam},
        {"es-gq", V::EuropeanSpanishOrCastilian},
        {"es-ES", V::EuropeanSpanishOrCastilian},
        {"es-AD", V::EuropeanSpanishOrCastilian},
        {"pt-ao", V::PortugalPortuguese},
        {"pt-PT", V::PortugalPortuguese},
        {"pt-MO", V::PortugalPortuguese},
        {"pt", V::BrazilianPortuguese},
        {"pt-BR", V::BrazilianPortuguese},
        {"fr", V::FrenchFrance},
        {"fr-CA", V::FrenchCanadian},
        {"ZH-HANS", V::SimplifiedChinese},
        {"zh-Hant", V::TraditionalChinese},
        {"zh-Hans-CN", V::NoVariant},
        {"-en", V::NoVariant},
        {"", V::NoVariant},
        {"sw", V::NoVariant},
    };
    // The tag is streamed so that a failing row can be told from the others.
    for (const auto& [code, variant] : cases) EXPECT_EQ(LanguageMapping::CheckVariant(code), variant) << code;
}

TEST(CountryCheckerTest, TellsTheIgnoredAndTheEuCountries) {
    struct Case {
        const char* code;
        bool ignored;
        bool inEu;
    };
    // The two sets overlap without one containing the other's rule: "de" is ignored and in the EU,
    // "KR" is ignored but outside it. Britain is listed under both "UK" and "gb".
    const Case cases[] = {
        {"UK", true, false}, {"gb", true, false}, {"KR", true, false},
        {"de", true, true},  {"FR", true, true},  {"us", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CountryChecker::ShouldIgnoreCountry(c.code), c.ignored);
        // The analytics query has to agree with the general one on each of these codes.
        EXPECT_EQ(CountryChecker::ShouldIgnoreCountryForAnalytics(c.code), c.ignored);
        EXPECT_EQ(CountryChecker::IsCountryInEu(c.code), c.inEu);
    }
}

}  // namespace
