#include "engine/render/rasterizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/frame_buffer.h"
#include "engine/threading/worker_pool.h"

// Index: clipping - edge walking - span kernels (scalar, four-wide, textured) - triangle set-up -
// tiles (one thread or the pool).

namespace engine {

namespace detail {
/// a * x + b * y + c over fixed-point pixel coordinates; inside is >= bias.
struct RasterEdge {
    std::int64_t a, b, c;
    std::int64_t bias;  // 0 where pixels on the edge belong to this triangle (top-left rule), else 1
    // The row walk (see RowBounds), divided out once per triangle from its first row.
    std::int64_t d, q0, r0, stepQ, stepR;
};

/// value(x, y) = a * x + b * y + c over pixel coordinates.
struct RasterPlane {
    float a = 0, b = 0, c = 0;
    float Row(float yCentre) const { return b * yCentre + c + a * 0.5f; }
};

struct RasterTarget {
    int width;
    Color32* color;
    /// Rows of width floats from depthFirstRow on: the target's whole buffer (0), or a tile's scratch.
    float* depth;
    int depthFirstRow;
    const RasterSampling* samplings;
};

/// A triangle set up for filling: queued by DrawTriangles, filled tile by tile by Flush.
struct RasterTriangle {
    RasterEdge edges[3];
    RasterPlane z;
    RasterPlane channel[4];  // r, g, b, a
    std::int32_t channelStep[4];
    RasterPlane uvw[3];  // u / w, v / w, 1 / w (textured triangles only)
    int sampling;        // index of the flush's RasterSampling, or -1
    int x0, y0, x1, y1;  // covered pixel box, inside the scissor
    Color32 flat;
    void (*fill)(const RasterTriangle&, const RasterTarget&, int x0, int y0, int x1, int y1);
};
}  // namespace detail

namespace {

using detail::RasterEdge;
using detail::RasterPlane;
using Setup = detail::RasterTriangle;

constexpr std::int64_t kOne = std::int64_t{1} << Rasterizer::kSubPixelBits;
constexpr std::int64_t kHalf = kOne / 2;
// Clip w below this has no image (a point on the camera plane); it is clipped away like the near plane.
constexpr float kMinW = 1e-6f;
constexpr int kPlaneCount = 7;
// A triangle clipped by every plane gains at most one vertex per plane.
constexpr int kMaxClipVertices = 3 + kPlaneCount;
constexpr unsigned kNonFinite = 1u << kPlaneCount;
// Colour channels in 1/65536 of a byte step, so a span adds integers per pixel.
constexpr float kColorFixed = 255.0f * 65536.0f;

// --- Clipping ---------------------------------------------------------------------------------------

unsigned Outcode(const Vector4& p) {
    const float g = Rasterizer::kGuardBand * p.w;
    unsigned code = 0;
    if (p.x < -g) code |= 1u << 0;
    if (p.x > g) code |= 1u << 1;
    if (p.y < -g) code |= 1u << 2;
    if (p.y > g) code |= 1u << 3;
    if (p.z < -p.w) code |= 1u << 4;
    if (p.z > p.w) code |= 1u << 5;
    if (p.w < kMinW) code |= 1u << 6;
    // NaN fails every comparison above; such a vertex must not reach the float-to-integer steps.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.w))
        code |= kNonFinite;
    return code;
}

// 0..1, with NaN as 0.
float SafeUnit(float v) {
    return v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f;
}
Color SafeColor(Color c) {
    return {SafeUnit(c.r), SafeUnit(c.g), SafeUnit(c.b), SafeUnit(c.a)};
}

// Signed distance to the plane of the outcode bit; inside is >= 0.
float PlaneDistance(int plane, const Vector4& p) {
    const float g = Rasterizer::kGuardBand * p.w;
    switch (plane) {
        case 0:
            return g + p.x;
        case 1:
            return g - p.x;
        case 2:
            return g + p.y;
        case 3:
            return g - p.y;
        case 4:
            return p.w + p.z;
        case 5:
            return p.w - p.z;
        default:
            return p.w - kMinW;
    }
}

// --- Edge walking -----------------------------------------------------------------------------------

// Arithmetic shifts are floor divisions by kOne (C++20 defines them for negative values).
std::int64_t FloorPixel(std::int64_t v) {
    return v >> Rasterizer::kSubPixelBits;
}
std::int64_t CeilPixel(std::int64_t v) {
    return -((-v) >> Rasterizer::kSubPixelBits);
}

// Nearest, halves away from zero, without a library call.
std::int64_t RoundOf(double q) {
    return static_cast<std::int64_t>(q < 0.0 ? q - 0.5 : q + 0.5);
}

// Floor of n / d for d > 0.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    std::int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

// Pixel x of row y is inside edge e when a * (x * kOne + kHalf) + k(y) >= bias, with k(y) the rest of
// the edge function. With v(y) = k(y) + a * kHalf - bias and d = kOne * |a|, that is x >= -floor(v / d)
// for a > 0 and x <= floor(v / d) for a < 0; v grows by kOne * b per row, so floor(v / d) is walked
// exactly as a quotient and remainder, with no division per row.
void PrepareWalk(RasterEdge& e, int firstRow) {
    const std::int64_t k = e.b * (std::int64_t{firstRow} * kOne + kHalf) + e.c;
    if (e.a == 0) {
        e.d = 1;
        e.q0 = k;  // a horizontal edge keeps the edge function itself
        e.r0 = 0;
        e.stepQ = e.b * kOne;
        e.stepR = 0;
        return;
    }
    e.d = kOne * (e.a > 0 ? e.a : -e.a);
    const std::int64_t v = k + e.a * kHalf - e.bias;
    e.q0 = FloorDiv(v, e.d);
    e.r0 = v - e.q0 * e.d;
    e.stepQ = FloorDiv(e.b * kOne, e.d);
    e.stepR = e.b * kOne - e.stepQ * e.d;
}

// Everything the row loop needs, copied out of the triangle: pixel stores may alias any memory, so
// values read through a reference would be reloaded on every row.
struct RowBounds {
    std::int64_t q[3], r[3], d[3], stepQ[3], stepR[3], bias[3];
    int kind[3];  // +1 bounds on the left, -1 on the right, 0 horizontal

    RowBounds(const RasterEdge (&edges)[3], int rowsAfterFirst) {
        for (int i = 0; i < 3; ++i) {
            const RasterEdge& e = edges[i];
            kind[i] = e.a > 0 ? 1 : (e.a < 0 ? -1 : 0);
            d[i] = e.d;
            stepQ[i] = e.stepQ;
            stepR[i] = e.stepR;
            bias[i] = e.bias;
            q[i] = e.q0 + rowsAfterFirst * e.stepQ;
            r[i] = e.r0 + rowsAfterFirst * e.stepR;
            if (r[i] >= e.d) {  // only when a tile starts the triangle part-way down
                const std::int64_t carry = r[i] / e.d;
                q[i] += carry;
                r[i] -= carry * e.d;
            }
        }
    }

    // The row's inside range clipped to lo..hi (empty when lo > hi afterwards); then steps a row.
    void Take(std::int64_t& lo, std::int64_t& hi) {
        for (int i = 0; i < 3; ++i) {
            if (kind[i] > 0)
                lo = std::max(lo, -q[i]);
            else if (kind[i] < 0)
                hi = std::min(hi, q[i]);
            else if (q[i] < bias[i])
                hi = lo - 1;
            q[i] += stepQ[i];
            r[i] += stepR[i];
            if (r[i] >= d[i]) {
                r[i] -= d[i];
                ++q[i];
            }
        }
    }
};

// --- Span kernels -----------------------------------------------------------------------------------

std::uint8_t Clamp8(std::int32_t fixed) {
    const std::int32_t v = fixed >> 16;
    return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Exact rounding of v / 255 for the v a blend of two bytes can give.
std::uint8_t Div255(unsigned v) {
    return static_cast<std::uint8_t>((v + 127u) / 255u);
}

template <bool kBlend>
void WritePixel(Color32 src, Color32& dst) {
    if constexpr (kBlend) {
        const unsigned a = src.a, keep = 255u - a;
        dst = Color32(Div255(src.r * a + dst.r * keep), Div255(src.g * a + dst.g * keep),
                      Div255(src.b * a + dst.b * keep), Div255(src.a * a + dst.a * keep));
    } else {
        dst = src;
    }
}

// One pixel; c holds the colour channels at this pixel.
template <bool kBlend, bool kVarying, bool kDepthTest, bool kDepthWrite>
void ShadePixel(const Setup& s, float z, const std::int32_t c[4], Color32& dst, float* depth) {
    if constexpr (kDepthTest) {
        if (!(z <= *depth)) return;
    }
    if constexpr (kDepthWrite) *depth = z;
    Color32 src = s.flat;
    if constexpr (kVarying) src = Color32(Clamp8(c[0]), Clamp8(c[1]), Clamp8(c[2]), Clamp8(c[3]));
    WritePixel<kBlend>(src, dst);
}

template <bool kBlend, bool kVarying, bool kDepthTest, bool kDepthWrite>
struct ScalarSpan {
    ScalarSpan(const Setup& s, const detail::RasterTarget&) : _s(s) {}
    void Run(int x, int xr, int, float, float zRow, std::int32_t c[4], Color32* colorRow,
             float* depthRow) const {
        for (; x <= xr; ++x) {
            const float z = _s.z.a * static_cast<float>(x) + zRow;
            ShadePixel<kBlend, kVarying, kDepthTest, kDepthWrite>(_s, z, c, colorRow[x],
                                                                  depthRow ? depthRow + x : nullptr);
            if constexpr (kVarying)
                for (int i = 0; i < 4; ++i) c[i] += _s.channelStep[i];
        }
    }
    const Setup& _s;
};

#if defined(__SSE2__)
// Four pixels at a time for depth-tested spans (flat or per-vertex colour, and flat blends). Every lane
// computes what ShadePixel computes, so both give the same pixels.

// Four pixels' fixed-point channels to RGBA bytes; the saturating packs clamp as Clamp8 does.
inline __m128i PackPixels(__m128i r, __m128i g, __m128i b, __m128i a) {
    const __m128i rb = _mm_packs_epi32(_mm_srai_epi32(r, 16), _mm_srai_epi32(b, 16));
    const __m128i ga = _mm_packs_epi32(_mm_srai_epi32(g, 16), _mm_srai_epi32(a, 16));
    const __m128i lo = _mm_unpacklo_epi16(rb, ga);  // r0 g0 r1 g1 ...
    const __m128i hi = _mm_unpackhi_epi16(rb, ga);  // b0 a0 b1 a1 ...
    return _mm_packus_epi16(_mm_unpacklo_epi32(lo, hi), _mm_unpackhi_epi32(lo, hi));
}

// (source share + 127 + dst * keep) / 255 per channel, exactly as Div255.
inline __m128i BlendFlat(__m128i dst, __m128i sourcePlusHalf, __m128i keep) {
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    auto half = [&](__m128i d16) {
        const __m128i v = _mm_add_epi16(_mm_mullo_epi16(d16, keep), sourcePlusHalf);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(dst, zero)), half(_mm_unpackhi_epi8(dst, zero)));
}

template <bool kBlend, bool kVarying, bool kDepthWrite>
struct FourWideSpan {
    // Held by value (see RowBounds): once inlined into the row loop these stay in registers.
    FourWideSpan(const Setup& s, const detail::RasterTarget&) : _s(s) {
        _za = _mm_set1_ps(s.z.a);
        _laneX = _mm_setr_ps(0.0f, 1.0f, 2.0f, 3.0f);
        _lanes = _mm_setr_epi32(0, 1, 2, 3);
        for (int i = 0; i < 4; ++i) {
            const std::int32_t st = kVarying ? s.channelStep[i] : 0;
            _laneStep[i] = _mm_setr_epi32(0, st, 2 * st, 3 * st);
            _step[i] = _mm_set1_epi32(4 * st);
        }
        _flat = _mm_set1_epi32(std::bit_cast<std::int32_t>(s.flat));
        const unsigned alpha = s.flat.a;
        _keep = _mm_set1_epi16(static_cast<short>(255u - alpha));
        const auto share = [&](std::uint8_t v) { return static_cast<short>(v * alpha + 127u); };
        _sourcePlusHalf = _mm_setr_epi16(share(s.flat.r), share(s.flat.g), share(s.flat.b), share(s.flat.a),
                                         share(s.flat.r), share(s.flat.g), share(s.flat.b), share(s.flat.a));
    }

    // A last block shorter than four pixels is done with masked lanes when the tile has room to read
    // four (masked lanes are written back unchanged, so they must not belong to another thread's
    // tile); otherwise it falls to the scalar loop.
    void Run(int x, int xr, int limit, float yCentre, float zRow, std::int32_t c[4], Color32* colorRow,
             float* depthRow) const {
        const __m128 zr = _mm_set1_ps(zRow), four = _mm_set1_ps(4.0f);
        __m128 xs = _mm_add_ps(_mm_set1_ps(static_cast<float>(x)), _laneX);
        __m128i r{}, g{}, b{}, a{};
        if constexpr (kVarying) {
            r = _mm_add_epi32(_mm_set1_epi32(c[0]), _laneStep[0]);
            g = _mm_add_epi32(_mm_set1_epi32(c[1]), _laneStep[1]);
            b = _mm_add_epi32(_mm_set1_epi32(c[2]), _laneStep[2]);
            a = _mm_add_epi32(_mm_set1_epi32(c[3]), _laneStep[3]);
        }
        const int start = x;
        while (x <= xr) {
            const int remaining = xr - x + 1;
            __m128 lanesOn;
            if (remaining >= 4) {
                lanesOn = _mm_castsi128_ps(_mm_set1_epi32(-1));
            } else if (x + 3 < limit) {
                lanesOn = _mm_castsi128_ps(_mm_cmplt_epi32(_lanes, _mm_set1_epi32(remaining)));
            } else {
                break;
            }
            const __m128 z = _mm_add_ps(_mm_mul_ps(_za, xs), zr);
            const __m128 d = _mm_loadu_ps(depthRow + x);
            const __m128 pass = _mm_and_ps(_mm_cmple_ps(z, d), lanesOn);
            const int passMask = _mm_movemask_ps(pass);
            if (passMask != 0) {
                auto* pixels = reinterpret_cast<__m128i*>(colorRow + x);
                if (passMask == 0xf && !kBlend) {  // the common case: nothing of the old pixels survives
                    if constexpr (kDepthWrite) _mm_storeu_ps(depthRow + x, z);
                    _mm_storeu_si128(pixels, kVarying ? PackPixels(r, g, b, a) : _flat);
                } else {
                    if constexpr (kDepthWrite)
                        _mm_storeu_ps(depthRow + x, _mm_or_ps(_mm_and_ps(pass, z), _mm_andnot_ps(pass, d)));
                    const __m128i old = _mm_loadu_si128(pixels);
                    __m128i src;
                    if constexpr (kVarying)
                        src = PackPixels(r, g, b, a);
                    else if constexpr (kBlend)
                        src = BlendFlat(old, _sourcePlusHalf, _keep);
                    else
                        src = _flat;
                    const __m128i m = _mm_castps_si128(pass);
                    _mm_storeu_si128(pixels, _mm_or_si128(_mm_and_si128(m, src), _mm_andnot_si128(m, old)));
                }
            }
            x += remaining < 4 ? remaining : 4;
            xs = _mm_add_ps(xs, four);
            if constexpr (kVarying) {
                r = _mm_add_epi32(r, _step[0]);
                g = _mm_add_epi32(g, _step[1]);
                b = _mm_add_epi32(b, _step[2]);
                a = _mm_add_epi32(a, _step[3]);
            }
        }
        if (x <= xr) {
            if constexpr (kVarying)
                for (int i = 0; i < 4; ++i) c[i] += _s.channelStep[i] * (x - start);
            ScalarSpan<kBlend, kVarying, true, kDepthWrite>(_s, {}).Run(x, xr, limit, yCentre, zRow, c,
                                                                        colorRow, depthRow);
        }
    }

    const Setup& _s;
    __m128 _za, _laneX;
    __m128i _lanes, _flat, _keep, _sourcePlusHalf;
    __m128i _laneStep[4], _step[4];
};
#endif

// --- Textured span ---------------------------------------------------------------------------------

// One texture of a sampling, with its lookup constants taken out once per span.
struct TexelSource {
    const Color32* pixels = nullptr;
    int width = 1, height = 1;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    float scaleU = 1, scaleV = 1, offsetU = 0, offsetV = 0;

    explicit TexelSource(const RasterTexture& t) {
        if (t.pixels == nullptr || t.width < 1 || t.height < 1) return;
        pixels = t.pixels;
        width = t.width;
        height = t.height;
        wrap = t.wrap;
        scaleU = t.scale.x;
        scaleV = t.scale.y;
        offsetU = t.offset.x;
        offsetV = t.offset.y;
    }

    static int Wrap(float texel, int size, TextureWrapMode wrap) {
        // Far-off or broken coordinates land on texel 0 rather than overflowing the conversion.
        const float f = std::floor(texel);
        const std::int64_t i = (f > -1e9f && f < 1e9f) ? static_cast<std::int64_t>(f) : 0;
        const std::int64_t n = size;
        switch (wrap) {
            case TextureWrapMode::Clamp:
                return static_cast<int>(i < 0 ? 0 : (i >= n ? n - 1 : i));
            case TextureWrapMode::Mirror: {
                std::int64_t m = i % (2 * n);
                if (m < 0) m += 2 * n;
                return static_cast<int>(m < n ? m : 2 * n - 1 - m);
            }
            case TextureWrapMode::MirrorOnce: {
                const std::int64_t m = i < 0 ? -1 - i : i;
                return static_cast<int>(m >= n ? n - 1 : m);
            }
            case TextureWrapMode::Repeat:
            default: {
                std::int64_t m = i % n;
                return static_cast<int>(m < 0 ? m + n : m);
            }
        }
    }

    Color32 Sample(float u, float v) const {
        if (pixels == nullptr) return Color32(255, 255, 255, 255);
        const int x = Wrap((u * scaleU + offsetU) * static_cast<float>(width), width, wrap);
        const int y = Wrap((v * scaleV + offsetV) * static_cast<float>(height), height, wrap);
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
    }
};

// The colour channels (always interpolated) times the sampled texel, blended toward the second
// texture and then toward white; depth and blending as ShadePixel does them.
template <bool kBlend, bool kDepthTest, bool kDepthWrite>
struct TexturedSpan {
    TexturedSpan(const Setup& s, const detail::RasterTarget& t)
        : _s(s), _main(t.samplings[s.sampling].main), _blend(t.samplings[s.sampling].blend) {
        const RasterSampling& sampling = t.samplings[s.sampling];
        const float blend = sampling.blendFactor >= 0.0f
                                ? (sampling.blendFactor <= 1.0f ? sampling.blendFactor : 1.0f)
                                : 0.0f;
        const float whiten =
            sampling.whiten >= 0.0f ? (sampling.whiten <= 1.0f ? sampling.whiten : 1.0f) : 0.0f;
        _blend256 = static_cast<unsigned>(blend * 256.0f + 0.5f);
        _whiten256 = static_cast<unsigned>(whiten * 256.0f + 0.5f);
    }

    void Run(int x, int xr, int, float yCentre, float zRow, std::int32_t c[4], Color32* colorRow,
             float* depthRow) const {
        const float uRow = _s.uvw[0].b * yCentre + _s.uvw[0].c + _s.uvw[0].a * 0.5f;
        const float vRow = _s.uvw[1].b * yCentre + _s.uvw[1].c + _s.uvw[1].a * 0.5f;
        const float wRow = _s.uvw[2].b * yCentre + _s.uvw[2].c + _s.uvw[2].a * 0.5f;
        for (; x <= xr; ++x, Step(c)) {
            const float fx = static_cast<float>(x);
            const float z = _s.z.a * fx + zRow;
            if constexpr (kDepthTest) {
                if (!(z <= depthRow[x])) continue;
            }
            if constexpr (kDepthWrite) depthRow[x] = z;
            const float invW = _s.uvw[2].a * fx + wRow;
            const float u = (_s.uvw[0].a * fx + uRow) / invW;
            const float v = (_s.uvw[1].a * fx + vRow) / invW;
            Color32 texel;
            if (_blend256 == 0)
                texel = _main.Sample(u, v);
            else if (_blend256 >= 256)
                texel = _blend.Sample(u, v);
            else
                texel = Mix(_main.Sample(u, v), _blend.Sample(u, v));
            const Color32 tint(Clamp8(c[0]), Clamp8(c[1]), Clamp8(c[2]), Clamp8(c[3]));
            Color32 src(Div255(tint.r * texel.r), Div255(tint.g * texel.g), Div255(tint.b * texel.b),
                        Div255(tint.a * texel.a));
            if (_whiten256 != 0) {
                src.r = static_cast<std::uint8_t>(src.r + (((255u - src.r) * _whiten256) >> 8));
                src.g = static_cast<std::uint8_t>(src.g + (((255u - src.g) * _whiten256) >> 8));
                src.b = static_cast<std::uint8_t>(src.b + (((255u - src.b) * _whiten256) >> 8));
            }
            WritePixel<kBlend>(src, colorRow[x]);
        }
    }

    void Step(std::int32_t c[4]) const {
        for (int i = 0; i < 4; ++i) c[i] += _s.channelStep[i];
    }
    Color32 Mix(Color32 a, Color32 b) const {
        const unsigned t = _blend256, keep = 256u - t;
        return Color32(static_cast<std::uint8_t>((a.r * keep + b.r * t + 128u) >> 8),
                       static_cast<std::uint8_t>((a.g * keep + b.g * t + 128u) >> 8),
                       static_cast<std::uint8_t>((a.b * keep + b.b * t + 128u) >> 8),
                       static_cast<std::uint8_t>((a.a * keep + b.a * t + 128u) >> 8));
    }

    const Setup& _s;
    TexelSource _main, _blend;
    unsigned _blend256 = 0, _whiten256 = 0;
};

// The span kernel for a state: textured, four-wide where it applies, scalar otherwise.
template <bool kBlend, bool kVarying, bool kDepthTest, bool kDepthWrite, bool kTextured>
struct SpanFor {
    using Type = ScalarSpan<kBlend, kVarying, kDepthTest, kDepthWrite>;
};
template <bool kBlend, bool kVarying, bool kDepthTest, bool kDepthWrite>
struct SpanFor<kBlend, kVarying, kDepthTest, kDepthWrite, true> {
    using Type = TexturedSpan<kBlend, kDepthTest, kDepthWrite>;
};
#if defined(__SSE2__)
template <bool kBlend, bool kVarying, bool kDepthWrite>
requires(!(kBlend && kVarying)) struct SpanFor<kBlend, kVarying, true, kDepthWrite, false> {
    using Type = FourWideSpan<kBlend, kVarying, kDepthWrite>;
};
#endif

template <bool kBlend, bool kVarying, bool kDepthTest, bool kDepthWrite, bool kTextured>
void FillSpans(const Setup& s, const detail::RasterTarget& t, int clipX0, int clipY0, int clipX1,
               int clipY1) {
    const typename SpanFor<kBlend, kVarying, kDepthTest, kDepthWrite, kTextured>::Type span(s, t);
    RowBounds bounds(s.edges, clipY0 - s.y0);
    // Colour at x = 0 of each row, in 64 bits: it may lie far outside the triangle.
    std::int64_t rowColor[4] = {0, 0, 0, 0}, rowColorStep[4] = {0, 0, 0, 0}, colorStep[4] = {0, 0, 0, 0};
    if constexpr (kVarying) {
        for (int i = 0; i < 4; ++i) {
            rowColor[i] = RoundOf(static_cast<double>(s.channel[i].Row(static_cast<float>(clipY0) + 0.5f)) *
                                  kColorFixed);
            rowColorStep[i] = RoundOf(static_cast<double>(s.channel[i].b) * kColorFixed);
            colorStep[i] = s.channelStep[i];
        }
    }
    const RasterPlane zPlane = s.z;
    const int width = t.width;
    Color32* const color = t.color;
    float* const depth = t.depth;
    for (int y = clipY0; y <= clipY1; ++y) {
        std::int64_t lo = clipX0, hi = clipX1;
        bounds.Take(lo, hi);
        if (lo <= hi) {
            const int xl = static_cast<int>(lo), xr = static_cast<int>(hi);
            const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
            std::int32_t c[4] = {0, 0, 0, 0};
            if constexpr (kVarying)
                for (int i = 0; i < 4; ++i) c[i] = static_cast<std::int32_t>(rowColor[i] + colorStep[i] * xl);
            const float yCentre = static_cast<float>(y) + 0.5f;
            // Pixels up to the tile's right edge are this thread's to rewrite.
            span.Run(xl, xr, clipX1 + 1, yCentre, zPlane.Row(yCentre), c, color + rowStart,
                     kDepthTest || kDepthWrite ? depth + static_cast<std::size_t>(y - t.depthFirstRow) *
                                                             static_cast<std::size_t>(width)
                                               : nullptr);
        }
        if constexpr (kVarying)
            for (int i = 0; i < 4; ++i) rowColor[i] += rowColorStep[i];
    }
}

using FillFn = decltype(Setup::fill);

template <bool kBlend, bool kVarying, bool kTextured>
FillFn PickDepth(bool test, bool write) {
    if (test)
        return write ? &FillSpans<kBlend, kVarying, true, true, kTextured>
                     : &FillSpans<kBlend, kVarying, true, false, kTextured>;
    return write ? &FillSpans<kBlend, kVarying, false, true, kTextured>
                 : &FillSpans<kBlend, kVarying, false, false, kTextured>;
}

// Textured spans always interpolate their colour channels.
FillFn PickFill(bool blend, bool varying, bool textured, bool depthTest, bool depthWrite) {
    if (textured)
        return blend ? PickDepth<true, true, true>(depthTest, depthWrite)
                     : PickDepth<false, true, true>(depthTest, depthWrite);
    if (blend)
        return varying ? PickDepth<true, true, false>(depthTest, depthWrite)
                       : PickDepth<true, false, false>(depthTest, depthWrite);
    return varying ? PickDepth<false, true, false>(depthTest, depthWrite)
                   : PickDepth<false, false, false>(depthTest, depthWrite);
}

// --- Triangle set-up --------------------------------------------------------------------------------

template <class V>
RasterEdge MakeEdge(const V& from, const V& to) {
    RasterEdge e;
    e.a = from.y - to.y;
    e.b = to.x - from.x;
    e.c = from.x * to.y - from.y * to.x;
    // Counter-clockwise with y up: left edges run downwards (a > 0), top edges run leftwards.
    e.bias = (e.a > 0 || (e.a == 0 && e.b < 0)) ? 0 : 1;
    return e;
}

// The plane through three vertices' values, over pixel coordinates (fx, fy).
RasterPlane MakePlane(const float fx[3], const float fy[3], double invDet, float q0, float q1, float q2) {
    const double dx1 = fx[1] - fx[0], dy1 = fy[1] - fy[0], dx2 = fx[2] - fx[0], dy2 = fy[2] - fy[0];
    const double dq1 = static_cast<double>(q1) - q0, dq2 = static_cast<double>(q2) - q0;
    const double a = (dq1 * dy2 - dq2 * dy1) * invDet;
    const double b = (dq2 * dx1 - dq1 * dx2) * invDet;
    RasterPlane p;
    p.a = static_cast<float>(a);
    p.b = static_cast<float>(b);
    p.c = static_cast<float>(q0 - a * fx[0] - b * fy[0]);
    return p;
}

}  // namespace

// --- Tiles ------------------------------------------------------------------------------------------

namespace {

// A run of one colour, four pixels to a store where the instructions are there.
void FillWords(Color32* out, int count, Color32 value) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(std::bit_cast<std::int32_t>(value));
    for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
#endif
    for (; i < count; ++i) out[i] = value;
}

void FillFloats(float* out, int count, float value) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 four = _mm_set1_ps(value);
    for (; i + 4 <= count; i += 4) _mm_storeu_ps(out + i, four);
#endif
    for (; i < count; ++i) out[i] = value;
}

// Triangles per set-up run: enough that a run outweighs taking it, few enough to share a frame out.
constexpr std::size_t kTrianglesPerChunk = 256;
constexpr int kMaxChunks = 256;
}  // namespace

Rasterizer::Rasterizer() = default;
Rasterizer::~Rasterizer() = default;

void Rasterizer::Begin(FrameBuffer& target, const PixelRect& viewport, const RasterClear& clear) {
    Flush();
    _target = &target;
    _clear = clear;
    _vx = static_cast<float>(viewport.x);
    _vy = static_cast<float>(viewport.y);
    _vw = static_cast<float>(viewport.width);
    _vh = static_cast<float>(viewport.height);
    _x0 = std::max(0, viewport.x);
    _y0 = std::max(0, viewport.y);
    _x1 = std::min(target.width(), viewport.x + viewport.width) - 1;
    _y1 = std::min(target.height(), viewport.y + viewport.height) - 1;
}

void Rasterizer::DrawTriangles(std::span<const Vector4> clip, std::span<const Color> colors, Color flat,
                               std::span<const int> indices, std::span<const Vector2> uvs,
                               const RasterSampling* sampling) {
    if (_target == nullptr || _target->empty() || _x0 > _x1 || _y0 > _y1) return;
    const std::size_t triangles = indices.size() / 3;
    if (triangles == 0) return;
    Batch& batch = _batches.emplace_back();
    batch.state = _state;
    batch.flat = SafeColor(flat);
    batch.flat32 = static_cast<Color32>(batch.flat);
    batch.varying = !colors.empty();
    batch.sampling = -1;
    batch.vertexStart = _vertices.size();
    batch.colorStart = _colors.size();
    batch.uvStart = _uvs.size();
    batch.indexStart = _indices.size();
    batch.triangleStart = _triangleCount;
    batch.triangleCount = triangles;
    _triangleCount += triangles;
    // Copied, so callers may reuse their arrays at once; storage is kept between frames.
    _vertices.insert(_vertices.end(), clip.begin(), clip.end());
    if (batch.varying) _colors.insert(_colors.end(), colors.begin(), colors.end());
    if (sampling != nullptr) {
        batch.sampling = static_cast<int>(_samplings.size());
        _samplings.push_back(*sampling);
        if (uvs.size() >= clip.size())
            _uvs.insert(_uvs.end(), uvs.begin(), uvs.begin() + static_cast<std::ptrdiff_t>(clip.size()));
        else
            _uvs.resize(_uvs.size() + clip.size(), Vector2(0.0f, 0.0f));
    }
    _indices.insert(_indices.end(), indices.begin(),
                    indices.begin() + static_cast<std::ptrdiff_t>(triangles * 3));
}

void Rasterizer::Flush() {
    _flushClears = _clear.color || (_clear.depth && _target != nullptr && _target->hasDepth());
    const bool drawable = _target != nullptr && _x0 <= _x1 && _y0 <= _y1;
    if (drawable && (_triangleCount > 0 || _flushClears)) {
        _tilesX = (_target->width() + kTileWidth - 1) / kTileWidth;
        const int tilesY = (_target->height() + kTileHeight - 1) / kTileHeight;
        _tileCount = _tilesX * tilesY;
        _chunkCount = static_cast<int>(std::min<std::size_t>(
            kMaxChunks, (_triangleCount + kTrianglesPerChunk - 1) / kTrianglesPerChunk));
        if (_chunks.size() < static_cast<std::size_t>(_chunkCount))
            _chunks.resize(static_cast<std::size_t>(_chunkCount));
        RunFlush();
    }
    _batches.clear();
    _vertices.clear();
    _colors.clear();
    _uvs.clear();
    _indices.clear();
    _samplings.clear();
    _triangleCount = 0;
    _chunkCount = 0;
    _clear = {};
}

void Rasterizer::RunFlush() {
    _nextChunk.store(0, std::memory_order_relaxed);
    _chunksDone.store(0, std::memory_order_relaxed);
    _nextTile.store(0, std::memory_order_relaxed);
    int helpers = 0;
    if (_pool != nullptr && !_pool->IsWorkerThread())
        helpers = static_cast<int>(std::min<std::size_t>(
            _pool->ThreadCount(), static_cast<std::size_t>(std::max(_chunkCount, _tileCount) - 1)));
    if (helpers > 0) {
        {
            std::lock_guard lock(_helpersMutex);
            _helpersRunning = helpers;
        }
        for (int i = 0; i < helpers; ++i) {
            // A lambda holding one pointer fits std::function's own storage: no allocation.
            const bool queued = _pool->Submit([this] {
                TakeFlushWork();
                std::lock_guard lock(_helpersMutex);
                if (--_helpersRunning == 0) _helpersDone.notify_one();
            });
            if (!queued) {
                std::lock_guard lock(_helpersMutex);
                --_helpersRunning;
            }
        }
    }
    TakeFlushWork();
    if (helpers > 0) {
        // Every helper is waited for, including one that found nothing left: the jobs point at this.
        std::unique_lock lock(_helpersMutex);
        _helpersDone.wait(lock, [this] { return _helpersRunning == 0; });
    }
}

void Rasterizer::TakeFlushWork() {
    for (;;) {
        const int chunk = _nextChunk.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= _chunkCount) break;
        SetUpChunk(chunk);
        _chunksDone.fetch_add(1, std::memory_order_release);
    }
    // Tiles read every chunk. The last runs take microseconds, so waiting here costs less than a
    // second round of waking the pool; the acquire makes the chunks' contents visible.
    while (_chunksDone.load(std::memory_order_acquire) < _chunkCount) std::this_thread::yield();
    for (;;) {
        const int tile = _nextTile.fetch_add(1, std::memory_order_relaxed);
        if (tile >= _tileCount) return;
        FillTile(tile);
    }
}

void Rasterizer::SetUpChunk(int chunk) {
    Chunk& out = _chunks[static_cast<std::size_t>(chunk)];
    out.triangles.clear();
    if (out.bins.size() < static_cast<std::size_t>(_tileCount))
        out.bins.resize(static_cast<std::size_t>(_tileCount));
    for (int i = 0; i < _tileCount; ++i) out.bins[static_cast<std::size_t>(i)].clear();
    // An even share of the flush's triangles, in submission order.
    const std::size_t first =
        _triangleCount * static_cast<std::size_t>(chunk) / static_cast<std::size_t>(_chunkCount);
    const std::size_t last =
        _triangleCount * static_cast<std::size_t>(chunk + 1) / static_cast<std::size_t>(_chunkCount);
    auto batch = std::upper_bound(_batches.begin(), _batches.end(), first,
                                  [](std::size_t t, const Batch& b) { return t < b.triangleStart; }) -
                 1;
    for (std::size_t t = first; t < last; ++t) {
        while (t >= batch->triangleStart + batch->triangleCount) ++batch;
        const std::size_t at = batch->indexStart + (t - batch->triangleStart) * 3;
        SetUpTriangle(*batch, static_cast<std::size_t>(_indices[at]),
                      static_cast<std::size_t>(_indices[at + 1]), static_cast<std::size_t>(_indices[at + 2]),
                      out);
    }
    for (std::size_t i = 0; i < out.triangles.size(); ++i) {
        const Setup& t = out.triangles[i];
        for (int ty = t.y0 / kTileHeight; ty <= t.y1 / kTileHeight; ++ty)
            for (int tx = t.x0 / kTileWidth; tx <= t.x1 / kTileWidth; ++tx)
                out.bins[static_cast<std::size_t>(ty) * _tilesX + tx].push_back(
                    static_cast<std::uint32_t>(i));
    }
}

void Rasterizer::FillTile(int tile) {
    const int tx = tile % _tilesX, ty = tile / _tilesX;
    const int bx0 = tx * kTileWidth, by0 = ty * kTileHeight;
    const int bx1 = bx0 + kTileWidth - 1, by1 = by0 + kTileHeight - 1;
    const int width = _target->width();
    detail::RasterTarget target{width, _target->color().data(), nullptr, 0, _samplings.data()};
    if (_target->hasDepth()) {
        if (_clear.depth) {
            // Depth that starts cleared lives and dies with the tile: rows of the target's width, so the
            // kernels index it as they index the target, but only the tile's own columns are touched,
            // and it stays in this thread's cache instead of going out to the target's buffer and back.
            thread_local std::vector<float> scratch;
            const std::size_t size = static_cast<std::size_t>(width) * kTileHeight;
            if (scratch.size() < size) scratch.resize(size);
            target.depth = scratch.data();
            target.depthFirstRow = by0;
        } else {
            target.depth = _target->depth().data();
        }
    }
    if (_flushClears)
        ClearTile(target, std::max(bx0, _x0), std::max(by0, _y0), std::min(bx1, _x1), std::min(by1, _y1));
    // Chunks in order and each chunk's triangles in order: submission order within the tile.
    for (int c = 0; c < _chunkCount; ++c) {
        const Chunk& chunk = _chunks[static_cast<std::size_t>(c)];
        for (std::uint32_t index : chunk.bins[static_cast<std::size_t>(tile)]) {
            const Setup& t = chunk.triangles[index];
            t.fill(t, target, std::max(t.x0, bx0), std::max(t.y0, by0), std::min(t.x1, bx1),
                   std::min(t.y1, by1));
        }
    }
}

void Rasterizer::ClearTile(const detail::RasterTarget& target, int x0, int y0, int x1, int y1) {
    if (x0 > x1 || y0 > y1) return;
    const auto width = static_cast<std::size_t>(target.width);
    const bool depth = _clear.depth && target.depth != nullptr;
    for (int y = y0; y <= y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        if (_clear.color) FillWords(target.color + row + x0, x1 - x0 + 1, _clear.colorValue);
        if (depth)
            FillFloats(target.depth + static_cast<std::size_t>(y - target.depthFirstRow) * width + x0,
                       x1 - x0 + 1, FrameBuffer::kFarDepth);
    }
}

void Rasterizer::SetUpTriangle(const Batch& batch, std::size_t ia, std::size_t ib, std::size_t ic,
                               Chunk& out) const {
    const Vector4& pa = _vertices[batch.vertexStart + ia];
    const Vector4& pb = _vertices[batch.vertexStart + ib];
    const Vector4& pc = _vertices[batch.vertexStart + ic];
    const unsigned oa = Outcode(pa), ob = Outcode(pb), oc = Outcode(pc);
    if ((oa & ob & oc) != 0 || ((oa | ob | oc) & kNonFinite) != 0) return;  // outside one plane, or broken
    auto vertex = [&](const Vector4& p, std::size_t i) {
        ClipVertex v{p, batch.flat, Vector2(0.0f, 0.0f)};
        if (batch.varying) v.color = _colors[batch.colorStart + i];
        if (batch.sampling >= 0) v.uv = _uvs[batch.uvStart + i];
        return v;
    };
    ClipTriangle(batch, vertex(pa, ia), vertex(pb, ib), vertex(pc, ic), oa | ob | oc, out);
}

void Rasterizer::ClipTriangle(const Batch& batch, const ClipVertex& a, const ClipVertex& b,
                              const ClipVertex& c, unsigned outcodes, Chunk& out) const {
    if (outcodes == 0) {
        QueueTriangle(batch, ToScreen(a), ToScreen(b), ToScreen(c), out);
        return;
    }
    ClipVertex bufferA[kMaxClipVertices], bufferB[kMaxClipVertices];
    ClipVertex* in = bufferA;
    ClipVertex* clipped = bufferB;
    int count = 3;
    in[0] = a;
    in[1] = b;
    in[2] = c;
    for (int plane = 0; plane < kPlaneCount && count >= 3; ++plane) {
        if ((outcodes & (1u << plane)) == 0) continue;
        int outCount = 0;
        for (int i = 0; i < count; ++i) {
            const ClipVertex& p = in[i];
            const ClipVertex& q = in[(i + 1) % count];
            const float dp = PlaneDistance(plane, p.position);
            const float dq = PlaneDistance(plane, q.position);
            if (dp >= 0.0f) clipped[outCount++] = p;
            if ((dp >= 0.0f) != (dq >= 0.0f)) {
                const float t = dp / (dp - dq);
                ClipVertex v;
                v.position = Vector4(p.position.x + (q.position.x - p.position.x) * t,
                                     p.position.y + (q.position.y - p.position.y) * t,
                                     p.position.z + (q.position.z - p.position.z) * t,
                                     p.position.w + (q.position.w - p.position.w) * t);
                v.color = Color::LerpUnclamped(p.color, q.color, t);
                // Linear in clip space is perspective-correct: the divide by w comes later.
                v.uv = Vector2(p.uv.x + (q.uv.x - p.uv.x) * t, p.uv.y + (q.uv.y - p.uv.y) * t);
                clipped[outCount++] = v;
            }
        }
        std::swap(in, clipped);
        count = outCount;
    }
    if (count < 3) return;
    const ScreenVertex first = ToScreen(in[0]);
    ScreenVertex previous = ToScreen(in[1]);
    for (int i = 2; i < count; ++i) {
        const ScreenVertex next = ToScreen(in[i]);
        QueueTriangle(batch, first, previous, next, out);
        previous = next;
    }
}

Rasterizer::ScreenVertex Rasterizer::ToScreen(const ClipVertex& v) const {
    const float invW = 1.0f / v.position.w;
    const float sx = _vx + (v.position.x * invW * 0.5f + 0.5f) * _vw;
    const float sy = _vy + (v.position.y * invW * 0.5f + 0.5f) * _vh;
    ScreenVertex s;
    s.x = RoundOf(static_cast<double>(sx) * kOne);
    s.y = RoundOf(static_cast<double>(sy) * kOne);
    s.z = v.position.z * invW * 0.5f + 0.5f;
    // Clamped here, where it is cheap, so the fixed-point channels cannot overflow.
    s.color = SafeColor(v.color);
    s.uw = v.uv.x * invW;
    s.vw = v.uv.y * invW;
    s.invW = invW;
    return s;
}

void Rasterizer::QueueTriangle(const Batch& batch, const ScreenVertex& v0, const ScreenVertex& v1,
                               const ScreenVertex& v2, Chunk& out) const {
    std::int64_t area = (v1.x - v0.x) * (v2.y - v0.y) - (v1.y - v0.y) * (v2.x - v0.x);
    if (area == 0) return;
    // Counter-clockwise on screen (y up) is a back face.
    if (batch.state.cull == CullMode::Back && area > 0) return;
    if (batch.state.cull == CullMode::Front && area < 0) return;
    const ScreenVertex* p[3] = {&v0, &v1, &v2};
    if (area < 0) {
        std::swap(p[1], p[2]);
        area = -area;
    }

    const std::int64_t minX = std::min({p[0]->x, p[1]->x, p[2]->x});
    const std::int64_t maxX = std::max({p[0]->x, p[1]->x, p[2]->x});
    const std::int64_t minY = std::min({p[0]->y, p[1]->y, p[2]->y});
    const std::int64_t maxY = std::max({p[0]->y, p[1]->y, p[2]->y});
    // Pixel centres sit at +1/2: the covered range is the centres inside the box.
    const int x0 = static_cast<int>(std::max<std::int64_t>(_x0, CeilPixel(minX - kHalf)));
    const int x1 = static_cast<int>(std::min<std::int64_t>(_x1, FloorPixel(maxX - kHalf)));
    const int y0 = static_cast<int>(std::max<std::int64_t>(_y0, CeilPixel(minY - kHalf)));
    const int y1 = static_cast<int>(std::min<std::int64_t>(_y1, FloorPixel(maxY - kHalf)));
    if (x0 > x1 || y0 > y1) return;

    Setup& s = out.triangles.emplace_back();
    s.x0 = x0;
    s.x1 = x1;
    s.y0 = y0;
    s.y1 = y1;
    struct Fixed {
        std::int64_t x, y;
    };
    const Fixed f0{p[0]->x, p[0]->y}, f1{p[1]->x, p[1]->y}, f2{p[2]->x, p[2]->y};
    s.edges[0] = MakeEdge(f0, f1);
    s.edges[1] = MakeEdge(f1, f2);
    s.edges[2] = MakeEdge(f2, f0);
    for (RasterEdge& e : s.edges) PrepareWalk(e, s.y0);

    const float fx[3] = {static_cast<float>(p[0]->x) / kOne, static_cast<float>(p[1]->x) / kOne,
                         static_cast<float>(p[2]->x) / kOne};
    const float fy[3] = {static_cast<float>(p[0]->y) / kOne, static_cast<float>(p[1]->y) / kOne,
                         static_cast<float>(p[2]->y) / kOne};
    const double invDet = static_cast<double>(kOne * kOne) / static_cast<double>(area);
    s.z = MakePlane(fx, fy, invDet, p[0]->z, p[1]->z, p[2]->z);
    const bool textured = batch.sampling >= 0;
    // One colour over the whole triangle (a lit block face) takes the flat kernels.
    const Color32 c0 = static_cast<Color32>(p[0]->color);
    const bool oneColor = c0 == static_cast<Color32>(p[1]->color) && c0 == static_cast<Color32>(p[2]->color);
    const bool varying = textured || (batch.varying && !oneColor);
    if (varying) {
        for (int i = 0; i < 4; ++i) {
            s.channel[i] = MakePlane(fx, fy, invDet, p[0]->color[i], p[1]->color[i], p[2]->color[i]);
            s.channelStep[i] = static_cast<std::int32_t>(RoundOf(s.channel[i].a * kColorFixed));
        }
    }
    s.sampling = batch.sampling;
    if (textured) {
        s.uvw[0] = MakePlane(fx, fy, invDet, p[0]->uw, p[1]->uw, p[2]->uw);
        s.uvw[1] = MakePlane(fx, fy, invDet, p[0]->vw, p[1]->vw, p[2]->vw);
        s.uvw[2] = MakePlane(fx, fy, invDet, p[0]->invW, p[1]->invW, p[2]->invW);
    }
    s.flat = batch.varying ? c0 : batch.flat32;
    const bool hasDepth = _target->hasDepth();
    s.fill = PickFill(batch.state.blend == BlendMode::Alpha, varying, textured,
                      hasDepth && batch.state.depthTest, hasDepth && batch.state.depthWrite);
}

}  // namespace engine
