#include "engine/render/rasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/frame_buffer.h"

namespace engine {
namespace {

constexpr std::int64_t kOne = std::int64_t{1} << Rasterizer::kSubPixelBits;
constexpr std::int64_t kHalf = kOne / 2;
// Clip w below this has no image (a point on the camera plane); it is clipped away like the near plane.
constexpr float kMinW = 1e-6f;
constexpr int kPlaneCount = 7;
// A triangle clipped by every plane gains at most one vertex per plane.
constexpr int kMaxClipVertices = 3 + kPlaneCount;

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
    return code;
}

// Signed distance to the plane of the outcode bit; inside is >= 0.
float PlaneDistance(int plane, const Vector4& p) {
    const float g = Rasterizer::kGuardBand * p.w;
    switch (plane) {
        case 0: return g + p.x;
        case 1: return g - p.x;
        case 2: return g + p.y;
        case 3: return g - p.y;
        case 4: return p.w + p.z;
        case 5: return p.w - p.z;
        default: return p.w - kMinW;
    }
}

// Arithmetic shifts are floor divisions by kOne (C++20 defines them for negative values).
std::int64_t FloorPixel(std::int64_t v) { return v >> Rasterizer::kSubPixelBits; }
std::int64_t CeilPixel(std::int64_t v) { return -((-v) >> Rasterizer::kSubPixelBits); }

// Smallest x in lo..hi+1 with d * x >= r, for d > 0 (hi + 1: none). The double quotient is a first
// guess that the exact integer test then corrects by a step at most.
int SmallestAtLeast(std::int64_t r, std::int64_t d, int lo, int hi) {
    const double q = static_cast<double>(r) / static_cast<double>(d);
    if (q < lo - 0.5) return lo;
    if (q > hi + 0.5) return hi + 1;
    auto x = static_cast<std::int64_t>(std::ceil(q));
    while (d * x < r) ++x;
    while (d * (x - 1) >= r) --x;
    return static_cast<int>(std::clamp<std::int64_t>(x, lo, std::int64_t{hi} + 1));
}

// Largest x in lo-1..hi with d * x >= r, for d < 0 (lo - 1: none).
int LargestAtLeast(std::int64_t r, std::int64_t d, int lo, int hi) {
    const double q = static_cast<double>(r) / static_cast<double>(d);
    if (q > hi + 0.5) return hi;
    if (q < lo - 0.5) return lo - 1;
    auto x = static_cast<std::int64_t>(std::floor(q));
    while (d * x < r) --x;
    while (d * (x + 1) >= r) ++x;
    return static_cast<int>(std::clamp<std::int64_t>(x, std::int64_t{lo} - 1, hi));
}

struct Edge {
    std::int64_t a, b, c;
    std::int64_t bias;  // 0 where pixels on the edge belong to this triangle (top-left rule), else 1
};

template <class V>
Edge MakeEdge(const V& from, const V& to) {
    Edge e;
    e.a = from.y - to.y;
    e.b = to.x - from.x;
    e.c = from.x * to.y - from.y * to.x;
    // Counter-clockwise with y up: left edges run downwards (a > 0), top edges run leftwards.
    e.bias = (e.a > 0 || (e.a == 0 && e.b < 0)) ? 0 : 1;
    return e;
}

// value(x, y) = a * x + b * y + c over pixel coordinates.
struct Plane {
    float a = 0, b = 0, c = 0;
    float Row(float yCentre) const { return b * yCentre + c + a * 0.5f; }
};

struct Setup {
    Edge edges[3];
    Plane z;
    Plane r, g, b, alpha, invW;  // per-vertex colour over w, and 1 / w
    int y0, y1, x0, x1;
    int width;
    Color32* color;
    float* depth;
    Color32 flat;
};

std::uint8_t ToByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

std::uint8_t BlendByte(std::uint8_t src, std::uint8_t dst, unsigned alpha) {
    return static_cast<std::uint8_t>((src * alpha + dst * (255u - alpha) + 127u) / 255u);
}

template <bool kBlend, bool kVarying, bool kDepthTest, bool kDepthWrite>
void FillSpans(const Setup& s) {
    for (int y = s.y0; y <= s.y1; ++y) {
        const std::int64_t py = std::int64_t{y} * kOne + kHalf;
        int xl = s.x0, xr = s.x1;
        bool empty = false;
        for (const Edge& e : s.edges) {
            const std::int64_t k = e.b * py + e.c;
            if (e.a == 0) {
                if (k < e.bias) empty = true;
                continue;
            }
            // a * (x * kOne + kHalf) + k >= bias
            const std::int64_t r = e.bias - k - e.a * kHalf;
            if (e.a > 0)
                xl = std::max(xl, SmallestAtLeast(r, e.a * kOne, s.x0, s.x1));
            else
                xr = std::min(xr, LargestAtLeast(r, e.a * kOne, s.x0, s.x1));
        }
        if (empty || xl > xr) continue;

        const float yc = static_cast<float>(y) + 0.5f;
        const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width);
        Color32* colorRow = s.color + rowStart;
        float* depthRow = kDepthTest || kDepthWrite ? s.depth + rowStart : nullptr;
        const float zRow = s.z.Row(yc);
        float rRow = 0, gRow = 0, bRow = 0, aRow = 0, wRow = 0;
        if constexpr (kVarying) {
            rRow = s.r.Row(yc);
            gRow = s.g.Row(yc);
            bRow = s.b.Row(yc);
            aRow = s.alpha.Row(yc);
            wRow = s.invW.Row(yc);
        }
        for (int x = xl; x <= xr; ++x) {
            const float fx = static_cast<float>(x);
            const float z = s.z.a * fx + zRow;
            if constexpr (kDepthTest) {
                if (!(z <= depthRow[x])) continue;
            }
            if constexpr (kDepthWrite) depthRow[x] = z;
            Color32 src = s.flat;
            if constexpr (kVarying) {
                const float w = 1.0f / (s.invW.a * fx + wRow);
                src = Color32(ToByte((s.r.a * fx + rRow) * w), ToByte((s.g.a * fx + gRow) * w),
                              ToByte((s.b.a * fx + bRow) * w), ToByte((s.alpha.a * fx + aRow) * w));
            }
            if constexpr (kBlend) {
                Color32& dst = colorRow[x];
                const unsigned alpha = src.a;
                dst = Color32(BlendByte(src.r, dst.r, alpha), BlendByte(src.g, dst.g, alpha),
                              BlendByte(src.b, dst.b, alpha), BlendByte(src.a, dst.a, alpha));
            } else {
                colorRow[x] = src;
            }
        }
    }
}

using FillFn = void (*)(const Setup&);

template <bool kBlend, bool kVarying>
FillFn PickDepth(bool test, bool write) {
    if (test) return write ? &FillSpans<kBlend, kVarying, true, true> : &FillSpans<kBlend, kVarying, true, false>;
    return write ? &FillSpans<kBlend, kVarying, false, true> : &FillSpans<kBlend, kVarying, false, false>;
}

FillFn PickFill(bool blend, bool varying, bool depthTest, bool depthWrite) {
    if (blend) return varying ? PickDepth<true, true>(depthTest, depthWrite) : PickDepth<true, false>(depthTest, depthWrite);
    return varying ? PickDepth<false, true>(depthTest, depthWrite) : PickDepth<false, false>(depthTest, depthWrite);
}

// The plane through three vertices' values, over pixel coordinates (fx, fy).
Plane MakePlane(const float fx[3], const float fy[3], double invDet, float q0, float q1, float q2) {
    const double dx1 = fx[1] - fx[0], dy1 = fy[1] - fy[0], dx2 = fx[2] - fx[0], dy2 = fy[2] - fy[0];
    const double dq1 = static_cast<double>(q1) - q0, dq2 = static_cast<double>(q2) - q0;
    const double a = (dq1 * dy2 - dq2 * dy1) * invDet;
    const double b = (dq2 * dx1 - dq1 * dx2) * invDet;
    Plane p;
    p.a = static_cast<float>(a);
    p.b = static_cast<float>(b);
    p.c = static_cast<float>(q0 - a * fx[0] - b * fy[0]);
    return p;
}

}  // namespace

void Rasterizer::Begin(FrameBuffer& target, const PixelRect& viewport) {
    _target = &target;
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
                               std::span<const int> indices) {
    if (_target == nullptr || _target->empty() || _x0 > _x1 || _y0 > _y1) return;
    _varying = !colors.empty();
    _flat = flat;
    _flat32 = static_cast<Color32>(flat);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto ia = static_cast<std::size_t>(indices[i]);
        const auto ib = static_cast<std::size_t>(indices[i + 1]);
        const auto ic = static_cast<std::size_t>(indices[i + 2]);
        const unsigned oa = Outcode(clip[ia]), ob = Outcode(clip[ib]), oc = Outcode(clip[ic]);
        if ((oa & ob & oc) != 0) continue;  // wholly outside one plane
        ClipVertex a{clip[ia], _varying ? colors[ia] : flat};
        ClipVertex b{clip[ib], _varying ? colors[ib] : flat};
        ClipVertex c{clip[ic], _varying ? colors[ic] : flat};
        DrawClipTriangle(a, b, c, oa | ob | oc);
    }
}

void Rasterizer::DrawClipTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, unsigned outcodes) {
    if (outcodes == 0) {
        FillTriangle(ToScreen(a), ToScreen(b), ToScreen(c));
        return;
    }
    ClipVertex bufferA[kMaxClipVertices], bufferB[kMaxClipVertices];
    ClipVertex* in = bufferA;
    ClipVertex* out = bufferB;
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
            if (dp >= 0.0f) out[outCount++] = p;
            if ((dp >= 0.0f) != (dq >= 0.0f)) {
                const float t = dp / (dp - dq);
                ClipVertex v;
                v.position = Vector4(p.position.x + (q.position.x - p.position.x) * t,
                                     p.position.y + (q.position.y - p.position.y) * t,
                                     p.position.z + (q.position.z - p.position.z) * t,
                                     p.position.w + (q.position.w - p.position.w) * t);
                v.color = Color::LerpUnclamped(p.color, q.color, t);
                out[outCount++] = v;
            }
        }
        std::swap(in, out);
        count = outCount;
    }
    if (count < 3) return;
    const ScreenVertex first = ToScreen(in[0]);
    ScreenVertex previous = ToScreen(in[1]);
    for (int i = 2; i < count; ++i) {
        const ScreenVertex next = ToScreen(in[i]);
        FillTriangle(first, previous, next);
        previous = next;
    }
}

Rasterizer::ScreenVertex Rasterizer::ToScreen(const ClipVertex& v) const {
    const float invW = 1.0f / v.position.w;
    const float sx = _vx + (v.position.x * invW * 0.5f + 0.5f) * _vw;
    const float sy = _vy + (v.position.y * invW * 0.5f + 0.5f) * _vh;
    ScreenVertex s;
    s.x = static_cast<std::int64_t>(std::lrint(sx * static_cast<float>(kOne)));
    s.y = static_cast<std::int64_t>(std::lrint(sy * static_cast<float>(kOne)));
    s.z = v.position.z * invW * 0.5f + 0.5f;
    s.invW = invW;
    s.colorOverW = _varying ? v.color * invW : v.color;
    return s;
}

void Rasterizer::FillTriangle(const ScreenVertex& v0, const ScreenVertex& v1, const ScreenVertex& v2) {
    std::int64_t area = (v1.x - v0.x) * (v2.y - v0.y) - (v1.y - v0.y) * (v2.x - v0.x);
    if (area == 0) return;
    // Counter-clockwise on screen (y up) is a back face.
    if (_state.cull == CullMode::Back && area > 0) return;
    if (_state.cull == CullMode::Front && area < 0) return;
    const ScreenVertex* p[3] = {&v0, &v1, &v2};
    if (area < 0) {
        std::swap(p[1], p[2]);
        area = -area;
    }

    Setup s;
    const std::int64_t minX = std::min({p[0]->x, p[1]->x, p[2]->x});
    const std::int64_t maxX = std::max({p[0]->x, p[1]->x, p[2]->x});
    const std::int64_t minY = std::min({p[0]->y, p[1]->y, p[2]->y});
    const std::int64_t maxY = std::max({p[0]->y, p[1]->y, p[2]->y});
    // Pixel centres sit at +1/2: the covered range is the centres inside the box.
    s.x0 = static_cast<int>(std::max<std::int64_t>(_x0, CeilPixel(minX - kHalf)));
    s.x1 = static_cast<int>(std::min<std::int64_t>(_x1, FloorPixel(maxX - kHalf)));
    s.y0 = static_cast<int>(std::max<std::int64_t>(_y0, CeilPixel(minY - kHalf)));
    s.y1 = static_cast<int>(std::min<std::int64_t>(_y1, FloorPixel(maxY - kHalf)));
    if (s.x0 > s.x1 || s.y0 > s.y1) return;

    struct Fixed {
        std::int64_t x, y;
    };
    const Fixed f0{p[0]->x, p[0]->y}, f1{p[1]->x, p[1]->y}, f2{p[2]->x, p[2]->y};
    s.edges[0] = MakeEdge(f0, f1);
    s.edges[1] = MakeEdge(f1, f2);
    s.edges[2] = MakeEdge(f2, f0);

    const float fx[3] = {static_cast<float>(p[0]->x) / kOne, static_cast<float>(p[1]->x) / kOne,
                         static_cast<float>(p[2]->x) / kOne};
    const float fy[3] = {static_cast<float>(p[0]->y) / kOne, static_cast<float>(p[1]->y) / kOne,
                         static_cast<float>(p[2]->y) / kOne};
    const double invDet = static_cast<double>(kOne * kOne) / static_cast<double>(area);
    s.z = MakePlane(fx, fy, invDet, p[0]->z, p[1]->z, p[2]->z);
    if (_varying) {
        s.r = MakePlane(fx, fy, invDet, p[0]->colorOverW.r, p[1]->colorOverW.r, p[2]->colorOverW.r);
        s.g = MakePlane(fx, fy, invDet, p[0]->colorOverW.g, p[1]->colorOverW.g, p[2]->colorOverW.g);
        s.b = MakePlane(fx, fy, invDet, p[0]->colorOverW.b, p[1]->colorOverW.b, p[2]->colorOverW.b);
        s.alpha = MakePlane(fx, fy, invDet, p[0]->colorOverW.a, p[1]->colorOverW.a, p[2]->colorOverW.a);
        s.invW = MakePlane(fx, fy, invDet, p[0]->invW, p[1]->invW, p[2]->invW);
    }
    s.width = _target->width();
    s.color = _target->color().data();
    s.depth = _target->hasDepth() ? _target->depth().data() : nullptr;
    s.flat = _flat32;

    const bool hasDepth = s.depth != nullptr;
    PickFill(_state.blend == BlendMode::Alpha, _varying, hasDepth && _state.depthTest,
             hasDepth && _state.depthWrite)(s);
}

}  // namespace engine
