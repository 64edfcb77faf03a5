#pragma once
// LayoutGroup: the base of components that place their children: padding, the alignment of the
// children's block inside the rectangle, the children it arranges (active, with a rect transform, not
// ignoring layout, in sibling order) and the sizes it reports as an element itself (its children's
// totals). Children are placed from the top-left corner of the rectangle inside the padding.

#include <vector>

#include "engine/ui/i_layout_element.h"
#include "engine/ui/text_style.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Insets in local units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }
    int layoutPriority() const override { return 0; }

    /// Queues a rebuild of this group's layout (after changing a field from code).
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

    static void RegisterType(TypeBuilder<LayoutGroup>& builder);

  protected:
    const std::vector<RectTransform*>& rectChildren() const { return _children; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }
    /// 0 start, 0.5 centre, 1 end of the axis (vertical counts from the top).
    float GetAlignmentOnAxis(int axis) const;
    /// Where a block of that size (padding excluded) starts along the axis, from the padding edge.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Places the child `position` from the rectangle's left (axis 0) or top (axis 1) edge.
    static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float position);

  private:
    std::vector<RectTransform*> _children;
    float _totalMin[2] = {0.0f, 0.0f};
    float _totalPreferred[2] = {0.0f, 0.0f};
    float _totalFlexible[2] = {0.0f, 0.0f};
};

/// A row or a column: children side by side with spacing, sized by what they ask for when the group
/// controls their size, stretched into the spare room when forced to expand.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    static void RegisterType(TypeBuilder<HorizontalOrVerticalLayoutGroup>& builder);

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(const RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace engine
