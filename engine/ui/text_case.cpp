#include "engine/ui/text_case.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) {
    return (b & 0xC0u) == 0x80u;
}

/// Decodes the well-formed sequence at `at`; false (and length 1) when it is not one.
bool Decode(std::string_view text, std::size_t at, char32_t& codePoint, std::size_t& length) {
    length = 1;
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (b0 < 0x80u) {
        codePoint = b0;
        return true;
    }
    std::size_t need = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0u) == 0xC0u) {
        need = 1, cp = b0 & 0x1Fu, minimum = 0x80;
    } else if ((b0 & 0xF0u) == 0xE0u) {
        need = 2, cp = b0 & 0x0Fu, minimum = 0x800;
    } else if ((b0 & 0xF8u) == 0xF0u) {
        need = 3, cp = b0 & 0x07u, minimum = 0x10000;
    } else {
        return false;
    }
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

/// A run of alternating case pairs: the upper form at even offsets from `first`, the lower form
/// right after it; every run starts with an upper form and ends with a lower one.
struct PairRun {
    char32_t first;
    char32_t last;
};

constexpr PairRun kPairRuns[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177}, {0x0179, 0x017E},
    {0x01CD, 0x01DC}, {0x01DE, 0x01EF}, {0x01F8, 0x021F}, {0x0222, 0x0233}, {0x0460, 0x0481},
    {0x048A, 0x04BF}, {0x04C1, 0x04CE}, {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

bool IsUpperOfPair(char32_t c, const PairRun& run) {
    return (c - run.first) % 2 == 0;
}

/// A block of lower-case letters that sits at a fixed distance above its upper-case block.
struct OffsetRun {
    char32_t upperFirst;
    char32_t upperLast;
    char32_t offset;  ///< lower = upper + offset
};

constexpr OffsetRun kOffsetRuns[] = {
    {U'A', U'Z', 32},     {0x00C0, 0x00D6, 32}, {0x00D8, 0x00DE, 32}, {0x0388, 0x038A, 37},
    {0x038E, 0x038F, 63}, {0x0391, 0x03A1, 32}, {0x03A3, 0x03AB, 32}, {0x0400, 0x040F, 80},
    {0x0410, 0x042F, 32}, {0x0531, 0x0556, 48}, {0xFF21, 0xFF3A, 32},
};

/// Single letters outside the runs: (upper, lower).
struct SinglePair {
    char32_t upper;
    char32_t lower;
};

constexpr SinglePair kUpperOfLower[] = {
    {0x039C, 0x00B5}, {0x0178, 0x00FF}, {U'I', 0x0131},   {U'S', 0x017F},
    {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x03A3, 0x03C2}, {0x04C0, 0x04CF},
};
constexpr SinglePair kLowerOfUpper[] = {
    {0x0178, 0x00FF}, {0x0130, U'i'}, {0x0386, 0x03AC}, {0x038C, 0x03CC}, {0x04C0, 0x04CF},
};

template <class Map>
void AppendMapped(std::string& out, std::string_view text, Map map) {
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t cp = 0;
        std::size_t length = 1;
        if (Decode(text, at, cp, length)) {
            const char32_t mapped = map(cp);
            if (mapped == cp) {
                out.append(text.substr(at, length));
            } else {
                AppendCodePoint(out, mapped);
            }
        } else {
            out.push_back(text[at]);
        }
        at += length;
    }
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
    for (const OffsetRun& run : kOffsetRuns)
        if (c >= run.upperFirst + run.offset && c <= run.upperLast + run.offset) return c - run.offset;
    for (const PairRun& run : kPairRuns)
        if (c >= run.first && c <= run.last && !IsUpperOfPair(c, run)) return c - 1;
    for (const SinglePair& pair : kUpperOfLower)
        if (pair.lower == c) return pair.upper;
    return c;
}

char32_t ToLowerCodePoint(char32_t c) {
    for (const OffsetRun& run : kOffsetRuns)
        if (c >= run.upperFirst && c <= run.upperLast) return c + run.offset;
    for (const PairRun& run : kPairRuns)
        if (c >= run.first && c < run.last && IsUpperOfPair(c, run)) return c + 1;
    for (const SinglePair& pair : kLowerOfUpper)
        if (pair.upper == c) return pair.lower;
    return c;
}

void AppendUpper(std::string& out, std::string_view text) {
    AppendMapped(out, text, ToUpperCodePoint);
}
void AppendLower(std::string& out, std::string_view text) {
    AppendMapped(out, text, ToLowerCodePoint);
}

std::string ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendUpper(out, text);
    return out;
}

std::string ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendLower(out, text);
    return out;
}

void AppendCodePoint(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace engine
