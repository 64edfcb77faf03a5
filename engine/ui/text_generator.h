#pragma once
// TextGenerator: lays a UTF-8 string out in a rectangle with a font's real glyph metrics and kerning,
// and fills glyph quads (uv into the glyph atlas) into a mesh.
//
// The font is rasterised at fontSize x scale pixels (scale: screen pixels per local unit), so labels stay
// sharp on a scaled canvas. Lines break at "\n" and, when wrapping, before the word that would cross the
// right edge (a word wider than the line breaks between characters). With vertical truncation only the
// lines that fit in the rectangle are kept. When the graphic sits unrotated on screen, glyph origins are
// snapped to whole pixels, so glyph bitmaps land texel for pixel.

#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/text_style.h"

namespace engine {

class Font;
class GlyphAtlas;
class VertexHelper;
struct Glyph;

struct TextGenerationSettings {
    const Font* font = nullptr;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;
    bool truncateVertically = true;
    Color32 color{255, 255, 255, 255};
    /// Screen pixels per local unit.
    float scale = 1.0f;
    /// When set, the screen position of local (0, 0): glyph origins are snapped to whole pixels.
    bool snap = false;
    Vector2 screenOrigin;
};

class TextGenerator {
  public:
    /// Lays the text out in `rect` (local units) and adds its glyph quads to vh. Returns the atlas the
    /// quads sample, or null when the font cannot be drawn (then nothing is added).
    GlyphAtlas* Populate(std::string_view text, const TextGenerationSettings& settings, const Rect& rect,
                         VertexHelper& vh);
    /// The widest line when nothing wraps, in local units.
    float PreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    /// The height of the lines at that width (wrapping as the settings say), in local units.
    float PreferredHeight(std::string_view text, const TextGenerationSettings& settings, float width);
    /// Lines of the last layout (drawn lines, after truncation, for Populate).
    int lineCount() const { return static_cast<int>(_lines.size()); }

  private:
    struct Placed {
        const Glyph* glyph;
        float x;  ///< pen position within the line, pixels
    };
    struct Line {
        int first;  ///< index into _placed
        int end;
        float width;  ///< pixels, trailing spaces left out
    };
    GlyphAtlas* Atlas(const TextGenerationSettings& settings) const;
    /// Breaks the text into _lines over _placed; width in pixels (infinite: no wrap).
    void Break(std::string_view text, GlyphAtlas& atlas, float maxWidth);

    std::vector<Placed> _placed;
    std::vector<Line> _lines;
};

}  // namespace engine
