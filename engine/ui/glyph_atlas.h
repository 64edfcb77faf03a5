#pragma once
// GlyphAtlas: one font face at one pixel size and style, with its glyphs rasterised on first use into a
// coverage texture (one byte a texel, rows bottom first) and kept there, so drawing the same text again
// allocates nothing. The atlas is 512 texels wide and doubles its height as it fills, up to 4096; the
// texels already placed keep their coordinates. Made and owned by FontLibrary.

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_SizeRec_;

namespace engine {

struct Glyph {
    /// Pixels the pen moves after the glyph.
    float advance = 0.0f;
    /// Bitmap placement from the pen on the baseline: left edge and top edge (y up).
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    /// Bottom-left texel in the atlas.
    int atlasX = 0;
    int atlasY = 0;
    unsigned index = 0;  ///< the face's glyph index
};

class GlyphAtlas {
  public:
    static constexpr int kWidth = 512;
    static constexpr int kFirstHeight = 256;
    static constexpr int kMaxHeight = 4096;

    /// face stays owned by the library; syntheticBold/Italic are applied to outlines the face lacks.
    GlyphAtlas(FT_FaceRec_* face, int pixelSize, bool syntheticBold, bool syntheticItalic,
               std::string description);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    int pixelSize() const { return _pixelSize; }
    /// Pixels above the baseline of the tallest glyphs.
    float ascender() const { return _ascender; }
    /// Pixels below the baseline (negative).
    float descender() const { return _descender; }
    /// Baseline to baseline.
    float lineHeight() const { return _lineHeight; }

    /// The glyph of a code point, rasterised now when first asked for. A code point the face lacks gives
    /// the face's missing-glyph shape.
    const Glyph& GetGlyph(char32_t codePoint);
    /// Extra pen movement between two glyphs from the face's kerning table (usually negative).
    float Kerning(const Glyph& left, const Glyph& right);

    int width() const { return kWidth; }
    int height() const { return _height; }
    std::span<const std::uint8_t> texels() const { return _texels; }

  private:
    void Activate();
    bool Place(int w, int h, int& x, int& y);

    FT_FaceRec_* _face;
    FT_SizeRec_* _size = nullptr;
    int _pixelSize;
    bool _bold;
    bool _italic;
    std::string _description;
    float _ascender = 0.0f;
    float _descender = 0.0f;
    float _lineHeight = 0.0f;
    bool _hasKerning = false;
    std::unordered_map<char32_t, Glyph> _glyphs;
    std::unordered_map<std::uint64_t, float> _kerning;
    std::vector<std::uint8_t> _texels;
    int _height = kFirstHeight;
    // Shelf packing: glyphs fill rows left to right.
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    bool _fullReported = false;
};

}  // namespace engine
