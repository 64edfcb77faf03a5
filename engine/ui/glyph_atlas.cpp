/*
 * Glyphs are rendered by FreeType when first requested, packed into shelves of a growing coverage
 * buffer and remembered by code point. Several atlases may share one face, so each owns a size
 * object and makes it the active one before any FreeType call that depends on size. Failures are
 * remembered as blank glyphs, so a character is attempted once. The face must outlive the atlas.
 */
#include "engine/ui/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kPadding = 1;  // texels between glyphs, so bilinear samples never bleed
/// The slant of a synthetic italic: x += 0.2 * y.
constexpr FT_Fixed kItalicShear = 0x3333;

// FreeType's 26.6 format counts 64ths of a pixel: 96 becomes 1.5.
float FromFixed26(FT_Pos v) {
    return static_cast<float>(v) / 64.0f;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FT_FaceRec_* face, int pixelSize, bool syntheticBold, bool syntheticItalic,
                       std::string description)
    : _face(face),
      _pixelSize(pixelSize),
      _bold(syntheticBold),
      _italic(syntheticItalic),
      _description(std::move(description)) {
    _texels.assign(static_cast<std::size_t>(kWidth) * _height, 0);
    if (FT_New_Size(_face, &_size) != 0) {
        Log::Error("Font '" + _description + "': FreeType made no size object; text draws nothing");
        _size = nullptr;
        return;
    }
    // FT_Set_Pixel_Sizes changes the face's active size, so without this it would resize another
    // atlas's glyphs.
    Activate();
    if (FT_Set_Pixel_Sizes(_face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        Log::Error("Font '" + _description + "': cannot be drawn at " + std::to_string(pixelSize) +
                   " pixels");
    const FT_Size_Metrics& m = _size->metrics;
    _ascender = FromFixed26(m.ascender);
    _descender = FromFixed26(m.descender);
    _lineHeight = FromFixed26(m.height);
    // The descender is negative, so the difference is the full height: 12 and -4 give 16.
    if (_lineHeight <= 0.0f) _lineHeight = _ascender - _descender;
    _hasKerning = FT_HAS_KERNING(_face);
}

GlyphAtlas::~GlyphAtlas() {
    if (_size != nullptr) FT_Done_Size(_size);
}

void GlyphAtlas::Activate() {
    if (_size != nullptr && _face->size != _size) FT_Activate_Size(_size);
}

// Finds room for a bitmap and its padding. On false, `x` and `y` are left unset and the glyph must
// not be copied.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + kPadding > kWidth) return false;
    // With the shelf at 500, a glyph 20 wide would end at 521, past 512, so it opens a new shelf
    // above the tallest glyph of the current one.
    if (_shelfX + w + kPadding > kWidth) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    while (_shelfY + h + kPadding > _height) {
        if (_height >= kMaxHeight) return false;
        _height *= 2;
        _texels.resize(static_cast<std::size_t>(kWidth) * _height,
                       0);  // rows bottom first: old texels stay put
    }
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + kPadding;
    _shelfHeight = std::max(_shelfHeight, h + kPadding);
    return true;
}

const Glyph& GlyphAtlas::GetGlyph(char32_t codePoint) {
    if (auto it = _glyphs.find(codePoint); it != _glyphs.end()) return it->second;
    // The entry is made before rendering, so each early return below leaves a cached blank.
    // References to it stay valid as the map grows, because unordered_map does not move its
    // elements.
    Glyph& glyph = _glyphs[codePoint];
    if (_size == nullptr) return glyph;
    Activate();
    glyph.index = FT_Get_Char_Index(_face, codePoint);
    // Shearing and thickening work on outlines only, so embedded bitmaps are turned off for
    // synthetic styles.
    const FT_Int32 flags = (_bold || _italic) ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT;
    if (FT_Load_Glyph(_face, glyph.index, flags) != 0) return glyph;
    FT_GlyphSlot slot = _face->glyph;
    FT_Pos extra = 0;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (_italic) {
            // The matrix is in 16.16 fixed point, where 0x10000 is 1. A point 10 above the
            // baseline moves about 2 to the right, and the baseline stays put.
            FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
        // The product is the em in 26.6 units: at 48 pixels it is 3072, giving 128, or 2 pixels of
        // extra width.
        if (_bold) {
            // The strength FreeType's own emboldening uses: a 24th of the em.
            extra = FT_MulFix(_face->units_per_EM, _size->metrics.y_scale) / 24;
            FT_Outline_EmboldenXY(&slot->outline, extra, extra);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    // The advance grows by the same amount as the thickened outline, so bold letters do not crowd
    // each other.
    glyph.advance = FromFixed26(slot->advance.x + extra);
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // A space ends here with its advance set and zero width, so the pen moves though nothing is
    // drawn.
    if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
    int x = 0, y = 0;
    if (!Place(w, h, x, y)) {
        if (!_fullReported)
            Log::Error("Font '" + _description + "' at " + std::to_string(_pixelSize) +
                       " pixels: the glyph atlas is full; further new characters draw as blanks");
        _fullReported = true;
        return glyph;
    }
    glyph.width = w;
    glyph.height = h;
    glyph.atlasX = x;
    glyph.atlasY = y;
    for (int row = 0; row < h; ++row) {
        const unsigned char* from = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        // Rows are flipped while copying: for a bitmap 10 rows high placed at y 0, its top row
        // lands in atlas row 9.
        std::uint8_t* to = _texels.data() + static_cast<std::size_t>(y + h - 1 - row) * kWidth + x;
        std::memcpy(to, from, static_cast<std::size_t>(w));
    }
    return glyph;
}

float GlyphAtlas::Kerning(const Glyph& left, const Glyph& right) {
    if (!_hasKerning || left.index == 0 || right.index == 0 || _size == nullptr) return 0.0f;
    // The left index fills the high 32 bits, so the pairs AV and VA have separate entries. Zero
    // results are cached too.
    const std::uint64_t key = (static_cast<std::uint64_t>(left.index) << 32) | right.index;
    if (auto it = _kerning.find(key); it != _kerning.end()) return it->second;
    Activate();
    FT_Vector delta{0, 0};
    FT_Get_Kerning(_face, left.index, right.index, FT_KERNING_DEFAULT, &delta);
    const float value = FromFixed26(delta.x);
    _kerning.emplace(key, value);
    return value;
}

}  // namespace engine
