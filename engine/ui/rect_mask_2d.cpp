/*
 * Turns the mask's four world corners into an axis-aligned box, so a rotated mask clips to more
 * than its own area: a square of side 100 turned by 45 degrees gives a box about 141 wide.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>
#include <array>

#include "engine/ui/rect_transform.h"

namespace engine {

Rect RectMask2D::screenRect() const {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr) return {};
    std::array<Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    // Starting from a real corner, not from zero, keeps the origin out of the box.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vector3& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
