#pragma once
// LineRenderer: a polyline kept as data (points, widths, colours) for the game to set and read, and
// drawn (DrawList) as a camera-facing strip: at point i of n the width is the lerp of startWidth to
// endWidth at i / (n - 1) times widthMultiplier, and the colour is the gradient there times the
// material's colour.

#include <span>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
  public:
    LineRenderer();
    ~LineRenderer() override;
    /// Every live line renderer, in creation order.
    static std::span<const Ref<LineRenderer>> all();

    int positionCount() const { return static_cast<int>(_positions.size()); }
    /// New points are at the origin.
    void SetPositionCount(int count);
    /// An index outside 0..positionCount-1 logs an error; the getter then gives zero.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, const Vector3& position);
    /// Replaces every point (and the count).
    void SetPositions(std::span<const Vector3> positions) {
        _positions.assign(positions.begin(), positions.end());
    }
    const std::vector<Vector3>& GetPositions() const { return _positions; }

    /// Points are world positions; otherwise they are local to the object.
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Gradient colorGradient;

    /// The gradient's first and last colour (with alpha).
    Color startColor() const { return colorGradient.Evaluate(0.0f); }
    Color endColor() const { return colorGradient.Evaluate(1.0f); }
    /// A two-key gradient from start to end.
    void SetColors(Color start, Color end);

    Bounds bounds() const override;

  private:
    std::vector<Vector3> _positions;
};

}  // namespace engine
