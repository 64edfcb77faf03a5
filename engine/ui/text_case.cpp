/*
 * Walks UTF-8 text one code point at a time and writes its upper or lower case form to a string.
 * The public mapping calls on text meet in Map, which decodes, applies culture rules first, then
 * the one-to-many table, then the simple runs, and encodes again with AppendCodePoint. Both kinds
 * of table are searched by bisection and so must stay sorted. The current culture is one shared,
 * unlocked state that is cleared by an engine reset hook.
 */
#include "engine/ui/text_case.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/core/engine.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Code points first..last, every `stride`-th from first, map to themselves plus delta.
struct CaseRun {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    // Must not be 0, as MapSimple takes a remainder by it. For a run with first 0x100, stride 2
    // and delta 1, 0x102 becomes 0x103 while 0x101 stays as it is.
    std::uint8_t stride;
};

/// A mapping to two or three code points (unused places are 0).
struct SpecialCase {
    char32_t from;
    char32_t to[3];
};

#include "engine/ui/detail/case_tables.inc"

bool IsContinuation(unsigned char b) {
    return (b & 0xC0u) == 0x80u;
}

/// Decodes the well-formed sequence at `at`; false (and length 1) when it is not one.
bool Decode(std::string_view text, std::size_t at, char32_t& codePoint, std::size_t& length) {
    // Set before any test, so each failing return below already reports one byte. The caller's
    // codePoint is written only on success. The position must lie inside the text, since the next
    // line reads it unchecked.
    length = 1;
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (b0 < 0x80u) {
        codePoint = b0;
        return true;
    }
    std::size_t need = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the number of bytes to follow and its low bits start the
    // value; minimum is the smallest code point that needs this length. C3 9F gives 3, then 3 << 6
    // | 0x1F = 0xDF.
    if ((b0 & 0xE0u) == 0xC0u) {
        need = 1, cp = b0 & 0x1Fu, minimum = 0x80;
    } else if ((b0 & 0xF0u) == 0xE0u) {
        need = 2, cp = b0 & 0x0Fu, minimum = 0x800;
    } else if ((b0 & 0xF8u) == 0xF0u) {
        need = 3, cp = b0 & 0x07u, minimum = 0x10000;
    } else {
        // A continuation byte or a byte from 0xF8 up cannot start a sequence.
        return false;
    }
    // The last byte needed has index at + need, so a sequence cut off by the end of the text fails
    // here before it is read.
    if (at + need >= text.size()) return false;
    for (std::size_t i = 1; i <= need; ++i) {
        const auto b = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(b)) return false;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not well-formed.
    if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    codePoint = cp;
    length = need + 1;
    return true;
}

// Finds the first run whose last is not below c, which needs runs in ascending order without
// overlap. A code point in a gap between runs, or off the run's stride, comes back unchanged.
template <std::size_t N>
char32_t MapSimple(const CaseRun (&runs)[N], char32_t c) {
    const CaseRun* end = runs + N;
    const CaseRun* run =
        std::lower_bound(runs, end, c, [](const CaseRun& r, char32_t v) { return r.last < v; });
    if (run == end || c < run->first || (c - run->first) % run->stride != 0) return c;
    // Goes through a signed type because delta can be negative.
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
}

// Needs the table sorted by from. The result points into the table, or is null when c has no
// entry.
template <std::size_t N>
const SpecialCase* FindSpecial(const SpecialCase (&table)[N], char32_t c) {
    const SpecialCase* end = table + N;
    const SpecialCase* it =
        std::lower_bound(table, end, c, [](const SpecialCase& s, char32_t v) { return s.from < v; });
    return it != end && it->from == c ? it : nullptr;
}

/// Turkish and Azerbaijani keep the dot of i apart from I.
bool DottedI(std::string_view culture) {
    // Without a separator find_first_of gives npos and the whole tag is taken; "tr-TR" and "tr_TR"
    // both leave "tr".
    const std::string_view language = culture.substr(0, culture.find_first_of("-_"));
    const auto is = [&](std::string_view code) {
        // Setting bit 0x20 lower-cases an ASCII letter, so "TR" matches too. Sizes are compared
        // first because std::equal reads as many characters from code as language has.
        return language.size() == code.size() && std::equal(language.begin(), language.end(), code.begin(),
                                                            [](char a, char b) { return (a | 0x20) == b; });
    };
    return is("tr") || is("az");
}

// There is no separate property table: a letter counts as cased when at least one of the four
// tables has a mapping for it.
bool IsCased(char32_t c) {
    return MapSimple(kUpperRuns, c) != c || MapSimple(kLowerRuns, c) != c || FindSpecial(kSpecialUpper, c) ||
           FindSpecial(kSpecialLower, c);
}

void AppendSpecial(std::string& out, const SpecialCase& s) {
    for (char32_t c : s.to)
        if (c != 0) AppendCodePoint(out, c);
}

/// A capital sigma ends a word when a cased letter comes before it and none right after it.
bool EndsWord(std::string_view text, std::size_t at, std::size_t length, bool casedBefore) {
    if (!casedBefore) return false;
    char32_t next = 0;
    std::size_t nextLength = 1;
    const std::size_t after = at + length;
    // The end of the text and an ill-formed byte both count as no letter following. The sigma
    // closing "ΟΔΟΣ" therefore becomes ς, while one before another letter becomes σ.
    return after >= text.size() || !Decode(text, after, next, nextLength) || !IsCased(next);
}

void Map(std::string& out, std::string_view text, std::string_view culture, bool upper) {
    const bool dotted = DottedI(culture);
    bool casedBefore = false;
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t cp = 0;
        std::size_t length = 1;
        if (!Decode(text, at, cp, length)) {
            // The raw byte is kept rather than replaced, and it separates words for the sigma
            // rule.
            out.push_back(text[at]);
            at += 1;
            casedBefore = false;
            continue;
        }
        char32_t mapped = cp;
        const SpecialCase* special = nullptr;
        if (upper) {
            if (dotted && cp == U'i')
                mapped = 0x0130;
            else if ((special = FindSpecial(kSpecialUpper, cp)) == nullptr)
                mapped = MapSimple(kUpperRuns, cp);
        } else {
            if (dotted && cp == U'I')
                mapped = 0x0131;
            else if (dotted && cp == 0x0130)
                mapped = U'i';
            else if (cp == 0x03A3)
                mapped = EndsWord(text, at, length, casedBefore) ? 0x03C2 : 0x03C3;
            else if ((special = FindSpecial(kSpecialLower, cp)) == nullptr)
                mapped = MapSimple(kLowerRuns, cp);
        }
        // When a special entry was found, mapped still equals cp, so this test has to come before
        // the unchanged case.
        if (special != nullptr)
            AppendSpecial(out, *special);
        else if (mapped == cp)
            out.append(text.substr(at, length));
        else
            AppendCodePoint(out, mapped);
        // Judged on the source code point, not the mapped one; a space or a digit resets it.
        casedBefore = IsCased(cp);
        at += length;
    }
}

struct CultureState {
    std::string tag;
};

CultureState& Culture() {
    static CultureState state;
    static bool hooked = false;
    if (!hooked) {
        // Raised before registering because the hook calls Culture itself and must not register a
        // second time.
        hooked = true;
        Engine::AddResetHook([] { Culture().tag.clear(); });
    }
    return state;
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    char32_t cp = 0;
    std::size_t length = 1;
    Decode(text, at, cp, length);
    return length;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += Utf8SequenceLength(text, at)) ++count;
    return count;
}

char32_t ToUpperCodePoint(char32_t c) {
    // The one-to-many table is not consulted, as the result has room for one code point only.
    return MapSimple(kUpperRuns, c);
}

char32_t ToLowerCodePoint(char32_t c) {
    return MapSimple(kLowerRuns, c);
}

void SetTextCulture(std::string_view languageTag) {
    Culture().tag = std::string(languageTag);
}

const std::string& textCulture() {
    // This refers to the shared tag itself, so a later change of culture shows through a reference
    // kept by the caller.
    return Culture().tag;
}

// The text must not view into out: Map reads it while appending, and growth may move out's
// storage.
void AppendUpper(std::string& out, std::string_view text, std::string_view culture) {
    Map(out, text, culture, true);
}
void AppendLower(std::string& out, std::string_view text, std::string_view culture) {
    Map(out, text, culture, false);
}
void AppendUpper(std::string& out, std::string_view text) {
    Map(out, text, textCulture(), true);
}
void AppendLower(std::string& out, std::string_view text) {
    Map(out, text, textCulture(), false);
}

std::string ToUpper(std::string_view text, std::string_view culture) {
    std::string out;
    // Only a first estimate, since mapping can change the byte count: a Turkish "i" takes one byte
    // and "İ" two.
    out.reserve(text.size());
    AppendUpper(out, text, culture);
    return out;
}

std::string ToLower(std::string_view text, std::string_view culture) {
    std::string out;
    out.reserve(text.size());
    AppendLower(out, text, culture);
    return out;
}

std::string ToUpper(std::string_view text) {
    return ToUpper(text, textCulture());
}
std::string ToLower(std::string_view text) {
    return ToLower(text, textCulture());
}

void AppendCodePoint(std::string& out, char32_t c) {
    // Replacing invalid values first means the branches below write well-formed UTF-8 only.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // U+0130 gives 0xC0 | 4 and 0x80 | 0x30, the bytes C4 B0.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // U+1F600 gives F0 9F 98 80, with six bits in each byte after the first.
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace engine
