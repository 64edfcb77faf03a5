#pragma once
// RectTransformUtility: screen points against UI rectangles. A null camera means a screen overlay: the
// screen point is taken straight down the view axis (+z) onto the rectangle's plane.

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
  public:
    /// The point of the rectangle's plane under the screen point, in the rectangle's local space. False
    /// (and local unchanged) when the plane is edge-on to the view.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& local);
    /// The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& world);
    /// Whether the screen point lies on the rectangle (edges at its minimum included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* camera = nullptr);
    /// A world point as a screen point: itself on an overlay, else through the camera.
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
};

}  // namespace engine
