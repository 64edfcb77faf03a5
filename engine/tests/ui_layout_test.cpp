// Layout: groups arranging their children, rebuilds on mark, at once, before drawing and on
// reactivation, and a fitter sizing to its content.

#include <gtest/gtest.h>

#include <array>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/vertical_layout_group.h"
#include "testkit/ui_scene.h"

using namespace engine;

namespace {

/// The child's rectangle in the parent's space from its top-left corner: (left, top, width, height).
std::array<float, 4> Placement(const RectTransform* child) {
    // GetWorldCorners fills bottom-left, top-left, top-right, bottom-right, and world y points up.
    // The top offset is therefore the parent's top minus the child's, so moving down gives a
    // larger number. The child must have a parent rectangle, as the pointer is used unchecked.
    const RectTransform* parent = child->parentRect();
    std::array<Vector3, 4> corners;
    child->GetWorldCorners(corners);
    std::array<Vector3, 4> outer;
    parent->GetWorldCorners(outer);
    return {corners[1].x - outer[1].x, outer[1].y - corners[1].y, corners[2].x - corners[1].x,
            corners[1].y - corners[0].y};
}

// The panel is 300 by 500 with 10 of padding left, 20 right, 5 at the top and none at the bottom.
// Nothing is laid out by the constructor itself, so each test chooses what triggers the rebuild.
struct Column {
    testkit::UiScene ui{400, 600};
    RectTransform* panel = nullptr;
    VerticalLayoutGroup* group = nullptr;
    RectTransform* rows[3] = {};

    Column() {
        panel = ui.Box("Panel", 0, 0, 300, 500);
        group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->padding = {10, 20, 5, 0};
        group->spacing = 4.0f;
        // With expansion off, the height the rows don't ask for, 500 - 163 = 337, stays empty
        // below them instead of being shared out.
        group->childForceExpandHeight = false;
        for (int i = 0; i < 3; ++i) {
            rows[i] = ui.Box("Row", 0, 0, 50, 50, panel->gameObject());
            auto* element = rows[i]->gameObject()->AddComponent<LayoutElement>();
            // Heights of 40, 50 and 60 differ from each other, so rows in the wrong order would
            // fail the test.
            element->preferredHeightValue = 40.0f + 10.0f * static_cast<float>(i);
        }
    }
};

TEST(UiLayout, AColumnStacksItsChildrenInsideThePaddingAtTheirPreferredHeights) {
    Column c;
    LayoutRebuilder::ForceRebuildLayoutImmediate(c.panel);
    // Each top is the previous top plus its height plus the spacing: 5, then 5 + 40 + 4 = 49, then
    // 49 + 50 + 4 = 103. The width is 300 - 10 - 20 = 270, although the boxes were made 50 wide.
    const std::array<float, 4> expected[3] = {{10, 5, 270, 40}, {10, 49, 270, 50}, {10, 103, 270, 60}};
    for (int i = 0; i < 3; ++i) {
        const std::array<float, 4> got = Placement(c.rows[i]);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(got[k], expected[i][k], 1e-3f) << "row " << i << " value " << k;
    }
    // The group asks for 163, its content and padding, whatever the panel's own height of 500 is.
    EXPECT_FLOAT_EQ(c.group->preferredHeight(), 5 + 40 + 4 + 50 + 4 + 60);
}

TEST(UiLayout, MarkedLayoutsWaitForTheCanvasUpdateAndReactivationLaysOutAgain) {
    Column c;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(Placement(c.rows[1])[1], 49.0f, 1e-3f) << "enabling the group queued a rebuild";

    c.group->spacing = 20.0f;
    // SetDirty only queues the panel, so the next check still reads the old place; Draw then
    // resolves the queue and puts the row at 5 + 40 + 20 = 65.
    c.group->SetDirty();
    EXPECT_NEAR(Placement(c.rows[1])[1], 49.0f, 1e-3f) << "not before the update";
    c.ui.Draw();
    EXPECT_NEAR(Placement(c.rows[1])[1], 65.0f, 1e-3f) << "pending layouts resolve before a frame is drawn";

    // A field changed from code without a mark shows when the panel is switched off and on again.
    c.group->spacing = 0.0f;
    // Nothing is queued here, so this update leaves the spacing of 20 in place.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(Placement(c.rows[1])[1], 65.0f, 1e-3f);
    // Coming back on queues a rebuild that picks up the spacing of 0: 5 + 40 + 0 = 45.
    c.panel->gameObject()->SetActive(false);
    c.panel->gameObject()->SetActive(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(Placement(c.rows[1])[1], 45.0f, 1e-3f);

    // An inactive child leaves its place to the next.
    c.rows[0]->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // Row 1 is now the first one laid out and starts at the top padding.
    EXPECT_NEAR(Placement(c.rows[1])[1], 5.0f, 1e-3f);
}

TEST(UiLayout, ARowSharesSpareWidthAmongFlexibleChildren) {
    testkit::UiScene ui(400, 200);
    RectTransform* bar = ui.Box("Bar", 0, 0, 300, 50);
    auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Without forced expansion only flexible widths draw on the spare space, so the first child
    // stays at its preferred 100.
    group->childForceExpandWidth = false;
    RectTransform* fixed = ui.Box("Fixed", 0, 0, 10, 10, bar->gameObject());
    fixed->gameObject()->AddComponent<LayoutElement>()->preferredWidthValue = 100.0f;
    RectTransform* grow = ui.Box("Grow", 0, 0, 10, 10, bar->gameObject());
    auto* element = grow->gameObject()->AddComponent<LayoutElement>();
    element->preferredWidthValue = 50.0f;
    element->flexibleWidthValue = 1.0f;
    LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
    EXPECT_NEAR(Placement(fixed)[2], 100.0f, 1e-3f);
    EXPECT_NEAR(Placement(grow)[0], 100.0f, 1e-3f);
    // The preferred widths take 100 + 50 of the 300, and the remaining 150 is added to this
    // child's 50.
    EXPECT_NEAR(Placement(grow)[2], 200.0f, 1e-3f) << "the spare 150 goes to the only flexible child";
    EXPECT_NEAR(Placement(grow)[3], 50.0f, 1e-3f) << "heights are stretched to the row";
}

TEST(UiLayout, AGridFillsRowsOfTheCellsThatFitAndAFitterTakesItsHeight) {
    testkit::UiScene ui(400, 600);
    RectTransform* grid = ui.Box("Grid", 0, 0, 250, 10);
    auto* group = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // Two cells and a gap take 210 of the 250; a third would need 320, so there are two columns.
    group->cellSize = {100, 60};
    group->spacing = {10, 10};
    // Only the height is fitted. The width has to stay at 250, since the number of columns follows
    // from it.
    grid->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* cells[5];
    // The cells start at 1 by 1, so the width of 100 checked below can only come from cellSize.
    for (RectTransform*& cell : cells) cell = ui.Box("Cell", 0, 0, 1, 1, grid->gameObject());
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    EXPECT_NEAR(grid->rect().height, 60 * 3 + 10 * 2, 1e-3f) << "two columns fit: three rows";
    // A column step is 100 + 10 and a row step is 60 + 10; the fifth cell stands alone in the
    // third row.
    const std::array<float, 2> where[5] = {{0, 0}, {110, 0}, {0, 70}, {110, 70}, {0, 140}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(Placement(cells[i])[0], where[i][0], 1e-3f) << i;
        EXPECT_NEAR(Placement(cells[i])[1], where[i][1], 1e-3f) << i;
        EXPECT_NEAR(Placement(cells[i])[2], 100.0f, 1e-3f) << i;
    }
}

}  // namespace
