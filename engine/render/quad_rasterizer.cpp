#include "engine/render/quad_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/frame_buffer.h"

namespace engine {
namespace {

constexpr int kFixedShift = 16;  // texel coordinates in 16.16
constexpr std::int64_t kFixedOne = std::int64_t{1} << kFixedShift;
constexpr int kSubPixelBits = 8;  // triangle vertices snap to 1/256 pixel
constexpr float kSubPixel = 1 << kSubPixelBits;

inline std::uint8_t Div255(unsigned v) {
    return static_cast<std::uint8_t>((v + 127u) / 255u);
}

inline Color32 Modulate(Color32 a, Color32 b) {
    return {Div255(a.r * b.r), Div255(a.g * b.g), Div255(a.b * b.b), Div255(a.a * b.a)};
}

inline void Blend(Color32& dst, Color32 src) {
    if (src.a == 255) {
        dst = src;
        return;
    }
    if (src.a == 0) return;
    const unsigned a = src.a, keep = 255u - a;
    dst = Color32(Div255(src.r * a + dst.r * keep), Div255(src.g * a + dst.g * keep),
                  Div255(src.b * a + dst.b * keep), Div255(src.a * a + dst.a * keep));
}

/// The drawable pixel rectangle: the clip inside the target, as [x0, x1) x [y0, y1).
struct Bounds {
    int x0, y0, x1, y1;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Bounds ClipBounds(const FrameBuffer& target, const PixelRect& clip) {
    return {std::max(clip.x, 0), std::max(clip.y, 0), std::min(clip.x + clip.width, target.width()),
            std::min(clip.y + clip.height, target.height())};
}

/// First pixel whose centre is at or past the edge.
inline int FirstCovered(float edge) {
    const float v = std::ceil(edge - 0.5f);
    return v < -1e9f ? -1000000000 : (v > 1e9f ? 1000000000 : static_cast<int>(v));
}

class Sampler {
  public:
    explicit Sampler(const QuadTexture& t) : _t(t) {}

    /// The sample at texel coordinates in 16.16 (texel centres at .5).
    Color32 Sample(std::int64_t u, std::int64_t v) const {
        if (!_t.bilinear) return Texel(Floor(u), Floor(v));
        u -= kFixedOne / 2;
        v -= kFixedOne / 2;
        const int x = Floor(u), y = Floor(v);
        const unsigned fx = static_cast<unsigned>((u >> (kFixedShift - 8)) & 0xff);
        const unsigned fy = static_cast<unsigned>((v >> (kFixedShift - 8)) & 0xff);
        if (fx == 0 && fy == 0) return Texel(x, y);
        const Color32 a = Texel(x, y), b = Texel(x + 1, y), c = Texel(x, y + 1), d = Texel(x + 1, y + 1);
        const unsigned w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy,
                       w11 = fx * fy;
        const auto mix = [&](unsigned p, unsigned q, unsigned r, unsigned s) {
            return static_cast<std::uint8_t>((p * w00 + q * w10 + r * w01 + s * w11 + 32768u) >> 16);
        };
        return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
                mix(a.a, b.a, c.a, d.a)};
    }

    /// Coverage only (alpha textures).
    std::uint8_t Coverage(std::int64_t u, std::int64_t v) const {
        if (!_t.bilinear) return AlphaAt(Floor(u), Floor(v));
        u -= kFixedOne / 2;
        v -= kFixedOne / 2;
        const int x = Floor(u), y = Floor(v);
        const unsigned fx = static_cast<unsigned>((u >> (kFixedShift - 8)) & 0xff);
        const unsigned fy = static_cast<unsigned>((v >> (kFixedShift - 8)) & 0xff);
        if (fx == 0 && fy == 0) return AlphaAt(x, y);
        const unsigned w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy,
                       w11 = fx * fy;
        return static_cast<std::uint8_t>((AlphaAt(x, y) * w00 + AlphaAt(x + 1, y) * w10 +
                                          AlphaAt(x, y + 1) * w01 + AlphaAt(x + 1, y + 1) * w11 + 32768u) >>
                                         16);
    }

  private:
    static int Floor(std::int64_t fixed) { return static_cast<int>(fixed >> kFixedShift); }

    int Wrap(int i, int size) const {
        if (_t.repeat) {
            i %= size;
            return i < 0 ? i + size : i;
        }
        return i < 0 ? 0 : (i >= size ? size - 1 : i);
    }

    std::uint8_t AlphaAt(int x, int y) const {
        x = Wrap(x, _t.width);
        y = Wrap(y, _t.height);
        if (_t.format == QuadTexture::Format::Alpha)
            return static_cast<const std::uint8_t*>(_t.pixels)[static_cast<std::size_t>(y) * _t.stride + x];
        return static_cast<const Color32*>(_t.pixels)[static_cast<std::size_t>(y) * _t.stride + x].a;
    }

    Color32 Texel(int x, int y) const {
        x = Wrap(x, _t.width);
        y = Wrap(y, _t.height);
        const std::size_t at = static_cast<std::size_t>(y) * _t.stride + x;
        if (_t.format == QuadTexture::Format::Alpha)
            return {255, 255, 255, static_cast<const std::uint8_t*>(_t.pixels)[at]};
        return static_cast<const Color32*>(_t.pixels)[at];
    }

    const QuadTexture& _t;
};

inline std::int64_t ToFixed(double texels) {
    return static_cast<std::int64_t>(std::llround(texels * static_cast<double>(kFixedOne)));
}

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
        for (int x = b.x0; x < b.x1; ++x) Blend(row[x], color);
    }
}

}  // namespace

void QuadRasterizer::DrawRect(FrameBuffer& target, const Rect& pixels, const Rect& uv, Color32 tint,
                              const QuadTexture& texture, const PixelRect& clip) {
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
    const Sampler sampler(texture);
    // Texels per pixel along each axis, and the texel coordinate at the first pixel centre.
    const double su = static_cast<double>(uv.width) * texture.width / pixels.width;
    const double sv = static_cast<double>(uv.height) * texture.height / pixels.height;
    const double u0 = static_cast<double>(uv.x) * texture.width + (b.x0 + 0.5 - pixels.x) * su;
    const std::int64_t du = ToFixed(su);
    const int width = target.width();
    Color32* out = target.color().data();
    const bool coverage = texture.format == QuadTexture::Format::Alpha;
    for (int y = b.y0; y < b.y1; ++y) {
        const std::int64_t v =
            ToFixed(static_cast<double>(uv.y) * texture.height + (y + 0.5 - pixels.y) * sv);
        std::int64_t u = ToFixed(u0);
        Color32* row = out + static_cast<std::size_t>(y) * width;
        if (coverage) {
            for (int x = b.x0; x < b.x1; ++x, u += du) {
                const unsigned c = sampler.Coverage(u, v);
                if (c == 0) continue;
                Blend(row[x], Color32(tint.r, tint.g, tint.b, Div255(c * tint.a)));
            }
        } else {
            for (int x = b.x0; x < b.x1; ++x, u += du) Blend(row[x], Modulate(sampler.Sample(u, v), tint));
        }
    }
}

void QuadRasterizer::DrawTriangles(FrameBuffer& target, std::span<const QuadVertex> vertices,
                                   std::span<const int> indices, const QuadTexture& texture,
                                   const PixelRect& clip) {
    if (target.empty()) return;
    const Bounds bounds = ClipBounds(target, clip);
    if (bounds.empty()) return;
    const Sampler sampler(texture);
    const bool textured = !texture.empty();
    const int width = target.width();
    Color32* out = target.color().data();
    const int count = static_cast<int>(vertices.size());

    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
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
            px[i] = finite ? std::llround(static_cast<double>(x) * kSubPixel) : 0;
            py[i] = finite ? std::llround(static_cast<double>(y) * kSubPixel) : 0;
        }
        if (!finite) continue;
        std::int64_t area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
        if (area == 0) continue;
        if (area < 0) {  // make it counter-clockwise (y up)
            std::swap(px[1], px[2]);
            std::swap(py[1], py[2]);
            std::swap(v[1], v[2]);
            area = -area;
        }
        const auto floorPixel = [](std::int64_t fixed) { return static_cast<int>(fixed >> kSubPixelBits); };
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
                gx += attr[i] * static_cast<double>(edges[i].a) * kSubPixel * inv;
                gy += attr[i] * static_cast<double>(edges[i].b) * kSubPixel * inv;
                base += attr[i] * static_cast<double>(edges[i].c) * inv;
            }
        };
        double ux, uy, ub, vx, vy, vb;
        plane(v[0]->uv.x, v[1]->uv.x, v[2]->uv.x, ux, uy, ub);
        plane(v[0]->uv.y, v[1]->uv.y, v[2]->uv.y, vx, vy, vb);
        const bool flat = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
        double cg[4][3];
        if (!flat) {
            plane(v[0]->color.r, v[1]->color.r, v[2]->color.r, cg[0][0], cg[0][1], cg[0][2]);
            plane(v[0]->color.g, v[1]->color.g, v[2]->color.g, cg[1][0], cg[1][1], cg[1][2]);
            plane(v[0]->color.b, v[1]->color.b, v[2]->color.b, cg[2][0], cg[2][1], cg[2][2]);
            plane(v[0]->color.a, v[1]->color.a, v[2]->color.a, cg[3][0], cg[3][1], cg[3][2]);
        }
        const auto channel = [](double value) {
            const long rounded = std::lround(value);
            return static_cast<std::uint8_t>(rounded < 0 ? 0 : (rounded > 255 ? 255 : rounded));
        };

        for (int y = y0; y < y1; ++y) {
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
                const double cx = x + 0.5;
                Color32 color = v[0]->color;
                if (!flat)
                    color = {channel(cg[0][2] + cg[0][0] * cx + cg[0][1] * cy),
                             channel(cg[1][2] + cg[1][0] * cx + cg[1][1] * cy),
                             channel(cg[2][2] + cg[2][0] * cx + cg[2][1] * cy),
                             channel(cg[3][2] + cg[3][0] * cx + cg[3][1] * cy)};
                if (textured) {
                    const double u = (ub + ux * cx + uy * cy) * texture.width;
                    const double tv = (vb + vx * cx + vy * cy) * texture.height;
                    color = Modulate(sampler.Sample(ToFixed(u), ToFixed(tv)), color);
                }
                Blend(row[x], color);
            }
        }
    }
}

}  // namespace engine
