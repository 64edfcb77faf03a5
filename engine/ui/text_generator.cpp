/*
 * Turns UTF-8 text into positioned glyph quads, or into the size the text would take. Each public
 * call picks an atlas for the scaled font size, then lets Break split the text into lines;
 * Populate goes on to drop lines that do not fit, align the rest and emit quads. Break works in
 * atlas pixels, and results are divided by the scale on the way out. Measuring and drawing share
 * the same placed glyphs and lines, so each Break replaces those of the call before.
 */
#include "engine/ui/text_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/font_library.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/vertex_helper.h"

namespace engine {
namespace {

/// Decodes one code point; ill-formed bytes come back as U+FFFD, one byte at a time.
char32_t Next(std::string_view text, std::size_t& at) {
    // The caller must ensure that at is inside the text. Each path below moves it forward by at
    // least one byte, which is what ends the loop in Break.
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (b0 < 0x80) {
        ++at;
        return b0;
    }
    int need = 0;
    char32_t cp = 0, minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        need = 1, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        need = 2, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        need = 3, cp = b0 & 0x07, minimum = 0x10000;
    } else {
        ++at;
        return 0xFFFD;
    }
    if (at + static_cast<std::size_t>(need) >= text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i <= need; ++i) {
        const auto b = static_cast<unsigned char>(text[at + i]);
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte only, so the byte that broke the sequence is decoded afresh: C3
            // 41 gives U+FFFD and then "A".
            ++at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++at;
        return 0xFFFD;
    }
    at += static_cast<std::size_t>(need) + 1;
    return cp;
}

// These are the places where a line may break. A no-break space is not among them and so holds its
// neighbours together.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace

GlyphAtlas* TextGenerator::Atlas(const TextGenerationSettings& settings) const {
    const float pixels = static_cast<float>(settings.fontSize) * settings.scale;
    // The negated test also refuses NaN. From 0.5 up, lround gives at least 1, so the library is
    // not asked for a size of zero.
    if (!(pixels >= 0.5f) || settings.fontSize <= 0) return nullptr;
    return FontLibrary::Get(settings.font, static_cast<int>(std::lround(pixels)), settings.fontStyle);
}

void TextGenerator::Break(std::string_view text, GlyphAtlas& atlas, float maxWidth) {
    _placed.clear();
    _lines.clear();
    Line line{0, 0, 0.0f};
    float pen = 0.0f;
    const Glyph* previous = nullptr;
    int lastSpace = -1;  // index in _placed of the last space on this line
    const auto widthOf = [&](int first, int end) {
        // The line's ink width: up to the end of its last glyph that is not a space.
        float w = 0.0f;
        for (int i = end - 1; i >= first; --i) {
            const Placed& p = _placed[static_cast<std::size_t>(i)];
            // A null glyph marks a space. Skipping those at the end keeps trailing spaces from
            // pushing centred or right-aligned text aside.
            if (p.glyph == nullptr) continue;
            w = p.x + p.glyph->advance;
            break;
        }
        return w;
    };
    // The end is exclusive, and nextFirst may lie beyond it, which leaves the entry between them
    // in neither line.
    const auto endLine = [&](int end, int nextFirst) {
        line.end = end;
        line.width = widthOf(line.first, end);
        _lines.push_back(line);
        line = Line{nextFirst, nextFirst, 0.0f};
    };

    std::size_t at = 0;
    while (at < text.size()) {
        const char32_t c = Next(text, at);
        // Dropped so that a CR LF pair makes one line break.
        if (c == U'\r') continue;
        if (c == U'\n') {
            // Runs for an empty line as well, so blank lines keep their height.
            endLine(static_cast<int>(_placed.size()), static_cast<int>(_placed.size()));
            pen = 0.0f;
            previous = nullptr;
            lastSpace = -1;
            continue;
        }
        const bool space = IsSpace(c);
        // Tabs and the ideographic space take the width of an ordinary space. Pointers to these
        // glyphs stay in _placed until the quads are built, so the atlas must keep them valid
        // while further glyphs are requested.
        const Glyph& glyph = atlas.GetGlyph(space && c != U' ' ? U' ' : c);
        if (previous != nullptr) pen += atlas.Kerning(*previous, glyph);
        // The first glyph of a line is accepted even if it is wider than the limit; otherwise a
        // narrow rectangle would yield an empty line before it. Spaces never cause a break and may
        // hang past the edge.
        const bool lineHasInk = static_cast<int>(_placed.size()) > line.first;
        if (!space && lineHasInk && pen + glyph.advance > maxWidth) {
            if (lastSpace >= line.first) {
                // Break after the last space: the word after it moves to the next line.
                const int first = lastSpace + 1;
                endLine(lastSpace, first);
                // Moves the carried word back to x = 0. With advances of 10, no kerning and a
                // limit of 55, "aaa bb" overflows at the second b, where the pen is 50; the first
                // b moves from 40 to 0 and the pen to 10. If nothing has been placed after the
                // space, the pen itself is the shift.
                const float shift = first < static_cast<int>(_placed.size())
                                        ? _placed[static_cast<std::size_t>(first)].x
                                        : pen;
                for (std::size_t i = static_cast<std::size_t>(first); i < _placed.size(); ++i)
                    _placed[i].x -= shift;
                pen -= shift;
            } else {
                // With no space on the line, the word is split before the glyph that does not fit.
                endLine(static_cast<int>(_placed.size()), static_cast<int>(_placed.size()));
                pen = 0.0f;
            }
            lastSpace = -1;
            if (static_cast<int>(_placed.size()) == line.first) previous = nullptr;
        }
        if (space) {
            lastSpace = static_cast<int>(_placed.size());
            _placed.push_back(Placed{nullptr, pen});
        } else {
            _placed.push_back(Placed{&glyph, pen});
        }
        pen += glyph.advance;
        previous = &glyph;
    }
    // Closes the last line, so text without a newline gives one line and text ending in a newline
    // gives an extra empty one.
    endLine(static_cast<int>(_placed.size()), static_cast<int>(_placed.size()));
}

GlyphAtlas* TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings,
                                    const Rect& rect, VertexHelper& vh) {
    // Cleared before the atlas test, so a call that fails leaves no lines of the previous text
    // behind.
    _placed.clear();
    _lines.clear();
    GlyphAtlas* atlas = Atlas(settings);
    if (atlas == nullptr) return nullptr;
    const float scale = settings.scale;
    const float widthPx = rect.width * scale;
    // An infinite limit leaves newlines as the only breaks.
    Break(text, *atlas, settings.wrap ? widthPx : std::numeric_limits<float>::infinity());

    const float lineHeight = atlas->lineHeight() * settings.lineSpacing;
    // The height of a single line; n lines take (n - 1) * lineHeight + blockTail. With a line
    // height of 20, a tail of 18 and a rectangle of 40, two lines need 38 and fit, while a third
    // would need 58.
    const float blockTail = atlas->ascender() - atlas->descender();
    const float heightPx = rect.height * scale;
    std::size_t kept = _lines.size();
    if (settings.truncateVertically) {
        // Lines that fit whole (one pixel of slack for rounding).
        kept = 0;
        while (kept < _lines.size() && static_cast<float>(kept) * lineHeight + blockTail <= heightPx + 1.0f)
            ++kept;
    }
    _lines.resize(kept);
    // The atlas is still returned although no quad is added.
    if (kept == 0) return atlas;
    const float blockHeight = static_cast<float>(kept - 1) * lineHeight + blockTail;

    // The arithmetic relies on anchors being numbered row by row, three to a row: 5 gives 5 % 3 =
    // 2, right, and 5 / 3 = 1, middle.
    const int anchor = static_cast<int>(settings.alignment);
    const float horizontal = static_cast<float>(anchor % 3) * 0.5f;
    const float vertical = static_cast<float>(anchor / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
    const float left = rect.xMin() * scale, top = rect.yMax() * scale;
    // Y grows upwards. A block taller than the rectangle makes the difference negative, so middle
    // alignment spills equally above and below: 60 in 40 starts 10 above the top.
    const float blockTop = top - (heightPx - blockHeight) * vertical;

    // Taken after Break has requested the glyphs, so the texture coordinates match the atlas size
    // as it then stands.
    const float texelW = 1.0f / static_cast<float>(atlas->width());
    const float texelH = 1.0f / static_cast<float>(atlas->height());
    const Color32 c = settings.color;
    const auto snapX = [&](float px) {
        // Rounds the position on screen, then returns to label pixels: with an origin of 10.3, 5.4
        // lands on 15.7, rounds to 16 and becomes 5.7.
        return settings.snap ? std::round(settings.screenOrigin.x + px) - settings.screenOrigin.x : px;
    };
    const auto snapY = [&](float px) {
        return settings.snap ? std::round(settings.screenOrigin.y + px) - settings.screenOrigin.y : px;
    };
    for (std::size_t l = 0; l < kept; ++l) {
        const Line& line = _lines[l];
        const float baseline = snapY(blockTop - atlas->ascender() - static_cast<float>(l) * lineHeight);
        const float start = snapX(left + (widthPx - line.width) * horizontal);
        for (int i = line.first; i < line.end; ++i) {
            const Placed& p = _placed[static_cast<std::size_t>(i)];
            const Glyph* g = p.glyph;
            if (g == nullptr || g->width == 0 || g->height == 0) continue;
            // Offsets within the line are rounded too, so glyphs keep whole-pixel distances from
            // the line's start even without snapping.
            const float x0 = (start + std::round(p.x) + static_cast<float>(g->left)) / scale;
            const float y0 = (baseline + static_cast<float>(g->top - g->height)) / scale;
            const float x1 = x0 + static_cast<float>(g->width) / scale;
            const float y1 = y0 + static_cast<float>(g->height) / scale;
            const float u0 = static_cast<float>(g->atlasX) * texelW,
                        v0 = static_cast<float>(g->atlasY) * texelH;
            const float u1 = static_cast<float>(g->atlasX + g->width) * texelW;
            const float v1 = static_cast<float>(g->atlasY + g->height) * texelH;
            const UIVertex quad[4] = {{{x0, y0, 0.0f}, c, {u0, v0}},
                                      {{x0, y1, 0.0f}, c, {u0, v1}},
                                      {{x1, y1, 0.0f}, c, {u1, v1}},
                                      {{x1, y0, 0.0f}, c, {u1, v0}}};
            vh.AddUIVertexQuad(quad);
        }
    }
    return atlas;
}

float TextGenerator::PreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    GlyphAtlas* atlas = Atlas(settings);
    if (atlas == nullptr) return 0.0f;
    // Only explicit newlines split the text here, and the widest resulting line counts.
    Break(text, *atlas, std::numeric_limits<float>::infinity());
    float widest = 0.0f;
    for (const Line& line : _lines) widest = std::max(widest, line.width);
    return widest / settings.scale;
}

float TextGenerator::PreferredHeight(std::string_view text, const TextGenerationSettings& settings,
                                     float width) {
    GlyphAtlas* atlas = Atlas(settings);
    if (atlas == nullptr) return 0.0f;
    // Uses the same limit as Populate, so at an equal scale and width the measured line count
    // matches the drawn one before truncation.
    Break(text, *atlas, settings.wrap ? width * settings.scale : std::numeric_limits<float>::infinity());
    if (_lines.empty()) return 0.0f;
    const float lineHeight = atlas->lineHeight() * settings.lineSpacing;
    return (static_cast<float>(_lines.size() - 1) * lineHeight + atlas->ascender() - atlas->descender()) /
           settings.scale;
}

}  // namespace engine
