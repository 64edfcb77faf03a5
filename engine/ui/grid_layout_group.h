#pragma once
// GridLayoutGroup: its children in cells of one size, filled row by row (or column by column) from a
// start corner. A flexible grid fits as many cells on the main axis as the rectangle holds; a fixed
// column or row count fixes that side.

#include "engine/math/vector2.h"
#include "engine/ui/layout_group.h"

namespace engine {

template <class T>
class TypeBuilder;

class GridLayoutGroup final : public LayoutGroup {
  public:
    /// Numbers as data stores them.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    /// Columns or rows of a fixed constraint; at least 1.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    static void RegisterType(TypeBuilder<GridLayoutGroup>& builder);

  private:
    void SetCellsAlongAxis(int axis);
    int count() const { return constraintCount < 1 ? 1 : constraintCount; }
};

}  // namespace engine
