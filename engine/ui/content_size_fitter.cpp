/*
 * Sets the object's rectangle to its minimum or preferred layout size, one axis at a time:
 * SetLayoutHorizontal and SetLayoutVertical both end in Fit. The enable, disable and resize
 * callbacks change no size themselves; they ask LayoutRebuilder to rebuild the layout of this
 * rectangle.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/reflect/type_builder.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rect = rectTransform();
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (rect == nullptr || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    // Fit resizes this same rectangle during a rebuild; without the check that resize could ask
    // for yet another rebuild.
    if (!LayoutRebuilder::isRebuilding()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::RegisterType(TypeBuilder<ContentSizeFitter>& builder) {
    builder.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
