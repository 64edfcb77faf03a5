#pragma once
// StringUtils: text helpers of the authoring tool's labels.

#include <string>
#include <string_view>

namespace GameLogic {

class StringUtils {
  public:
    /// U+00A0 and U+202F, in UTF-8.
    static constexpr std::string_view NBSP = "\xC2\xA0";
    static constexpr std::string_view NARROW_NBSP = "\xE2\x80\xAF";

    /// A field name as a label: "_" to blanks, the first letter upper case, a blank before each upper-
    /// case letter that follows a lower-case one, the ends trimmed ("moveSpeed_max" is "Move Speed
    /// max"). Empty text comes back as it is.
    static std::string SplitCamelCase(std::string_view text);
};

}  // namespace GameLogic
