/*
 * Builds one independent quad per pair of neighbouring points, so a line of n points gives at most
 * n - 1 quads. Points are scaled into the rectangle first and the thickness is applied afterwards,
 * so stretching the rectangle does not thicken the line.
 */
#include "engine/ui/ui_line_renderer.h"

#include <cmath>

#include "engine/reflect/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

void UILineRenderer::OnPopulateMesh(VertexHelper& vh) {
    const RectTransform* rt = rectTransform();
    // Written as a negated comparison so that a NaN thickness is refused along with zero and
    // negative ones.
    if (rt == nullptr || points.size() < 2 || !(lineThickness > 0.0f)) return;
    const Rect r = rt->rect();
    const Color32 c = color;
    const float half = lineThickness * 0.5f;
    const auto place = [&](Vector2 p) { return Vector2(r.x + p.x * r.width, r.y + p.y * r.height); };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = place(points[i]), b = place(points[i + 1]);
        const Vector2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Repeated points have no direction, and the division below would be by zero.
        if (!(length > 0.0f)) continue;
        // With thickness 2, a segment from (0, 0) to (10, 0) has along (1, 0) and across (0, 1),
        // so its quad spans x -1 to 11 and y -1 to 1.
        const Vector2 along = d * (half / length);
        const Vector2 across(-along.y, along.x);
        const Vector2 start = a - along, end = b + along;
        const UIVertex quad[4] = {{Vector3(start - across), c, {0.0f, 0.0f}},
                                  {Vector3(start + across), c, {0.0f, 1.0f}},
                                  {Vector3(end + across), c, {1.0f, 1.0f}},
                                  {Vector3(end - across), c, {1.0f, 0.0f}}};
        vh.AddUIVertexQuad(quad);
    }
}

void UILineRenderer::RegisterType(TypeBuilder<UILineRenderer>& builder) {
    builder.Field("points", &UILineRenderer::points).Field("lineThickness", &UILineRenderer::lineThickness);
}

}  // namespace engine
