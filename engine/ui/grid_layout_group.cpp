/*
 * Reports how much room a grid of equal cells wants, then sizes and places the children in it. The
 * horizontal input pass refreshes the child list through the base class and derives the column
 * counts; the vertical one turns that list into a row count, for a flexible grid from the width
 * assigned by then. The horizontal set pass only anchors and sizes the cells, and the vertical one
 * positions them on both axes, so the passes must run in the rebuild's order.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/type_builder.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Rounds up, for a non-negative a and a positive b: 7 children in 3 columns take (7 + 2) / 3 = 3
// rows.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int children = static_cast<int>(rectChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count();
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(children, count());
    } else {
        // A flexible grid can shrink to one column but prefers a roughly square block: 10 children
        // give ceil(3.16) = 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(children))));
    }
    const float pad = static_cast<float>(padding.horizontal());
    // A row has one gap fewer than it has cells, so one spacing comes off: 3 cells of 100 with
    // spacing 10 take 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int children = static_cast<int>(rectChildren().size());
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(children, count());
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count();
    } else {
        // The extra spacing stands in for the gap the last column lacks, and 0.001 keeps float
        // rounding from dropping a column that just fits: 320 units with cells of 100 and spacing
        // 10 give floor(330.001 / 110) = 3.
        const float width = rectTransform() != nullptr ? rectTransform()->rect().width : 0.0f;
        const int columns =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        minRows = CeilDiv(children, columns);
    }
    const float space =
        static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const std::vector<RectTransform*>& children = rectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first: every cell the same, anchored at the top-left.
        for (RectTransform* child : children) {
            child->SetAnchorMin({0.0f, 1.0f});
            child->SetAnchorMax({0.0f, 1.0f});
            child->SetSizeDelta(cellSize);
        }
        return;
    }
    // An empty group must leave here, because the clamps below need an upper bound of at least 1.
    if (n == 0 || rectTransform() == nullptr) return;
    const Rect r = rectTransform()->rect();
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count();
        cellsY = n > cellsX ? CeilDiv(n, cellsX) : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count();
        cellsX = n > cellsY ? CeilDiv(n, cellsY) : 1;
    } else {
        // A step of zero or less would break the division, so the count becomes practically
        // unlimited and is cut to the number of children below.
        cellsX =
            cellSize.x + spacing.x <= 0.0f
                ? 1000000
                : std::max(1,
                           static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
        cellsY =
            cellSize.y + spacing.y <= 0.0f
                ? 1000000
                : std::max(1,
                           static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) /
                                                       (cellSize.y + spacing.y))));
    }
    // The corner's low bit picks right and its high bit picks lower: LowerRight = 3 gives 1 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Only the cells in use count towards the aligned block: 2 children in a grid 5 columns
        // wide make a block of 2 columns.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
    }
    const Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                           actualY * cellSize.y + (actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirroring within the used columns makes filling start at the right: of 3 columns, x = 0
        // becomes 2. Rows work alike, since y counts from the top.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * x,
                          cellSize.x);
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * y,
                          cellSize.y);
    }
}

void GridLayoutGroup::RegisterType(TypeBuilder<GridLayoutGroup>& builder) {
    builder.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine
