/*
 * Spreads a container's children vertically by rewriting their anchors whenever
 * DistributeButtonsVertically is called. Child order decides height: the first child goes lowest.
 * Running it again gives the same layout, since each y comes from the index alone.
 */
#include "game/front-end/screen/ui_line_point_container.h"

#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "tavik-common/core/Console/d.h"

void UILinePointContainer::DistributeButtonsVertically() {
    const engine::Transform* container = pointsContaner.Get();
    if (container == nullptr) {
        D::Error("UI", "UILinePointContainer has no points container", this);
        return;
    }
    const int count = container->childCount();
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* point = engine::RectTransform::Of(container->GetChild(i));
        if (point == nullptr) {
            // A skipped child still counts towards the spacing, so its place stays as a gap.
            D::Error("UI", "UILinePointContainer: a point without a rectangle is left where it is", this);
            continue;
        }
        // Five children get 0, 0.25, 0.5, 0.75 and 1; the check on count avoids dividing 0 by 0
        // for a lone child.
        const float y = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const engine::Vector2 anchor{point->anchorMin().x, y};
        // Equal anchors with a size of zero shrink the rectangle to a point, so any authored size
        // is lost.
        point->SetAnchorMin(anchor);
        point->SetAnchorMax(anchor);
        point->SetSizeDelta({0.0f, 0.0f});
    }
}

void UILinePointContainer::RegisterType(engine::TypeBuilder<UILinePointContainer>& builder) {
    builder.Field("pointsContaner", &UILinePointContainer::pointsContaner)
        .Field("distributePointsButtonVertically", &UILinePointContainer::distributePointsButtonVertically)
        .Method("DistributeButtonsVertically", &UILinePointContainer::DistributeButtonsVertically);
}
