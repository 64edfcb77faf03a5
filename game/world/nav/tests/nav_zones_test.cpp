/*
 * Checks the grid of screen cells that sorts edges by their camera-space position, so that linking
 * need only compare edges in the same or a neighbouring cell. Edges are placed straight at
 * camera-space points and assigned to a cell; configuring the neighbours then lists the cells each
 * edge lies close to, drops the listings that are not mutual, and gathers a combined set of edges.
 * The tests cover cell keys and borders, neighbour order, removal and overflow inside a cell, and
 * unusable or very wide grids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "game/world/nav/camera_nav_space.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/screen_zone.h"
#include "testkit/test_world.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

/// The default grid with loose edges placed straight at camera-space points.
struct Grid {
    // Members are destroyed in reverse order, so the edges go first, before the face they belong
    // to and the cells that list them. The world outlives them all.
    testkit::TestWorld world;
    CameraNavSpace space;
    NavFace face;
    std::vector<std::unique_ptr<NavEdge>> edges;

    Grid() { space.CreateZonesDictionary(nullptr); }

    NavEdge* EdgeAt(float x, float y) {
        edges.push_back(std::make_unique<NavEdge>(&face, Vector3{}, Quaternion::identity, nullptr, nullptr));
        NavEdge* edge = edges.back().get();
        // The position is written directly, without a camera or service, and must be set before
        // the assignment because it decides the cell.
        edge->cameraSpacePosition = {x, y, 0};
        space.AssignToScreenZone(edge);
        return edge;
    }

    /// The cells listed as neighbours of the cell, as (column, row).
    static std::vector<std::pair<int, int>> NeighboursOf(const ScreenZone* zone) {
        std::vector<std::pair<int, int>> out;
        // The order is kept as stored, and the tests compare it, so a change in the order of
        // neighbours shows up as a failure.
        for (int i = 0; i < zone->numNeighbouringZones(); ++i)
            out.emplace_back(zone->NeighbouringZone(i)->coord.x, zone->NeighbouringZone(i)->coord.y);
        return out;
    }
};

}  // namespace

TEST(CameraNavSpace, CellsCoverTheScreenWithRowMajorKeys) {
    Grid grid;
    // The default grid is 70 by 125 units with two cells per unit, which gives 140 columns and 250
    // rows centred on the origin. A key is row * 1000 + column, so the last cell has 249 * 1000 +
    // 139 = 249139.
    ASSERT_EQ(grid.space.columnCount(), 140);
    ASSERT_EQ(grid.space.rowCount(), 250);

    const ScreenZone* first = grid.space.GetZone(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->camSpaceRect.x, -35.0f);
    EXPECT_FLOAT_EQ(first->camSpaceRect.y, -62.5f);
    EXPECT_FLOAT_EQ(first->camSpaceRect.width, 0.5f);
    EXPECT_EQ(first->coord.hash, 0);
    EXPECT_EQ(grid.space.GetZone(139, 249)->coord.hash, 249139);
    EXPECT_EQ(grid.space.GetZoneByKey(249139), grid.space.GetZone(139, 249));
    EXPECT_EQ(grid.space.GetZone(140, 0), nullptr);
    EXPECT_EQ(grid.space.GetZone(0, 250), nullptr);
    EXPECT_EQ(grid.space.GetZoneByKey(140), nullptr);  // column 140 of row 0 does not exist
}

TEST(CameraNavSpace, PositionsLandInTheCellUnderThemTruncatingTowardZero) {
    struct Case {
        float x;
        float y;
        int key;  // -1: outside the grid
    };
    // The column is (x + 35) * 2 and the row (y + 62.5) * 2, both truncated. The origin gives
    // column 70 and row 125, key 125070. At x -35.3 the result is -0.6, which truncates to 0,
    // while -35.6 gives -1.2 and falls outside. The upper borders are exclusive: x 35 gives column
    // 140, which does not exist.
    const Case cases[] = {
        {0.0f, 0.0f, 125070},
        {-35.3f, 0.0f, 125000},  // half a cell beyond the left border still lands in
                                 // column 0
        {-35.6f, 0.0f, -1},
        {35.0f, 0.0f, -1},
        {34.99f, 62.49f, 249139},
        {0.0f, -62.7f, 70},
        {0.0f, 62.5f, -1},
        {1.0e30f, 0.0f, -1},  // clamped, never undefined
    };
    Grid grid;
    for (const Case& c : cases) {
        const ScreenZone* zone = grid.space.GetZoneContainingPosition({c.x, c.y});
        EXPECT_EQ(zone != nullptr ? zone->coord.hash : -1, c.key) << c.x << ", " << c.y;
    }
    EXPECT_EQ(grid.space.ZoneXCoordinate(0.0f), 70);
    EXPECT_EQ(grid.space.ZoneYCoordinate(0.0f), 125);
}

TEST(CameraNavSpace, EdgesNearABorderReachOnlyTheCellsAcrossIt) {
    // Cell (70, 125) spans x 0..0.5 and y 0..0.5.
    struct Case {
        const char* label;
        float x;
        float y;
        std::vector<std::pair<int, int>> expected;
    };
    // Edges 0.05 and 0.08 from a border ask for the cell across it, and one in the middle, 0.25
    // away, asks for none. Near a corner the side cell comes first, then the one below, then the
    // diagonal.
    const Case cases[] = {
        {"near left and bottom", 0.05f, 0.05f, {{69, 125}, {70, 124}, {69, 124}}},
        {"near right only", 0.45f, 0.25f, {{71, 125}}},
        {"near top only", 0.25f, 0.42f, {{70, 126}}},
        {"centre", 0.25f, 0.25f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh grid for each case keeps the edges of earlier cases, which fall in the same
        // cell, from adding their own neighbours.
        Grid grid;
        NavEdge* edge = grid.EdgeAt(c.x, c.y);
        grid.space.SetNeighbourZones(edge->screenZone, 0.5f, 0.5f);
        EXPECT_EQ(Grid::NeighboursOf(edge->screenZone), c.expected);
    }
}

TEST(CameraNavSpace, OnlyMutualNeighboursSurviveAndTheirEdgesFormOneSet) {
    Grid grid;
    NavEdge* a = grid.EdgeAt(0.45f, 0.25f);  // cell (70,125), near its right border
    NavEdge* b = grid.EdgeAt(0.52f, 0.25f);  // cell (71,125), near its left border: mutual with a's
    NavEdge* c = grid.EdgeAt(0.25f, 0.45f);  // cell (70,125), near the top: (70,126) ...
    NavEdge* d = grid.EdgeAt(0.25f, 0.75f);  // ... whose only edge lies at its centre
    // Cell (70,125) asks for (71,125) because of a and for (70,126) because of c. The first asks
    // back through b, but d sits in the middle of its cell and asks for nothing, so that listing
    // is dropped.
    grid.space.ConfigureScreenZoneNeighbours();

    ASSERT_EQ(a->screenZone, c->screenZone);
    EXPECT_EQ(Grid::NeighboursOf(a->screenZone), (std::vector<std::pair<int, int>>{{71, 125}}));
    EXPECT_EQ(Grid::NeighboursOf(b->screenZone), (std::vector<std::pair<int, int>>{{70, 125}}));
    EXPECT_TRUE(Grid::NeighboursOf(d->screenZone).empty());

    const auto set = a->screenZone->edgeSetWithNeighbours();
    // The cell's own edges come first, in the order they arrived, followed by those of its
    // neighbours.
    EXPECT_EQ(std::vector<NavEdge*>(set.begin(), set.end()), (std::vector<NavEdge*>{a, c, b}));
    EXPECT_EQ(d->screenZone->edgeSetWithNeighbours().size(), 1u);
    EXPECT_EQ(grid.space.usedScreenZones().size(), 3u);

    // Clearing empties the used cells and their neighbour lists, but the cells themselves stay in
    // the grid and can still be looked up.
    grid.space.ClearUsedZones();
    EXPECT_TRUE(grid.space.usedScreenZones().empty());
    EXPECT_EQ(grid.space.GetZone(70, 125)->numContainedEdges(), 0);
    EXPECT_EQ(grid.space.GetZone(70, 125)->numNeighbouringZones(), 0);
}

TEST(ScreenZone, RemovingAContainedEdgeKeepsTheOthersInOrder) {
    Grid grid;
    NavEdge* e[3] = {grid.EdgeAt(0.1f, 0.2f), grid.EdgeAt(0.2f, 0.2f), grid.EdgeAt(0.3f, 0.2f)};
    ScreenZone* zone = e[0]->screenZone;
    NavEdge* stranger = grid.EdgeAt(5.0f, 5.0f);

    // The edge lies in another cell, so removing it here must change nothing.
    zone->RemoveContainedEdge(stranger);
    EXPECT_EQ(zone->numContainedEdges(), 3);
    zone->RemoveContainedEdge(e[0]);
    ASSERT_EQ(zone->numContainedEdges(), 2);
    // The later edges move down by one. Filling the gap with the last edge would put e[2] here and
    // change the order.
    EXPECT_EQ(zone->ContainedEdge(0), e[1]);
    EXPECT_EQ(zone->ContainedEdge(1), e[2]);
}

TEST(ScreenZone, ACrowdedCellKeepsEveryEdgeBeyondItsRoom) {
    Grid grid;
    // Drops what building the grid may have logged, so that the count below sees only the
    // crowding.
    grid.world.log().Clear();
    std::vector<NavEdge*> added;
    for (int i = 0; i < ScreenZone::MAX_NUM_EDGES + 5; ++i) added.push_back(grid.EdgeAt(0.25f, 0.25f));
    ScreenZone* zone = added[0]->screenZone;

    ASSERT_EQ(zone->numContainedEdges(), ScreenZone::MAX_NUM_EDGES + 5);
    for (int i = 0; i < zone->numContainedEdges(); ++i) EXPECT_EQ(zone->ContainedEdge(i), added[i]);
    // Five edges go beyond the room, but the warning comes once and not for each of them.
    EXPECT_EQ(grid.world.log().Count(engine::LogLevel::Warning, "more than 40 edges"), 1);

    // Index 3 lies within the regular room, so the edges beyond it have to move up as well. The
    // last one ends at index MAX_NUM_EDGES + 3.
    zone->RemoveContainedEdge(added[3]);
    EXPECT_EQ(zone->numContainedEdges(), ScreenZone::MAX_NUM_EDGES + 4);
    EXPECT_EQ(zone->ContainedEdge(ScreenZone::MAX_NUM_EDGES + 3), added.back());

    grid.space.ConfigureScreenZoneNeighbours();
    EXPECT_EQ(zone->edgeSetWithNeighbours().size(), static_cast<std::size_t>(ScreenZone::MAX_NUM_EDGES + 4));
}

TEST(CameraNavSpace, UnusableSizesLeaveAnEmptyGridAfterAnErrorLine) {
    struct Case {
        int width;
        int height;
        int perUnit;
    };
    // A zero width, zero cells per unit and a negative height are each refused. The last case
    // would need 200000 by 200000 cells, 4e10 in all, which does not fit in a 32-bit count.
    const Case cases[] = {{0, 125, 2}, {70, 125, 0}, {70, -1, 2}, {100000, 100000, 2}};
    for (const Case& c : cases) {
        testkit::TestWorld world;
        world.log().ExpectError("no usable grid");
        CameraNavSpace space;
        space.screenZoneUnitWidth = c.width;
        space.screenZoneUnitHeight = c.height;
        space.numZonesPerUnit = c.perUnit;
        space.CreateZonesDictionary(nullptr);
        EXPECT_EQ(space.zoneCount(), 0);
        // Lookups on the empty grid must answer null instead of computing an index into nothing.
        EXPECT_EQ(space.GetZoneContainingPosition({0, 0}), nullptr);
    }
}

TEST(CameraNavSpace, AGridOfAThousandColumnsFindsCellsByColumnNotByKey) {
    testkit::TestWorld world;
    CameraNavSpace space;
    space.screenZoneUnitWidth =
        600;  // 1200 columns: column 1000 of row 0 and column 0 of row 1 share key 1000
    space.screenZoneUnitHeight = 4;
    space.CreateZonesDictionary(nullptr);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, "alias"), 1);

    const ScreenZone* a = space.GetZone(1000, 0);
    const ScreenZone* b = space.GetZone(0, 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The grid spans x -300 to 300 and y -2 to 2. Here (200.25 + 300) * 2 gives column 1000 and
    // (-1.75 + 2) * 2 gives row 0; the next point gives column 0 and row 1. Finding both cells by
    // key would return the same one.
    EXPECT_EQ(space.GetZoneContainingPosition({200.25f, -1.75f}), a);
    EXPECT_EQ(space.GetZoneContainingPosition({-299.75f, -1.25f}), b);
    EXPECT_EQ(space.GetZoneByKey(1000), nullptr);  // ambiguous, so refused
}

TEST(CameraNavSpace, FullConfigurationFindsTheNeighboursEachCellsEdgesAskFor) {
    // The full configuration notes what each edge asks for as it arrives; cell by cell it must give the
    // same neighbours, in the same order, as asking every cell afresh.
    Grid noted;
    Grid asked;
    // The seed is fixed, so a failure can be repeated with the same points.
    std::mt19937 random(7);
    // Two units at two cells per unit cover 4 by 4 cells, so 300 edges give about 19 per cell,
    // close to borders on every side.
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    for (int i = 0; i < 300; ++i) {
        const float x = coordinate(random);
        const float y = coordinate(random);
        noted.EdgeAt(x, y);
        asked.EdgeAt(x, y);
    }
    // What an edge asked for on arrival must not outlive it in its cell, so the same edge is
    // removed from both grids before the neighbours are configured.
    noted.edges[5]->screenZone->RemoveContainedEdge(noted.edges[5].get());
    asked.edges[5]->screenZone->RemoveContainedEdge(asked.edges[5].get());

    noted.space.ConfigureScreenZoneNeighbours();
    // The second grid works out each cell's neighbours from the edges it holds now, then drops the
    // listings that are not mutual in a separate call.
    for (ScreenZone* zone : asked.space.usedScreenZones()) asked.space.SetNeighbourZones(zone, 0.5f, 0.5f);
    asked.space.RemoveMutuallyExclusiveNeighbours();

    ASSERT_EQ(noted.space.usedScreenZones().size(), asked.space.usedScreenZones().size());
    int listed = 0;
    for (std::size_t i = 0; i < noted.space.usedScreenZones().size(); ++i) {
        EXPECT_EQ(Grid::NeighboursOf(noted.space.usedScreenZones()[i]),
                  Grid::NeighboursOf(asked.space.usedScreenZones()[i]))
            << noted.space.usedScreenZones()[i]->ToString();
        listed += noted.space.usedScreenZones()[i]->numNeighbouringZones();
    }
    // Two grids without any neighbours would also compare equal, so this makes sure that the
    // comparison had something to compare.
    EXPECT_GT(listed, 20);
}
