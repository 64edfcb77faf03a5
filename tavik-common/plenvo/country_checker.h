#pragma once
// CountryChecker: country sets by two-letter code, letter case ignored. Nothing in the game asks yet.

#include <string_view>

namespace TavikCommon::PlenvoGames {

class CountryChecker {
  public:
    /// One of the 27 member states of the European Union.
    static bool IsCountryInEu(std::string_view countryCode);
    /// A member state, or the United Kingdom ("gb" or "uk") or South Korea ("kr").
    static bool ShouldIgnoreCountry(std::string_view countryCode);
    static bool ShouldIgnoreCountryForAnalytics(std::string_view countryCode) {
        return ShouldIgnoreCountry(countryCode);
    }
};

}  // namespace TavikCommon::PlenvoGames
