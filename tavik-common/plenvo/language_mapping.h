#pragma once
// LanguageMapping: sorts a profile's language tag ("en-GB", "es-419", "zh-Hant") into the regional
// variants the game tells apart.

#include <array>
#include <string_view>

#include "engine/reflect/enum_names.h"

namespace TavikCommon::PlenvoGames {

enum class SpecialLanguageCase {
    NoVariant = 0,
    SpanishLatam = 1,
    EuropeanSpanishOrCastilian = 2,
    PortugalPortuguese = 3,
    BrazilianPortuguese = 4,
    SimplifiedChinese = 5,
    TraditionalChinese = 6,
    EnglishUS = 7,
    EnglishGB = 8,
    EnglishNewZealand = 9,
    EnglishIndian = 10,
    EnglishAustralia = 11,
    FrenchFrance = 12,
    FrenchCanadian = 13,
};

class LanguageMapping {
  public:
    static constexpr std::array<std::string_view, 4> SpanishSpainLanguageCountries{"ES", "GQ", "PH", "AD"};
    static constexpr std::array<std::string_view, 8> PortuguesePortugalLanguageCountries{
        "PT", "AO", "CV", "GW", "MO", "MZ", "ST", "TL"};

    /// The language part is the text before the first '-' (a leading '-' makes the whole code the
    /// language part), the region the text after it; letter case is ignored throughout.
    static SpecialLanguageCase CheckVariant(std::string_view fullLanguageCode);
};

}  // namespace TavikCommon::PlenvoGames

template <>
struct engine::EnumNames<TavikCommon::PlenvoGames::SpecialLanguageCase> {
    static constexpr engine::EnumName values[] = {
        {"NoVariant", 0},          {"SpanishLatam", 1},        {"EuropeanSpanishOrCastilian", 2},
        {"PortugalPortuguese", 3}, {"BrazilianPortuguese", 4}, {"SimplifiedChinese", 5},
        {"TraditionalChinese", 6}, {"EnglishUS", 7},           {"EnglishGB", 8},
        {"EnglishNewZealand", 9},  {"EnglishIndian", 10},      {"EnglishAustralia", 11},
        {"FrenchFrance", 12},      {"FrenchCanadian", 13}};
};
