#pragma once
// VerticalLayoutGroup: its children in a column, top to bottom.

#include "engine/ui/layout_group.h"

namespace engine {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
