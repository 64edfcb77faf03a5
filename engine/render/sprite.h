#pragma once
// Sprite: a rectangle of a texture shown as a quad, with its pivot and pixels per world unit.

#include <array>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class Texture2D;

class Sprite final : public Object {
  public:
    Sprite();

    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    /// rect is in texture pixels from the bottom-left; pivot is normalised over the rect. A rect
    /// outside the texture, or a non-positive pixelsPerUnit, logs an error and is clamped (to the
    /// texture, or to 1).
    static Sprite* Create(Texture2D* texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
                          float pixelsPerUnit = kDefaultPixelsPerUnit);

    Texture2D* texture() const;
    const Rect& rect() const { return _rect; }
    /// In pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    /// The quad in local world units around the pivot.
    Bounds bounds() const;

    /// The quad's corners as texture coordinates, in the order top-left, bottom-left, bottom-right,
    /// top-right: index 1 is the rect's minimum and index 3 its maximum.
    const std::array<Vector2, 4>& uv() const { return _uv; }
    /// The same corners in local world units.
    std::array<Vector2, 4> vertices() const;
    /// Two clockwise triangles over the corners.
    static constexpr std::array<int, 6> kTriangles{0, 3, 2, 0, 2, 1};

  private:
    Ref<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = kDefaultPixelsPerUnit;
    std::array<Vector2, 4> _uv{};
};

}  // namespace engine
