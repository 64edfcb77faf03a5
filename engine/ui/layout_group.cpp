/*
 * Collects the children a group arranges, totals the sizes they ask for and turns the group's own
 * size into child positions. The horizontal input pass builds the child list that the later passes
 * reuse, and the totals stored per axis are both what the group reports to its parent and what
 * placement reads back. Totals for an axis must therefore be computed before its children are
 * placed. Enabling, disabling and outside size changes queue a new rebuild.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Rebuilds the list from scratch, so an override must call this before it reads rectChildren().
// The raw pointers are kept until the next horizontal input pass; without a rect transform the
// list stays empty.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _children.clear();
    const RectTransform* own = rectTransform();
    if (own == nullptr) return;
    for (Transform* t : own->transform()->children()) {
        if (!t->gameObject()->activeInHierarchy()) continue;
        RectTransform* child = RectTransform::Of(t);
        if (child == nullptr || LayoutUtility::IgnoresLayout(child)) continue;
        _children.push_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // The anchor's number encodes a 3 by 3 table, column by remainder and row by quotient: 5 gives
    // 2 * 0.5 = 1 (right) and 1 * 0.5 = 0.5 (middle).
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const RectTransform* own = rectTransform();
    const float available = own != nullptr ? (axis == 0 ? own->rect().width : own->rect().height) : 0.0f;
    // A width of 400 with padding 10 on both sides and a block of 300 leaves 80, so centring
    // starts at 10 + 40 = 50. When the block is too large the surplus is negative, and a centred
    // block sticks out on both sides.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position, float size) {
    if (child == nullptr) return;
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float position) {
    if (child == nullptr) return;
    // The size delta is passed back as the size, so the child moves without being resized.
    const Vector2 size = child->sizeDelta();
    SetChildAlongAxis(child, axis, position, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    // Goes straight to the rebuilder, because SetDirty() does nothing when the group is not
    // active.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // A rebuild resizes rectangles itself; reacting to that would queue another rebuild from
    // within the running one.
    if (!LayoutRebuilder::isRebuilding()) SetDirty();
}

void LayoutGroup::RegisterType(TypeBuilder<LayoutGroup>& builder) {
    builder.Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("padding", &LayoutGroup::padding)
        .Method("SetDirty", &LayoutGroup::SetDirty);
}

// ---- HorizontalOrVerticalLayoutGroup ----------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred.
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion applies to uncontrolled children too: their slot grows while they keep
    // their size.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True for the cross axis: the height of a row or the width of a column. There the largest
    // child decides; along the main axis the sizes add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const std::vector<RectTransform*>& children = rectChildren();
    for (const RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a spacing after each child, so the last one comes off: padding 10, two
    // children of 50 and spacing 5 give 10 + 55 + 55 - 5 = 115. An empty group added none.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* own = rectTransform();
    if (own == nullptr) return;
    const float size = axis == 0 ? own->rect().width : own->rect().height;
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float paddingOnAxis = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const std::vector<RectTransform*>& children = rectChildren();
    if (alongOtherAxis) {
        const float innerSize = size - paddingOnAxis;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // The inner max keeps the upper bound from falling below min, which std::clamp
            // requires. With 80 units inside the padding, min 20 and preferred 50, a child gets
            // 50, or the full 80 if it is flexible.
            const float required =
                std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float childOwn = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its size and is aligned within the slot computed for it.
                SetChildAlongAxis(child, axis, start + (required - childOwn) * alignment);
            }
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexibleMultiplier = 0.0f;
    // Spare room goes to flexible children in proportion, or moves the whole block by the
    // alignment when none is flexible. A surplus of 60 over a flexible total of 3 gives 20 per
    // unit, so a child with flexible 2 grows by 40.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0.0f) {
        if (GetTotalFlexibleSize(axis) == 0.0f)
            position = GetStartOffset(axis, GetTotalPreferredSize(axis) - paddingOnAxis);
        else
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Below the preferred total, children shrink together towards their minimum: size 150 between
    // totals of 100 and 200 gives 0.5, so a child asking for 40 to 80 gets 60. Equal totals would
    // divide by zero and leave the factor at 0.
    float minMaxLerp = 0.0f;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, position, childSize);
        } else {
            const float childOwn = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(child, axis, position + (childSize - childOwn) * alignment);
        }
        // Advances by the slot, not by the child's own size, so uncontrolled children still follow
        // the computed spacing.
        position += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::RegisterType(TypeBuilder<HorizontalOrVerticalLayoutGroup>& builder) {
    builder.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

}  // namespace engine
