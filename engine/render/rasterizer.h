#pragma once
// Rasterizer: draws triangles given in clip space into a FrameBuffer, with a depth buffer, flat or
// per-vertex colour, optional nearest-texel texturing and optional alpha blending.
//
// Triangles are clipped in homogeneous space (near, far, and a guard band around the viewport), then
// snapped to 1/256 pixel and filled span by span with exact integer edge functions and the top-left
// rule, so neighbouring triangles cover each pixel once. Filling is deferred to Flush, which works
// through the target tile by tile (in submission order within a tile) so each tile's pixels stay in
// cache; nothing is visible in the target before Flush. Depth is clip z mapped to 0 (near) .. 1 (far)
// and passes when less than or equal to the stored value. A flush that clears depth keeps it in each
// tile's scratch and leaves the target's depth buffer as it was (nothing reads it back); one that
// does not clear depth tests against the target's buffer and writes it. Vertex colours are interpolated
// linearly across the screen: exact for orthographic views, an approximation under perspective. Texture
// coordinates are interpolated with perspective correction.
//
// DrawTriangles copies what it is given and returns; Flush sets the triangles up (clipping, snapping,
// edge and plane equations) in runs of submission order, then fills the tiles. With a worker pool set,
// both steps are shared between the pool's threads and the calling thread. A triangle's set-up does
// not depend on any other, and each tile is filled by one thread in submission order, exactly as the
// one-thread path fills it, so the pixels are the same byte for byte whatever the thread count.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/render/texture.h"

namespace engine {

class FrameBuffer;
class WorkerPool;

namespace detail {
struct RasterTriangle;
struct RasterTarget;
}  // namespace detail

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

/// A texture as the rasteriser samples it: the nearest texel, rows from the bottom up. Texture
/// coordinates become uv * scale + offset before the lookup.
struct RasterTexture {
    /// width * height pixels, which must live until Flush; null samples as opaque white.
    const Color32* pixels = nullptr;
    int width = 0;
    int height = 0;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    Vector2 scale{1.0f, 1.0f};
    Vector2 offset{0.0f, 0.0f};
};

/// Per-pixel texturing: the colour times lerp(main, blend, blendFactor), then moved toward white by
/// whiten (0 none, 1 white).
struct RasterSampling {
    RasterTexture main;
    RasterTexture blend;
    float blendFactor = 0.0f;
    float whiten = 0.0f;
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
    /// Set-up and tiles go to the pool's threads at Flush too; null (the default) works on the calling
    /// thread only, as does a Flush called from one of the pool's own threads. The pool must outlive
    /// this rasteriser or be unset first, and should have its threads free at Flush: Flush waits for
    /// every job it queued.
    void SetWorkerPool(WorkerPool* pool) { _pool = pool; }
    WorkerPool* workerPool() const { return _pool; }

    /// Triangles as index triples into clip; colors has one entry per vertex, or is empty for the
    /// flat colour. With sampling, uvs holds one texture coordinate per vertex (empty reads as 0, 0)
    /// and the pixels are textured; the sampled pixels must live until Flush. The arrays are copied,
    /// so the caller may reuse them at once. Indices must be valid (the caller checks meshes once, not
    /// per triangle).
    void DrawTriangles(std::span<const Vector4> clip, std::span<const Color> colors, Color flat,
                       std::span<const int> indices, std::span<const Vector2> uvs = {},
                       const RasterSampling* sampling = nullptr);

  private:
    struct ClipVertex {
        Vector4 position;
        Color color;
        Vector2 uv;
    };
    struct ScreenVertex {
        std::int64_t x, y;  // fixed point
        float z;
        Color color;
        float uw, vw, invW;  // texture coordinates over w, and 1 / w
    };
    /// One DrawTriangles call, its data copied into the flush's own arrays.
    struct Batch {
        RasterState state;
        Color flat;
        Color32 flat32;
        bool varying;
        int sampling;  // index into _samplings, or -1
        std::size_t vertexStart, colorStart, uvStart, indexStart;
        std::size_t triangleStart, triangleCount;  // in the flush's triangle order
    };
    /// A run of the flush's triangles set up by one thread, with its own tile bins.
    struct Chunk {
        std::vector<detail::RasterTriangle> triangles;
        std::vector<std::vector<std::uint32_t>> bins;  // per tile, indices into triangles
    };

    void SetUpChunk(int chunk);
    void SetUpTriangle(const Batch& batch, std::size_t ia, std::size_t ib, std::size_t ic, Chunk& out) const;
    void ClipTriangle(const Batch& batch, const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                      unsigned outcodes, Chunk& out) const;
    ScreenVertex ToScreen(const ClipVertex& v) const;
    void QueueTriangle(const Batch& batch, const ScreenVertex& v0, const ScreenVertex& v1,
                       const ScreenVertex& v2, Chunk& out) const;
    void ClearTile(const detail::RasterTarget& target, int x0, int y0, int x1, int y1);
    /// Clears and fills one tile of the current flush.
    void FillTile(int tile);
    /// Sets up every run and fills every tile, on this thread and the pool's.
    void RunFlush();
    /// Takes set-up runs until none is left, waits for the runs others took, then takes tiles.
    void TakeFlushWork();

    // What DrawTriangles queued since the last Flush.
    std::vector<Batch> _batches;
    std::vector<Vector4> _vertices;
    std::vector<Color> _colors;
    std::vector<Vector2> _uvs;
    std::vector<int> _indices;  // relative to their batch's first vertex
    std::vector<RasterSampling> _samplings;
    std::size_t _triangleCount = 0;
    std::vector<Chunk> _chunks;
    int _chunkCount = 0;

    FrameBuffer* _target = nullptr;
    RasterState _state;
    RasterClear _clear;

    // The flush in progress, shared with the pool's threads.
    WorkerPool* _pool = nullptr;
    int _tilesX = 0;
    int _tileCount = 0;
    bool _flushClears = false;
    std::atomic<int> _nextChunk{0};
    std::atomic<int> _chunksDone{0};
    std::atomic<int> _nextTile{0};
    std::mutex _helpersMutex;
    std::condition_variable _helpersDone;
    int _helpersRunning = 0;
    // Viewport mapping and the scissor (inclusive pixel bounds).
    float _vx = 0, _vy = 0, _vw = 0, _vh = 0;
    int _x0 = 0, _y0 = 0, _x1 = -1, _y1 = -1;
};

}  // namespace engine
