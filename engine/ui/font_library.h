#pragma once
// FontLibrary: finds font files through the system's font configuration and keeps their faces and glyph
// atlases. A font asset names families (Font::fontNames); the first installed one is used, and a font
// naming none, or none that is installed, draws with kDefaultFamily. Bold and italic take the family's
// own bold or italic face when there is one and are drawn by slanting or thickening the outlines when
// not. Atlases are kept per face, pixel size and style for the life of the engine (Engine::Reset drops
// them).
//
// A font file that cannot be found or read gives an error line once and a null atlas: the text draws
// nothing. Main thread only.

#include <string>
#include <string_view>

#include "engine/ui/text_style.h"

namespace engine {

class Font;
class GlyphAtlas;

class FontLibrary {
  public:
    static constexpr std::string_view kDefaultFamily = "DejaVu Sans";
    /// Pixel sizes are clamped to this (a size from bad data must not ask for a huge atlas).
    static constexpr int kMaxPixelSize = 512;

    /// The atlas for the font at the pixel size and style; null when no font file could be used.
    static GlyphAtlas* Get(const Font* font, int pixelSize, FontStyle style);
    /// The file the font resolves to for the style (empty when none); what the atlases read.
    static std::string ResolveFile(const Font* font, FontStyle style);

    static void Reset();
};

}  // namespace engine
