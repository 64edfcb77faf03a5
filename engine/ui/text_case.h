#pragma once
// Case mapping and code-point walking of UTF-8 text, as labels need them. Case mapping is the
// culture-independent simple mapping (one code point to one code point) over the scripts the game's
// languages use: Latin with its extensions, Greek, Cyrillic, Armenian and full-width Latin. Other
// code points, and bytes that are not well-formed UTF-8, pass through unchanged.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Bytes of the UTF-8 sequence starting at `at`: 1 to 4, and 1 for a byte that does not start a
/// well-formed sequence (so a walk always moves on); 0 at or past the end.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);
/// Code points, each ill-formed byte counting as one.
std::size_t CodePointCount(std::string_view text);

char32_t ToUpperCodePoint(char32_t c);
char32_t ToLowerCodePoint(char32_t c);

/// Appends the mapped text to `out` (no allocation when `out` has the room).
void AppendUpper(std::string& out, std::string_view text);
void AppendLower(std::string& out, std::string_view text);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

/// Appends the UTF-8 form of a code point; one outside Unicode or a surrogate appends U+FFFD.
void AppendCodePoint(std::string& out, char32_t c);

}  // namespace engine
