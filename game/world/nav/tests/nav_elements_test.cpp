/*
 * Pins the basic pieces of the nav graph: the edges a face lays out for its type, the camera-space
 * values it refreshes, edge lookup and removal, and the arithmetic of link keys, permissions and
 * depth comparison. Edge order is part of what is checked, because other code picks edges by
 * index, such as 1 for the +x side of a flat face. Camera-space values come from
 * UpdateFaceCameraPositionAndEdgeVectors, which passes over faces not marked dirty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_comparer.h"
#include "game/world/nav/nav_edge_link.h"
#include "game/world/nav/nav_face.h"
#include "testkit/game/nav_test_scene.h"

using namespace navtest;

TEST(NavFace, FlatFaceLaysOutFourOutwardEdgesWithConsecutiveIds) {
    NavScene scene;
    NavFace* face = scene.Flat({0, 0, 0});

    // The order is -x, +x, +z, -z, so edges 0 and 1 lie opposite each other, and so do 2 and 3.
    const Vector3 positions[] = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0, -0.5f}};
    const Vector3 forwards[] = {Vector3::left, Vector3::right, Vector3::forward, Vector3::back};
    ASSERT_EQ(face->EdgeCount(), 4);
    EXPECT_EQ(face->navFaceType, FaceType::Flat);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(positions[i], face->Edge(i)->worldPosition);
        ExpectNear(forwards[i], face->Edge(i)->worldForward);
        ExpectNear(Vector3::up, face->Edge(i)->worldUp);
        EXPECT_EQ(face->Edge(i)->id, face->Edge(0)->id + i);
        EXPECT_EQ(face->Edge(i)->navFace, face);
    }
    // The mid vector points halfway between the edge's forward (0, 0, 1) and up (0, 1, 0): their
    // sum at unit length, 1 / sqrt(2) = 0.7071 in y and z.
    EXPECT_FLOAT_EQ(face->Edge(2)->mid.x, 0.0f);
    EXPECT_FLOAT_EQ(face->Edge(2)->mid.y, 0.70710677f);
    EXPECT_FLOAT_EQ(face->Edge(2)->mid.z, 0.70710677f);
    EXPECT_EQ(face->Edge(0)->GetOppositeEdge(), face->Edge(1));
    EXPECT_EQ(face->ToString(), "NavFace: edge[0].id = " + std::to_string(face->Edge(0)->id));
}

TEST(NavFace, StairsAndLadderLayoutsFollowTheFaceRotation) {
    NavScene scene;
    const Quaternion turnedToX = Quaternion::AngleAxis(90.0f, Vector3::up);
    NavFace* stairs = scene.Add(FaceType::Stairs, {0, 0, 0}, turnedToX);
    scene.service->UpdateFaceCameraPositionAndEdgeVectors();

    ASSERT_EQ(stairs->EdgeCount(), 2);
    // In the face's own space this edge is at (0, -0.5, 0.5); the quarter turn about y carries +z
    // over to +x.
    ExpectNear({0.5f, -0.5f, 0}, stairs->Edge(0)->worldPosition);
    ExpectNear({1, 0, 0}, stairs->Edge(0)->worldForward);
    ExpectNear({-0.5f, 0.5f, 0}, stairs->Edge(1)->worldPosition);
    ExpectNear(Vector3(1, 1, 0).normalized(), stairs->worldNormal);

    NavFace* ladder = scene.Add(FaceType::Ladder, {0, 0, 0}, FacingLeft());
    scene.service->UpdateFaceCameraPositionAndEdgeVectors();
    ASSERT_EQ(ladder->EdgeCount(), 2);
    ExpectNear({0, 0.5f, 0}, ladder->Edge(0)->worldPosition);  // top, looking back (+x here)
    ExpectNear({1, 0, 0}, ladder->Edge(0)->worldForward);
    ExpectNear({0, -0.5f, 0}, ladder->Edge(1)->worldPosition);  // bottom, looking forward (-x here)
    ExpectNear({-1, 0, 0}, ladder->worldNormal);
}

TEST(NavFace, RefreshWritesCameraSpaceAndFacingFlagsOnlyWhileDirty) {
    NavScene scene(TopView(), {0, 10, 0});
    NavFace* face = scene.Flat({2, 0, 3});
    scene.service->UpdateFaceCameraPositionAndEdgeVectors();

    // Looking down from y = 10: screen x is world x, screen y is world z, depth is the height below.
    ExpectNear({2, 3, 10}, face->cameraSpacePosition);
    ExpectNear({2.5f, 3, 10}, face->Edge(1)->cameraSpacePosition);
    EXPECT_FLOAT_EQ(face->Edge(1)->faceCameraDepth, 10.0f);
    // The face's up points straight at the camera, while the edge's forward runs across the view
    // and so does not count as facing it.
    EXPECT_TRUE(face->Edge(1)->isUpCameraFacing);
    EXPECT_FALSE(face->Edge(1)->isCameraFacing);
    ExpectNear({0, 0, -1}, face->screenUp);
    EXPECT_FALSE(face->dirty);

    // A pose stored without marking the face dirty is not picked up.
    face->UpdatePositionAndRotation({5, 0, 3}, Quaternion::identity);
    scene.service->UpdateFaceCameraPositionAndEdgeVectors();
    // Still 2 + 0.5 from the old pose; only after the flag is set does the refresh give 5 + 0.5.
    ExpectNear({2.5f, 3, 10}, face->Edge(1)->cameraSpacePosition);
    face->dirty = true;
    scene.service->UpdateFaceCameraPositionAndEdgeVectors();
    ExpectNear({5.5f, 3, 10}, face->Edge(1)->cameraSpacePosition);
}

TEST(NavFace, EdgeClosestToDirectionKeepsTheFirstOfEqualScores) {
    NavScene scene;
    NavFace* face = scene.Flat({0, 0, 0});
    // A zero direction scores every edge alike, so the first is kept.
    EXPECT_EQ(face->GetEdgeClosestToDirection({0, 0, 0}), face->Edge(0));
    EXPECT_EQ(face->GetEdgeClosestToDirection({0, 0, -3}), face->Edge(3));
    // Edges 1 (+x) and 2 (+z) fit this diagonal equally well, and the lower index wins.
    EXPECT_EQ(face->GetEdgeClosestToDirection({1, 0, 1}), face->Edge(1));

    NavFace bare;
    EXPECT_EQ(bare.GetEdgeClosestToDirection({1, 0, 0}), nullptr);
    EXPECT_EQ(bare.EdgeCount(), 0);
}

TEST(NavFace, RemoveAtMovesTheEdgeBehindTheCountedOnes) {
    NavScene scene;
    NavFace* face = scene.Add(FaceType::Flat, {0, 0, 0}, Quaternion::identity, false, false);
    NavEdge* e[4];
    for (int i = 0; i < 4; ++i) e[i] = face->Edge(i);

    face->edges()->RemoveAt(1);
    EXPECT_EQ(face->edges()->Length(), 3);
    // The edges after the removed one move down a place, and it goes to the slot just past the
    // counted length, where it can still be read by index.
    const NavEdge* expected[] = {e[0], e[2], e[3], e[1]};
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*face->edges())[i], expected[i]) << i;

    scene.world.log().ExpectError("outside");
    // Slot 3 does hold an edge, the one just removed, but it is no longer counted, so the call
    // reports an error and changes nothing.
    face->edges()->RemoveAt(3);  // beyond the counted edges
    EXPECT_EQ(face->edges()->Length(), 3);
    EXPECT_EQ((*face->edges())[4], nullptr);
}

TEST(NavEdgeLink, KeyIsOrderFreeAndWrapsIn32Bits) {
    // The key is the smaller id plus 15401 times the larger, less 1906029373: 3 + 107807 -
    // 1906029373 = -1905921563. Sorting the two ids first makes the order of the arguments
    // irrelevant.
    EXPECT_EQ(NavEdgeLink::CalculateHashCode(3, 7), -1905921563);
    EXPECT_EQ(NavEdgeLink::CalculateHashCode(7, 3), -1905921563);
    // 200000 x 15401 passes 2^31: the key wraps instead of overflowing.
    EXPECT_EQ(NavEdgeLink::CalculateHashCode(1, 200000),
              static_cast<std::int32_t>(1u + 200000u * 15401u - 1906029373u));
}

TEST(NavEdgeLink, PermissionsMustHoldEveryBitOfTheType) {
    NavEdgeLink link;
    link.navLinkType = LinkType::OrientationChange | LinkType::Ladder;
    // The two types together need the bits of 10. The value 11 (8 + 2 + 1) holds them, 9 (8 + 1)
    // lacks the 2, and an extra 16 does no harm.
    EXPECT_TRUE(link.IsPermissionValid(11));
    EXPECT_FALSE(link.IsPermissionValid(9));
    EXPECT_TRUE(link.IsPermissionValid(10 | 16));
}

TEST(NavEdgeComparer, ComparesThousandthsOfDepthTruncatedAndClamped) {
    struct Case {
        float a;
        float b;
        std::int32_t expected;
    };
    // trunc((a - b) x 1000) in single precision: 2.0 - 2.01 is -0.0099999, so -9, not -10.
    const Case cases[] = {
        {2.0f, 2.0005f, 0},
        {2.0f, 2.01f, -9},
        {2.0f, 2.011f, -10},
        {2.01f, 2.0f, 9},
        {1.0e30f, -1.0e30f, std::numeric_limits<std::int32_t>::max()},
        {-1.0e30f, 1.0e30f, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 0},
    };
    // A difference under a thousandth counts as equal: 2.0 against 2.0005 gives about -0.5, cut to
    // 0. The huge differences stop at the integer limits and NaN gives 0, where a plain cast would
    // be undefined.
    for (const Case& c : cases)
        EXPECT_EQ(NavEdgeComparer::CompareDepths(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(NavEdge, IdsKeepRisingAcrossScenes) {
    std::int32_t lastId = 0;
    {
        // The scene ends with this block, so the id is copied out before its edges go. The counter
        // has to outlive the scene for the next ids to be higher.
        NavScene first;
        lastId = first.Flat({0, 0, 0})->Edge(3)->id;
    }
    NavScene second;
    EXPECT_GT(second.Flat({0, 0, 0})->Edge(0)->id, lastId);
}
