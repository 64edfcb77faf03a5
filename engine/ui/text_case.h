#pragma once
// Case mapping and code-point walking of UTF-8 text, as labels need them. Mapping is Unicode's full
// case mapping over every script (tables generated from the Unicode character database): a letter may
// map to several (the German sharp s upper-cases to "SS"), and a capital sigma lower-cases to the final
// form at the end of a word. A culture adds its own rules: Turkish and Azerbaijani map dotted and
// dotless i apart ("i" upper-cases to "İ", "I" lower-cases to "ı"). Code points without case, and bytes
// that are not well-formed UTF-8, pass through unchanged.
//
// The culture is named by its language tag ("tr-TR", "en"); the empty tag is the invariant culture.
// Calls without one follow the text culture (invariant until set; Engine::Reset restores it).

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Bytes of the UTF-8 sequence starting at `at`: 1 to 4, and 1 for a byte that does not start a
/// well-formed sequence (so a walk always moves on); 0 at or past the end.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
/// Code points, each ill-formed byte counting as one.
std::size_t CodePointCount(std::string_view text);

/// The one-to-one (simple) mappings, without culture: a letter whose full mapping takes several code
/// points keeps itself here.
char32_t ToUpperCodePoint(char32_t c);
char32_t ToLowerCodePoint(char32_t c);

/// The culture whose rules the calls without one follow.
void SetTextCulture(std::string_view languageTag);
const std::string& textCulture();

/// Appends the mapped text to `out` (no allocation when `out` has the room).
void AppendUpper(std::string& out, std::string_view text);
void AppendLower(std::string& out, std::string_view text);
void AppendUpper(std::string& out, std::string_view text, std::string_view culture);
void AppendLower(std::string& out, std::string_view text, std::string_view culture);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text, std::string_view culture);
std::string ToLower(std::string_view text, std::string_view culture);

/// Appends the UTF-8 form of a code point; one outside Unicode or a surrogate appends U+FFFD.
void AppendCodePoint(std::string& out, char32_t c);

}  // namespace engine
