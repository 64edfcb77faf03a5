// GL::DrawRecorded: the recorded screen-space lines and quads drawn into a frame.

#include <algorithm>
#include <cmath>

#include "engine/render/frame_buffer.h"
#include "engine/render/gl_immediate.h"

namespace engine {
namespace {

// A position in pixel units with its fraction kept: pixel 3 spans 3 to 4 and has its centre at
// 3.5.
struct Pixel {
    float x;
    float y;
};

// Applies the model matrix first, then scales 0..1 to the buffer's size: x = 0.25 on a buffer 200
// wide gives 50. Positions outside 0..1 are kept and land outside the buffer.
Pixel ToPixel(const FrameBuffer& target, const Matrix4x4& model, const Vector3& position) {
    const Vector3 p = model.MultiplyPoint3x4(position);
    return {p.x * static_cast<float>(target.width()), p.y * static_cast<float>(target.height())};
}

// Source is 0..1 and destination 0..255. With dst 100, src 1 and alpha 0.5 the sum is 127.5 + 50 =
// 177.5, which rounds to 178. The clamp catches source colours outside 0..1, which would otherwise
// wrap in the byte.
std::uint8_t Mix(std::uint8_t dst, float src, float alpha) {
    const float v = src * 255.0f * alpha + static_cast<float>(dst) * (1.0f - alpha);
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Ignores pixels off the buffer, so DrawLine need not clip. Destination alpha is mixed towards 1,
// so drawing over an opaque pixel leaves it opaque.
void Blend(FrameBuffer& target, int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= target.width() || y >= target.height()) return;
    const Color32 dst = target.GetPixel(x, y);
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    target.SetPixel(x, y,
                    Color32(Mix(dst.r, c.r, a), Mix(dst.g, c.g, a), Mix(dst.b, c.b, a), Mix(dst.a, 1.0f, a)));
}

// One pixel wide, every pixel the segment passes once (a DDA over the longer axis).
void DrawLine(FrameBuffer& target, Pixel a, Pixel b, const Color& colour) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // At least one step, so a zero-length segment does not divide by zero. From (0.5, 0.5) to
    // (4.5, 2.5) there are 4 steps, giving pixels (0,0), (1,1), (2,1), (3,2) and (4,2).
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Blend(target, static_cast<int>(std::floor(a.x + dx * t)), static_cast<int>(std::floor(a.y + dy * t)),
              colour);
    }
}

// Cross product whose sign tells the side of the line a-b the point is on; zero means on the line.
// For a (0,0), b (4,0) and point (1,2) it is 4 * 2 = 8.
float Edge(Pixel a, Pixel b, float x, float y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Pixel centres inside the convex quad, whichever way it winds.
void FillQuad(FrameBuffer& target, const Pixel (&q)[4], const Color& colour) {
    float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
    for (const Pixel& p : q) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The box is cut to the buffer; for a shape wholly outside, the start passes the end and the
    // loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(target.width() - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(target.height() - 1, static_cast<int>(std::ceil(maxY)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            bool anyPositive = false, anyNegative = false;
            for (int i = 0; i < 4; ++i) {
                const float e = Edge(q[i], q[(i + 1) % 4], cx, cy);
                anyPositive |= e > 0.0f;
                anyNegative |= e < 0.0f;
            }
            // A centre with edges of both signs is outside. Accepting either single sign makes the
            // winding irrelevant, and a centre exactly on an edge counts as inside.
            if (!(anyPositive && anyNegative)) Blend(target, x, y, colour);
        }
}

}  // namespace

void GL::DrawRecorded(FrameBuffer& target) {
    if (!target.empty()) {
        for (const GLBatch& batch : batches()) {
            if (!batch.ortho) continue;
            const auto& v = batch.vertices;
            switch (batch.mode) {
                case GLMode::Lines:
                    // Each primitive has one flat colour, that of its last vertex.
                    for (std::size_t i = 0; i + 1 < v.size(); i += 2)
                        DrawLine(target, ToPixel(target, batch.modelMatrix, v[i].position),
                                 ToPixel(target, batch.modelMatrix, v[i + 1].position), v[i + 1].colour);
                    break;
                case GLMode::Quads:
                    for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
                        const Pixel q[4] = {ToPixel(target, batch.modelMatrix, v[i].position),
                                            ToPixel(target, batch.modelMatrix, v[i + 1].position),
                                            ToPixel(target, batch.modelMatrix, v[i + 2].position),
                                            ToPixel(target, batch.modelMatrix, v[i + 3].position)};
                        FillQuad(target, q, v[i + 3].colour);
                    }
                    break;
                case GLMode::Triangles:
                    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
                        // The last corner is repeated so that FillQuad can take a triangle: the
                        // edge between equal points is always 0 and rules no pixel out.
                        const Pixel t[4] = {ToPixel(target, batch.modelMatrix, v[i].position),
                                            ToPixel(target, batch.modelMatrix, v[i + 1].position),
                                            ToPixel(target, batch.modelMatrix, v[i + 2].position),
                                            ToPixel(target, batch.modelMatrix, v[i + 2].position)};
                        FillQuad(target, t, v[i + 2].colour);
                    }
                    break;
            }
        }
    }
    // Runs for an empty target too, so batches do not pile up. It must follow the loop, which
    // walks the same list; a batch still open is neither drawn nor forgotten.
    ForgetBatches();
}

}  // namespace engine
