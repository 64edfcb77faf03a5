#pragma once
// TrailRenderer: a trail behind a moving object. Each drawn frame the renderer adds the object's
// position (RenderSystem), points older than `time` seconds of game time fall off, and the trail is
// drawn (DrawList) as a camera-facing strip from startWidth at the object to endWidth at its oldest
// point, in the material's colour. Frames that are not drawn add no points.

#include <span>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
  public:
    struct Point {
        Vector3 position;
        float time = 0.0f;  ///< game time it was added
    };

    TrailRenderer();
    ~TrailRenderer() override;

    /// Seconds a trail point lives.
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    /// While false no points are added; those there still age out.
    bool emitting = true;

    int positionCount() const { return static_cast<int>(_points.size()); }
    /// Oldest first.
    const std::vector<Point>& points() const { return _points; }
    /// Removes every trail point.
    void Clear() { _points.clear(); }
    /// Drops the points older than `time` at `now`, then adds the position when emitting and it moved.
    void AddPoint(Vector3 position, float now);

    Bounds bounds() const override;

    /// Every live trail renderer, in creation order.
    static std::span<const Ref<TrailRenderer>> all();

  private:
    std::vector<Point> _points;
};

}  // namespace engine
