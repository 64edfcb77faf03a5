#pragma once
// Rasterizer: draws triangles given in clip space into a FrameBuffer, with a depth buffer, flat or
// per-vertex colour and optional alpha blending.
//
// Triangles are clipped in homogeneous space (near, far, and a guard band around the viewport), then
// snapped to 1/256 pixel and filled span by span with exact integer edge functions and the top-left
// rule, so neighbouring triangles cover each pixel once. Filling is deferred to Flush, which works
// through the target tile by tile (in submission order within a tile) so each tile's pixels stay in
// cache; nothing is visible in the target before Flush. Depth is clip z mapped to 0 (near) .. 1 (far)
// and passes when less than or equal to the stored value. Vertex colours are interpolated linearly
// across the screen: exact for orthographic views, an approximation under perspective.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector4.h"

namespace engine {

class FrameBuffer;

namespace detail {
struct RasterTriangle;
}

enum class BlendMode { Opaque, Alpha };
/// Numbers as the "_Cull" material property stores them. Front faces wind clockwise on screen.
enum class CullMode { Off = 0, Front = 1, Back = 2 };

struct RasterState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Off;
    bool depthTest = true;
    bool depthWrite = true;
};

/// What Begin clears before the first triangle, tile by tile while each tile is in cache.
struct RasterClear {
    bool color = false;
    Color32 colorValue;
    bool depth = false;
};

/// Pixels from the bottom-left of the target.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class Rasterizer {
  public:
    static constexpr int kSubPixelBits = 8;
    /// Clip x and y are kept within this many half-viewports of the centre, which bounds the
    /// fixed-point coordinates (FrameBuffer::kMaxSize * 2.5 * 256 stays below 2^23).
    static constexpr float kGuardBand = 2.0f;

    /// The rectangles filled together: a tile's colour and depth (64 KB) stay in cache, and wide tiles
    /// cut fewer spans in two.
    static constexpr int kTileWidth = 256;
    static constexpr int kTileHeight = 32;

    Rasterizer();
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    /// Draws into the target's viewport (clipped to the target), after flushing what was queued for
    /// the previous target. The clear applies to the viewport at Flush. The target must live until Flush.
    void Begin(FrameBuffer& target, const PixelRect& viewport, const RasterClear& clear = {});
    /// Fills every queued triangle. Storage is kept, so steady frames do not allocate.
    void Flush();
    void SetState(const RasterState& state) { _state = state; }

    /// Triangles as index triples into clip; colors has one entry per vertex, or is empty for the
    /// flat colour. Indices must be valid (the caller checks meshes once, not per triangle).
    void DrawTriangles(std::span<const Vector4> clip, std::span<const Color> colors, Color flat,
                       std::span<const int> indices);

  private:
    struct ClipVertex {
        Vector4 position;
        Color color;
    };
    struct ScreenVertex {
        std::int64_t x, y;  // fixed point
        float z;
        Color color;
    };

    void DrawClipTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, unsigned outcodes);
    ScreenVertex ToScreen(const ClipVertex& v) const;
    void FillTriangle(const ScreenVertex& v0, const ScreenVertex& v1, const ScreenVertex& v2);
    void ClearTile(int x0, int y0, int x1, int y1);

    std::vector<detail::RasterTriangle> _triangles;
    std::vector<std::vector<std::uint32_t>> _bins;
    FrameBuffer* _target = nullptr;
    RasterState _state;
    RasterClear _clear;
    bool _varying = false;
    Color32 _flat32;
    // Viewport mapping and the scissor (inclusive pixel bounds).
    float _vx = 0, _vy = 0, _vw = 0, _vh = 0;
    int _x0 = 0, _y0 = 0, _x1 = -1, _y1 = -1;
};

}  // namespace engine
