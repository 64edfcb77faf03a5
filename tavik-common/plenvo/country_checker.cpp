/*
 * Answers country questions by lowering the given code and comparing it with fixed lower-case
 * codes; an empty or unknown code belongs to no set.
 */
#include "tavik-common/plenvo/country_checker.h"

#include <algorithm>
#include <array>
#include <string>

namespace TavikCommon::PlenvoGames {

namespace {

// Entries must be lower case, since the lookup compares them with a lowered code.
constexpr std::array<std::string_view, 27> kEuCountries{"at", "be", "bg", "cy", "cz", "de", "dk", "ee", "es",
                                                        "fi", "fr", "gr", "hr", "hu", "ie", "it", "lt", "lu",
                                                        "lv", "mt", "nl", "pl", "pt", "ro", "se", "si", "sk"};

std::string Lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

}  // namespace

bool CountryChecker::IsCountryInEu(std::string_view countryCode) {
    const std::string code = Lower(countryCode);
    return std::find(kEuCountries.begin(), kEuCountries.end(), code) != kEuCountries.end();
}

bool CountryChecker::ShouldIgnoreCountry(std::string_view countryCode) {
    const std::string code = Lower(countryCode);
    // Both codes for the United Kingdom are accepted, so "GB" and "UK" give the same answer.
    return code == "gb" || code == "uk" || code == "kr" || IsCountryInEu(code);
}

}  // namespace TavikCommon::PlenvoGames
