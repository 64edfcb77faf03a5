/*
 * Draws tinted, optionally textured, alpha-blended rectangles and triangles into a FrameBuffer's
 * colour pixels on the CPU. DrawRect clips to the covered pixel centres, works out one Tap per
 * column, and hands each row to a routine chosen by texture format, or fills the area when there
 * is no texture. DrawTriangles tests pixel centres against integer edge functions and filters the
 * texture pixel by pixel through Sample. DrawRect keeps its scratch tables in function statics
 * shared by its calls, so two calls must not run at the same time.
 */
#include "engine/render/quad_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/frame_buffer.h"

namespace engine {
namespace {

constexpr int kFixedShift = 16;  // texel coordinates in 16.16
constexpr std::int64_t kFixedOne = std::int64_t{1} << kFixedShift;
constexpr int kSubPixelBits = 8;  // triangle vertices snap to 1/256 pixel
constexpr float kSubPixel = 1 << kSubPixelBits;

// Adding 127, about half the divisor, makes the integer division round to nearest. For v = 25600,
// (25600 + 127) / 255 gives 100. Products of two bytes reach 65025 at most, which gives 255, so
// the cast loses nothing.
inline std::uint8_t Div255(unsigned v) {
    return static_cast<std::uint8_t>((v + 127u) / 255u);
}

// White is neutral here, because Div255(255 * x) is exactly x. TexturedRow relies on this to skip
// the call for a white tint.
inline Color32 Modulate(Color32 a, Color32 b) {
    return {Div255(a.r * b.r), Div255(a.g * b.g), Div255(a.b * b.b), Div255(a.a * b.a)};
}

/// Source over destination by the source's alpha, every channel alike (alpha too).
inline void Blend(Color32& dst, Color32 src) {
    // Both shortcuts give what the formula below would give, only sooner. In between, a red of 200
    // with alpha 128 over a red of 100 is 200 * 128 + 100 * 127 = 38300, which Div255 turns into
    // 150.
    if (src.a == 255) {
        dst = src;
        return;
    }
    if (src.a == 0) return;
    const unsigned a = src.a, keep = 255u - a;
    dst = Color32(Div255(src.r * a + dst.r * keep), Div255(src.g * a + dst.g * keep),
                  Div255(src.b * a + dst.b * keep), Div255(src.a * a + dst.a * keep));
}

/// Bilinear blend of four texel bytes with 8-bit weights: across first, then down, each rounded.
inline unsigned Mix(unsigned p, unsigned q, unsigned r, unsigned s, unsigned fx, unsigned fy) {
    // The weights add up to 256, so equal texels come through unchanged. For p = 100, q = 200 and
    // fx = 64 the sum is 100 * 192 + 200 * 64 + 128 = 32128, and the shift gives 125.
    const unsigned top = (p * (256 - fx) + q * fx + 128) >> 8;
    const unsigned bottom = (r * (256 - fx) + s * fx + 128) >> 8;
    return (top * (256 - fy) + bottom * fy + 128) >> 8;
}

inline Color32 Mix(Color32 a, Color32 b, Color32 c, Color32 d, unsigned fx, unsigned fy) {
    // Nearest sampling produces zero weights for both axes and so ends here with the first texel
    // untouched.
    if ((fx | fy) == 0) return a;
    const auto m = [&](std::uint8_t Color32::*ch) {
        return static_cast<std::uint8_t>(Mix(a.*ch, b.*ch, c.*ch, d.*ch, fx, fy));
    };
    return {m(&Color32::r), m(&Color32::g), m(&Color32::b), m(&Color32::a)};
}

/// The drawable pixel rectangle: the clip inside the target, as [x0, x1) x [y0, y1).
struct Bounds {
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// A clip that misses the target comes out with x0 >= x1 or y0 >= y1, so callers test empty()
// before touching pixels. A clip at x = -10 of width 30 becomes [0, 20) on a target at least 20
// wide.
Bounds ClipBounds(const FrameBuffer& target, const PixelRect& clip) {
    return {std::max(clip.x, 0), std::max(clip.y, 0), std::min(clip.x + clip.width, target.width()),
            std::min(clip.y + clip.height, target.height())};
}

/// First pixel whose centre is at or past the edge.
inline int FirstCovered(float edge) {
    // The centre of pixel i lies at i + 0.5, so an edge at 2.5 gives 2 and an edge at 2.6 gives 3.
    // DrawRect uses this for both the start and the exclusive end, so rectangles sharing an edge
    // neither overlap nor leave a gap.
    const float v = std::ceil(edge - 0.5f);
    // The limits keep the conversion within the range of int for huge coordinates.
    return v < -1e9f ? -1000000000 : (v > 1e9f ? 1000000000 : static_cast<int>(v));
}

/// The two texels a sample reads along one axis and the weight (0..255) of the second.
struct Tap {
    int first = 0;
    int second = 0;
    unsigned weight = 0;
};

/// One axis of a texture: where a 16.16 coordinate samples, wrapped or clamped.
struct Axis {
    int size;
    bool repeat;
    bool bilinear;

    // The size must be positive. With size 4, repeating maps -1 to 3 and 5 to 1, while clamping
    // maps them to 0 and 3. The remainder of a negative index is negative in C++, hence the added
    // size.
    int Wrap(int i) const {
        if (i >= 0 && i < size) return i;
        if (repeat) {
            i %= size;
            return i < 0 ? i + size : i;
        }
        return i < 0 ? 0 : size - 1;
    }
    Tap TapAt(std::int64_t fixed) const {
        if (!bilinear) {
            const int i = Wrap(static_cast<int>(fixed >> kFixedShift));
            return {i, i, 0};
        }
        // Texel centres lie at .5, so moving back half a texel makes the whole part name the first
        // texel and the fraction weigh the second. A coordinate of 2.75 becomes 2.25: texels 2 and
        // 3, weight 64. The right shift rounds down for negatives too, so -0.25 gives index -1 and
        // weight 192.
        fixed -= kFixedOne / 2;
        const int i = static_cast<int>(fixed >> kFixedShift);
        return {Wrap(i), Wrap(i + 1), static_cast<unsigned>((fixed >> (kFixedShift - 8)) & 0xff)};
    }
};

inline std::int64_t ToFixed(double texels) {
    return static_cast<std::int64_t>(std::llround(texels * static_cast<double>(kFixedOne)));
}

inline Color32 Texel(const QuadTexture& t, int x, int y) {
    // The stride counts texels, not bytes, as it indexes a pointer of the texel's own type. A
    // coverage texel is returned as white with its byte as alpha, so modulating it gives the
    // tint's colour at reduced alpha.
    const std::size_t at = static_cast<std::size_t>(y) * t.stride + x;
    if (t.format == QuadTexture::Format::Alpha)
        return {255, 255, 255, static_cast<const std::uint8_t*>(t.pixels)[at]};
    return static_cast<const Color32*>(t.pixels)[at];
}

/// The filtered sample at texel coordinates in 16.16 (texel centres at .5).
Color32 Sample(const QuadTexture& t, std::int64_t u, std::int64_t v) {
    const Tap x = Axis{t.width, t.repeat, t.bilinear}.TapAt(u);
    const Tap y = Axis{t.height, t.repeat, t.bilinear}.TapAt(v);
    return Mix(Texel(t, x.first, y.first), Texel(t, x.second, y.first), Texel(t, x.first, y.second),
               Texel(t, x.second, y.second), x.weight, y.weight);
}

#if defined(__SSE2__)
// Four channels of one or two pixels in 16-bit lanes. Every value stays below 2^16, so the unsigned
// products and sums of the scalar code fit the lanes exactly and both give the same pixels.

inline __m128i Div255x8(__m128i v) {  // (v + 127) / 255 of each lane, as Div255
    // With x = v + 127, (x + 1 + (x >> 8)) >> 8 equals x / 255 over the range used here. For v =
    // 38300, x is 38427 and (38427 + 1 + 150) >> 8 is 150. The largest v, 65025, leads to a sum of
    // 65407, which still fits the lane.
    v = _mm_add_epi16(v, _mm_set1_epi16(127));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}

// The first pixel lands in lanes 0 to 3 and the second in lanes 4 to 7, so lanes 3 and 7 hold the
// alphas that BlendTwo and TexturedRow pick out.
inline __m128i Widen(std::uint32_t p0, std::uint32_t p1) {
    return _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(p0)), _mm_cvtsi32_si128(static_cast<int>(p1))),
        _mm_setzero_si128());
}

/// Blend of two source pixels over two destination pixels, lanes as Blend computes them.
inline __m128i BlendTwo(__m128i src, __m128i dst) {
    // The 0xFF shuffles copy lane 3 of each half across that half, giving every channel its own
    // pixel's alpha. Since alpha and keep add up to 255, the two products together stay within
    // 65025.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(src, alpha), _mm_mullo_epi16(dst, keep)));
}

/// One stage of the bilinear filter: (p * (256 - f) + q * f + 128) >> 8 per lane.
inline __m128i Lerp8(__m128i p, __m128i q, __m128i f) {
    // The largest sum is 255 * 256 + 128 = 65408, above the signed 16-bit range, so the shift has
    // to be the logical one.
    const __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(256), f);
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(p, inverse), _mm_mullo_epi16(q, f)), _mm_set1_epi16(128)),
        8);
}
#endif

// Copying the bytes avoids reading a Color32 through an integer pointer, which the aliasing rules
// forbid.
std::uint32_t Bits(Color32 c) {
    std::uint32_t v;
    std::memcpy(&v, &c, sizeof v);
    return v;
}

Color32 FromBits(std::uint32_t v) {
    Color32 c;
    std::memcpy(static_cast<void*>(&c), &v, sizeof v);
    return c;
}

// Writes without further checks, so the bounds must already be clipped to the target.
void FillSolid(FrameBuffer& target, const Bounds& b, Color32 color) {
    if (color.a == 0) return;
    const int width = target.width();
    Color32* pixels = target.color().data();
    for (int y = b.y0; y < b.y1; ++y) {
        Color32* row = pixels + static_cast<std::size_t>(y) * width;
        if (color.a == 255) {
            std::fill(row + b.x0, row + b.x1, color);
            continue;
        }
        int x = b.x0;
#if defined(__SSE2__)
        const __m128i src = Widen(Bits(color), Bits(color));
        const unsigned a = color.a;
        // The source's part of the blend is the same for the whole fill, so only the destination's
        // product is worked out per pixel.
        const __m128i share = _mm_mullo_epi16(src, _mm_set1_epi16(static_cast<short>(a)));
        const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - a));
        const __m128i zero = _mm_setzero_si128();
        // Takes four pixels at a time and leaves up to three for the scalar loop: columns 3 to 12
        // go as 3 to 6, 7 to 10, then 11 and 12 singly. A row may start at any alignment, hence
        // the unaligned load and store.
        for (; x + 4 <= b.x1; x += 4) {
            auto* at = reinterpret_cast<__m128i*>(row + x);
            const __m128i d = _mm_loadu_si128(at);
            const __m128i lo =
                Div255x8(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep)));
            const __m128i hi =
                Div255x8(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep)));
            _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < b.x1; ++x) Blend(row[x], color);
    }
}

/// One row of an RGBA texture. The two texel rows are filtered down and tinted once per texel the
/// columns read (texels [first, last]); each pixel then filters across two of those.
void TexturedRow(Color32* dst, const std::vector<Tap>& columns, int first, int last, const Color32* r0,
                 const Color32* r1, unsigned g, Color32 tint, std::vector<Color32>& filtered) {
    const bool white = tint == Color32(255, 255, 255, 255);
    // The vertical step and the tint depend only on the texel, not on the pixel, so a texel
    // stretched over ten pixels pays for them once. This filters down before across, the opposite
    // order to Mix.
    const auto down = [&](int x) {
        const Color32 p = r0[x], q = r1[x];
        const auto lerp = [&](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>((a * (256 - g) + b * g + 128) >> 8);
        };
        const Color32 v =
            g == 0 ? p : Color32(lerp(p.r, q.r), lerp(p.g, q.g), lerp(p.b, q.b), lerp(p.a, q.a));
        return white ? v : Modulate(v, tint);
    };
    // The buffer is indexed by texel column, so it needs last + 1 entries. Those before first may
    // hold values from an earlier row or call and are not read.
    filtered.resize(static_cast<std::size_t>(last + 1));
    for (int x = first; x <= last; ++x) filtered[static_cast<std::size_t>(x)] = down(x);
    const Color32* row = filtered.data();
    std::size_t i = 0;
#if defined(__SSE2__)
    std::uint32_t out[2];
    for (; i + 2 <= columns.size(); i += 2) {
        const Tap& c0 = columns[i];
        const Tap& c1 = columns[i + 1];
        const __m128i a = Widen(Bits(row[c0.first]), Bits(row[c1.first]));
        const __m128i b = Widen(Bits(row[c0.second]), Bits(row[c1.second]));
        // Each pixel has its own horizontal weight: c0's fills the low four lanes and c1's the
        // high four.
        const __m128i f = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(c0.weight)),
                                             _mm_set1_epi16(static_cast<short>(c1.weight)));
        __m128i texel = Lerp8(a, b, f);
        // Opaque texels (the inside of most sprites) replace what is there: no blend to work out.
        if (_mm_extract_epi16(texel, 3) != 255 || _mm_extract_epi16(texel, 7) != 255)
            texel = BlendTwo(texel, Widen(Bits(dst[i]), Bits(dst[i + 1])));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(texel, texel));
        dst[i] = FromBits(out[0]);
        dst[i + 1] = FromBits(out[1]);
    }
#endif
    // Finishes an odd last column, or does the whole row without SSE2, with the same rounding as
    // the paired loop.
    for (; i < columns.size(); ++i) {
        const Tap& c = columns[i];
        const Color32 p = row[c.first], q = row[c.second];
        const unsigned f = c.weight;
        const auto lerp = [&](std::uint8_t x, std::uint8_t y) {
            return static_cast<std::uint8_t>((x * (256 - f) + y * f + 128) >> 8);
        };
        Blend(dst[i], Color32(lerp(p.r, q.r), lerp(p.g, q.g), lerp(p.b, q.b), lerp(p.a, q.a)));
    }
}

/// One row of a coverage texture in the tint's colour.
void CoverageRow(Color32* dst, const std::vector<Tap>& columns, const std::uint8_t* r0,
                 const std::uint8_t* r1, unsigned g, Color32 tint) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Tap& c = columns[i];
        // With zero weights Mix would return the first texel anyway, so the shortcut changes no
        // result.
        const unsigned coverage =
            (c.weight | g) == 0 ? r0[c.first]
                                : Mix(r0[c.first], r0[c.second], r1[c.first], r1[c.second], c.weight, g);
        if (coverage == 0) continue;
        // Coverage scales only the alpha: coverage 128 with a tint alpha of 128 blends the tint's
        // colour at alpha 64.
        Blend(dst[i], Color32(tint.r, tint.g, tint.b, Div255(coverage * tint.a)));
    }
}

}  // namespace

void QuadRasterizer::DrawRect(FrameBuffer& target, const Rect& pixels, const Rect& uv, Color32 tint,
                              const QuadTexture& texture, const PixelRect& clip) {
    // Writing the tests as negated comparisons rejects NaN sizes as well as zero and negative
    // ones. The sizes are divisors further down.
    if (target.empty() || !(pixels.width > 0.0f) || !(pixels.height > 0.0f)) return;
    Bounds b = ClipBounds(target, clip);
    b.x0 = std::max(b.x0, FirstCovered(pixels.xMin()));
    b.x1 = std::min(b.x1, FirstCovered(pixels.xMax()));
    b.y0 = std::max(b.y0, FirstCovered(pixels.yMin()));
    b.y1 = std::min(b.y1, FirstCovered(pixels.yMax()));
    if (b.empty()) return;
    if (texture.empty()) {
        FillSolid(target, b, tint);
        return;
    }
    // A zero tint alpha would make each blended alpha zero and leave the target as it is.
    if (tint.a == 0) return;
    // Texels per pixel along each axis, and the texel coordinate at the first pixel centre.
    const double su = static_cast<double>(uv.width) * texture.width / pixels.width;
    // A negative uv width or height gives a negative step, which mirrors the image along that
    // axis.
    const double sv = static_cast<double>(uv.height) * texture.height / pixels.height;
    // Measured from the rectangle's own edge, so clipping hides part of the image without shifting
    // it. With 64 texels over 128 pixels from x = 10, su is 0.5: column 10 samples at 0.25, and a
    // clip starting at column 14 begins at 2.25.
    const double u0 = static_cast<double>(uv.x) * texture.width + (b.x0 + 0.5 - pixels.x) * su;
    const std::int64_t du = ToFixed(su);
    // The texel pair and weight of every column, worked out once for all rows; the table keeps its
    // storage, so steady frames do not allocate.
    static std::vector<Tap> columns;
    // Entry 0 stands for pixel b.x0, which is why the row pointer below is offset by b.x0.
    columns.resize(static_cast<std::size_t>(b.x1 - b.x0));
    const Axis across{texture.width, texture.repeat, texture.bilinear};
    std::int64_t u = ToFixed(u0);
    for (Tap& tap : columns) {
        tap = across.TapAt(u);
        // The step is rounded to 1/65536 texel and the error adds up, but over 1920 columns it
        // stays under 0.015 texel.
        u += du;
    }
    // The range starts inverted so that the first tap sets it. It limits the per-row filtering to
    // the texel columns this draw reads.
    int first = texture.width, last = 0;
    for (const Tap& tap : columns) {
        first = std::min(first, std::min(tap.first, tap.second));
        last = std::max(last, std::max(tap.first, tap.second));
    }
    static std::vector<Color32> filtered;
    const Axis down{texture.height, texture.repeat, texture.bilinear};
    const int width = target.width();
    Color32* out = target.color().data();
    for (int y = b.y0; y < b.y1; ++y) {
        const Tap row =
            down.TapAt(ToFixed(static_cast<double>(uv.y) * texture.height + (y + 0.5 - pixels.y) * sv));
        Color32* dst = out + static_cast<std::size_t>(y) * width + b.x0;
        if (texture.format == QuadTexture::Format::Alpha) {
            const auto* t = static_cast<const std::uint8_t*>(texture.pixels);
            CoverageRow(dst, columns, t + static_cast<std::size_t>(row.first) * texture.stride,
                        t + static_cast<std::size_t>(row.second) * texture.stride, row.weight, tint);
        } else {
            const auto* t = static_cast<const Color32*>(texture.pixels);
            TexturedRow(dst, columns, first, last, t + static_cast<std::size_t>(row.first) * texture.stride,
                        t + static_cast<std::size_t>(row.second) * texture.stride, row.weight, tint,
                        filtered);
        }
    }
}

void QuadRasterizer::DrawTriangles(FrameBuffer& target, std::span<const QuadVertex> vertices,
                                   std::span<const int> indices, const QuadTexture& texture,
                                   const PixelRect& clip) {
    if (target.empty()) return;
    const Bounds bounds = ClipBounds(target, clip);
    if (bounds.empty()) return;
    const bool textured = !texture.empty();
    const int width = target.width();
    Color32* out = target.color().data();
    const int count = static_cast<int>(vertices.size());

    // One or two indices left over at the end form no triangle and are ignored.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        // A bad index drops its own triangle only, and the rest are still drawn.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        const QuadVertex* v[3] = {&vertices[static_cast<std::size_t>(ia)],
                                  &vertices[static_cast<std::size_t>(ib)],
                                  &vertices[static_cast<std::size_t>(ic)]};
        std::int64_t px[3], py[3];
        bool finite = true;
        for (int i = 0; i < 3; ++i) {
            const float x = v[i]->position.x, y = v[i]->position.y;
            // Far outside any target: skip rather than overflow the fixed point.
            if (!(std::fabs(x) < 1e6f) || !(std::fabs(y) < 1e6f)) finite = false;
            // Below the limit a coordinate stays within 2.56e8 sub-pixel units, so the products of
            // differences below, at most about 2.6e17, fit 64 bits with room to spare.
            px[i] = finite ? std::llround(static_cast<double>(x) * kSubPixel) : 0;
            py[i] = finite ? std::llround(static_cast<double>(y) * kSubPixel) : 0;
        }
        if (!finite) continue;
        // Twice the signed area in sub-pixel units, positive for counter-clockwise corners.
        // Corners at (0,0), (1,0) and (0,1) pixels give 256 * 256 = 65536.
        std::int64_t area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
        // A triangle without area covers nothing, and its area is a divisor below.
        if (area == 0) continue;
        if (area < 0) {  // make it counter-clockwise (y up)
            std::swap(px[1], px[2]);
            std::swap(py[1], py[2]);
            // The vertex pointers are swapped with the positions so that uv and colour stay with
            // their corners. The caller's vertices are not changed.
            std::swap(v[1], v[2]);
            area = -area;
        }
        const auto floorPixel = [](std::int64_t fixed) { return static_cast<int>(fixed >> kSubPixelBits); };
        // The box is generous: it takes in each pixel the corners touch, and the edge test below
        // decides which are drawn.
        int x0 = floorPixel(std::min({px[0], px[1], px[2]})),
            x1 = floorPixel(std::max({px[0], px[1], px[2]})) + 1;
        int y0 = floorPixel(std::min({py[0], py[1], py[2]})),
            y1 = floorPixel(std::max({py[0], py[1], py[2]})) + 1;
        x0 = std::max(x0, bounds.x0);
        y0 = std::max(y0, bounds.y0);
        x1 = std::min(x1, bounds.x1);
        y1 = std::min(y1, bounds.y1);
        if (x0 >= x1 || y0 >= y1) continue;

        // Edge i runs opposite vertex i; inside is where all three are >= their bias.
        struct Edge {
            std::int64_t a, b, c;
            std::int64_t bias;
        };
        Edge edges[3];
        for (int i = 0; i < 3; ++i) {
            const int from = (i + 1) % 3, to = (i + 2) % 3;
            const std::int64_t dx = px[to] - px[from], dy = py[to] - py[from];
            // E(p) = dx * (p.y - from.y) - dy * (p.x - from.x)
            edges[i] = {-dy, dx, dy * px[from] - dx * py[from], 0};
            // A pixel centre exactly on an edge counts only for left and top edges, since a bias
            // of 1 turns >= 0 into > 0. Two neighbours with the same winding run along a shared
            // edge in opposite directions, so just one of them owns the centre and translucent
            // colours are not blended twice there.
            const bool left = dy < 0, top = dy == 0 && dx < 0;
            edges[i].bias = (left || top) ? 0 : 1;
        }
        // Attributes as planes over the pixel centre (in pixels): value = base + gx * x + gy * y.
        const double inv = 1.0 / static_cast<double>(area);
        const auto plane = [&](float a0, float a1, float a2, double& gx, double& gy, double& base) {
            // Barycentric weight of vertex i is E_i(p) / area.
            gx = gy = base = 0.0;
            const float attr[3] = {a0, a1, a2};
            for (int i = 0; i < 3; ++i) {
                // Edge slopes are per 1/256 pixel, so kSubPixel turns them into per-pixel
                // gradients. The constant term needs no scaling. For the one-pixel triangle above,
                // the second corner's slope a is 256, and an attribute of 1 there gives gx = 256 *
                // 256 / 65536 = 1.
                gx += attr[i] * static_cast<double>(edges[i].a) * kSubPixel * inv;
                gy += attr[i] * static_cast<double>(edges[i].b) * kSubPixel * inv;
                base += attr[i] * static_cast<double>(edges[i].c) * inv;
            }
        };
        double ux, uy, ub, vx, vy, vb;
        plane(v[0]->uv.x, v[1]->uv.x, v[2]->uv.x, ux, uy, ub);
        plane(v[0]->uv.y, v[1]->uv.y, v[2]->uv.y, vx, vy, vb);
        // With equal corner colours the planes are skipped. The cg array then stays unset and is
        // not read.
        const bool flat = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
        // One row per channel, holding gx, gy and base in that order.
        double cg[4][3];
        if (!flat) {
            plane(v[0]->color.r, v[1]->color.r, v[2]->color.r, cg[0][0], cg[0][1], cg[0][2]);
            plane(v[0]->color.g, v[1]->color.g, v[2]->color.g, cg[1][0], cg[1][1], cg[1][2]);
            plane(v[0]->color.b, v[1]->color.b, v[2]->color.b, cg[2][0], cg[2][1], cg[2][2]);
            plane(v[0]->color.a, v[1]->color.a, v[2]->color.a, cg[3][0], cg[3][1], cg[3][2]);
        }
        // The limits keep a value rounded slightly past 0 or 255 from wrapping in the cast.
        const auto channel = [](double value) {
            const long rounded = std::lround(value);
            return static_cast<std::uint8_t>(rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded));
        };

        for (int y = y0; y < y1; ++y) {
            // The pixel's centre in sub-pixel units: row 3 gives 3 * 256 + 128 = 896. The edge
            // test stays in integers, so coverage is exact for the snapped corners.
            const std::int64_t sy =
                (static_cast<std::int64_t>(y) << kSubPixelBits) + (1 << (kSubPixelBits - 1));
            const double cy = y + 0.5;
            Color32* row = out + static_cast<std::size_t>(y) * width;
            for (int x = x0; x < x1; ++x) {
                const std::int64_t sx =
                    (static_cast<std::int64_t>(x) << kSubPixelBits) + (1 << (kSubPixelBits - 1));
                bool inside = true;
                for (const Edge& e : edges)
                    if (e.a * sx + e.b * sy + e.c < e.bias) {
                        inside = false;
                        break;
                    }
                if (!inside) continue;
                // The attribute planes take whole-pixel units, unlike sx and sy, which serve the
                // edge test.
                const double cx = x + 0.5;
                Color32 color = v[0]->color;
                if (!flat)
                    color = {channel(cg[0][2] + cg[0][0] * cx + cg[0][1] * cy),
                             channel(cg[1][2] + cg[1][0] * cx + cg[1][1] * cy),
                             channel(cg[2][2] + cg[2][0] * cx + cg[2][1] * cy),
                             channel(cg[3][2] + cg[3][0] * cx + cg[3][1] * cy)};
                if (textured) {
                    // Scaled from uv to texels. Values outside 0 to 1 are wrapped or clamped
                    // later, when Sample takes its taps.
                    const double u = (ub + ux * cx + uy * cy) * texture.width;
                    const double tv = (vb + vx * cx + vy * cy) * texture.height;
                    color = Modulate(Sample(texture, ToFixed(u), ToFixed(tv)), color);
                }
                // Blended straight onto the target, so triangles later in the index list cover
                // earlier ones.
                Blend(row[x], color);
            }
        }
    }
}

}  // namespace engine
