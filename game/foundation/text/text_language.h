#pragma once
// TextLanguage: the game's languages, stored by number in preferences ("FORCE_LANGUAGE",
// "PLENVO_LANGUAGE") and named in text-table asset names.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/reflect/enum_names.h"

enum class TextLanguage : std::int32_t {
    English = 0,
    French = 1,
    Italian = 2,
    German = 3,
    Spanish = 4,
    ChineseSimplified = 5,
    ChineseTraditional = 6,
    Japanese = 7,
    Korean = 8,
    Russian = 9,
    BrazilianPortuguese = 10,
    Swedish = 11,
    Turkish = 12,
    Hindi = 13,
    Malay = 14,
    Dutch = 15,
    Thai = 16,
    IberianPortuguese = 17,
    ChineseStarTXB = 18,  ///< the China edition's narrator variant of Chinese text
    ChineseStarGDL = 19,  ///< the China edition's narrator variant of Chinese text
    Polish = 20,
    SpanishLatam = 21,
};

inline constexpr std::int32_t kTextLanguageCount = 22;

template <>
struct engine::EnumNames<TextLanguage> {
    static constexpr engine::EnumName values[] = {
        {"English", 0},
        {"French", 1},
        {"Italian", 2},
        {"German", 3},
        {"Spanish", 4},
        {"ChineseSimplified", 5},
        {"ChineseTraditional", 6},
        {"Japanese", 7},
        {"Korean", 8},
        {"Russian", 9},
        {"BrazilianPortuguese", 10},
        {"Swedish", 11},
        {"Turkish", 12},
        {"Hindi", 13},
        {"Malay", 14},
        {"Dutch", 15},
        {"Thai", 16},
        {"IberianPortuguese", 17},
        {"ChineseStarTXB", 18},
        {"ChineseStarGDL", 19},
        {"Polish", 20},
        {"SpanishLatam", 21},
    };
};
static_assert(std::size(engine::EnumNames<TextLanguage>::values) == kTextLanguageCount);

/// The enumerator's name ("ChineseSimplified"); empty for a number outside the enumeration.
std::string_view ToString(TextLanguage language);
/// The language of a stored number; none outside 0 to 21.
std::optional<TextLanguage> TextLanguageFromNumber(std::int32_t number);
