#pragma once
// QuadRasterizer: draws screen-space 2-D geometry (the UI's quads and meshes) into a FrameBuffer at
// once: each vertex colour times a texture sample, blended over the target by its alpha (the target's
// alpha blends the same way), clipped to a pixel rectangle. No depth. A pixel is covered when its centre
// is inside (edges shared by two triangles cover each pixel once: the top-left rule).
//
// Textures are read through a view, so 2-D textures, render targets and glyph atlases (coverage only:
// white with the coverage as alpha) all draw the same way; a view with no pixels samples opaque white.
// Bilinear sampling reads the four texels around the sample point with 8-bit weights; point sampling
// the texel under it. Both give the same pixels on every machine (the SSE2 rows and the plain ones
// compute alike). Main thread only: the row tables are shared scratch.

#include <cstdint>
#include <span>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/rasterizer.h"

namespace engine {

class FrameBuffer;

struct QuadTexture {
    enum class Format { Rgba, Alpha };
    /// Rows bottom first: Color32 for Rgba, one byte of coverage for Alpha. Null samples white.
    const void* pixels = nullptr;
    int width = 0;
    int height = 0;
    /// Texels from one row to the next.
    int stride = 0;
    Format format = Format::Rgba;
    bool bilinear = true;
    /// Coordinates outside 0..1 wrap; otherwise they clamp to the edge.
    bool repeat = false;

    bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
};

struct QuadVertex {
    Vector2 position;  ///< pixels from the bottom-left of the target
    Vector2 uv;
    Color32 color{255, 255, 255, 255};
};

class QuadRasterizer {
  public:
    /// An axis-aligned rectangle in pixels showing the uv rectangle of the texture, tinted: the path
    /// images and glyphs take.
    static void DrawRect(FrameBuffer& target, const Rect& pixels, const Rect& uv, Color32 tint,
                         const QuadTexture& texture, const PixelRect& clip);
    /// Triangles as index triples into vertices (either winding). Triples naming a missing vertex are
    /// skipped.
    static void DrawTriangles(FrameBuffer& target, std::span<const QuadVertex> vertices,
                              std::span<const int> indices, const QuadTexture& texture,
                              const PixelRect& clip);
};

}  // namespace engine
