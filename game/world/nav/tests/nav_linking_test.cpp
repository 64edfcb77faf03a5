/*
 * Checks how NavService links the edges of faces that meet on screen. The first tests pin the
 * angle tolerances and the comparison of two bare edges; the later ones build a small scene, call
 * Relink and read back link types, link records and the flatEdgeConnectedDownwards marks. Edges
 * scan in depth order, nearest face first, and a marked edge does not scan again, so many layouts
 * differ just by a shift along the view that changes who scans first. The last part rebuilds the
 * links of a scene by comparing scanning edges with all registered edges, and expects the same
 * graph as the zoned pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_connection_results.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_service.h"
#include "game/world/nav/screen_zone.h"
#include "testkit/game/nav_test_scene.h"

using namespace navtest;

namespace {

/// Moves a point along the camera's view: it stays where it is on screen, t units deeper.
Vector3 Along(Vector3 p, float t) {
    // A negative t brings the point nearer. In this view the depth of a point relative to the
    // origin is (x - y + z) / sqrt 3, so {1, 0, 0} lies 0.577 deep and Along({1, 0, 0}, -1) lies
    // 0.423 in front of the origin.
    return p + IsoForward() * t;
}

// The arguments for adding one face to a scene.
struct FacePlan {
    FaceType type;
    Vector3 position;
    Quaternion rotation;
};

// pEdge and qEdge are edge indices within each face, and pTaken and qTaken are the expected
// flatEdgeConnectedDownwards marks after linking. The tables fill the fields by position and the
// closed flag of q comes before that of p, so a ninth value alone closes q's edge.
struct PairCase {
    const char* label;
    FacePlan p;
    FacePlan q;
    int pEdge;
    int qEdge;
    int expectedType;  // 0: not linked
    bool pTaken;
    bool qTaken;
    bool qEdgeClosed = false;
    bool pEdgeClosed = false;
};

const Quaternion kId = Quaternion::identity;

}  // namespace

TEST(NavLinking, AngularTolerancesComeFromTheAngleInSinglePrecision) {
    float orthogonal = 0.0f;
    float parallel = 0.0f;
    NavService::CalculateAngularTolerancesFromAngle(25.0f, orthogonal, parallel);
    // cos 90 - cos 115 and 1 - cos 25, a few units in the last place from the rounded 0.42261809 and
    // 0.09369218.
    EXPECT_NEAR(orthogonal, 0.42261809f, 1e-6f);
    EXPECT_NEAR(parallel, 0.09369218f, 1e-6f);
    // Exact equality is meant here: the accessors must return the very floats that 25 degrees
    // gives, since other tests pass them on as thresholds.
    EXPECT_EQ(NavService::angularToleranceOrthogonal(), orthogonal);
    EXPECT_EQ(NavService::angularToleranceParallel(), parallel);
}

// The angle cases sit on both sides of the 25 degree tolerances. Forwards at 160 degrees give 1 -
// 0.940 = 0.060, below 0.0937, so they count as opposed, while 150 degrees gives 0.134 and does
// not. At 70 degrees the cosine is 0.342, below 0.4226, so they count as orthogonal; at 60 degrees
// it is 0.5 and they do not.
TEST(NavLinking, ComparisonFlagsHoldOnTheirSideOfEachThreshold) {
    struct Case {
        const char* label;
        Vector3 screenOffset;
        Vector3 worldOffset;
        float forwardAngle;  // of B's forward from A's, degrees
        float midAngle;      // of B's mid from A's, degrees
        bool close, world, opposed, orthogonal, midsIdentical, midsOpposed, upsOpposed;
    };
    // In the screen offset z does not count: {0.06, 0.06, 5} is 0.085 away and still close. In
    // these cases upsOpposed is expected just where the forwards are opposed and the mids are
    // parallel in either sense. Where close is false, the other expected flags are placeholders
    // that are not compared.
    const Case cases[] = {
        {"on screen at exactly 0.09",
         {0.09f, 0, 0},
         {},
         180,
         90,
         true,
         true,
         true,
         false,
         false,
         false,
         false},
        {"on screen just beyond 0.09",
         {0.0901f, 0, 0},
         {},
         180,
         90,
         false,
         false,
         false,
         false,
         false,
         false,
         false},
        {"on screen within 0.09 diagonally",
         {0.06f, 0.06f, 5},
         {},
         180,
         90,
         true,
         true,
         true,
         false,
         false,
         false,
         false},
        {"in the world at 0.12, depth ignored",
         {},
         {0, 0.12f, 7},
         180,
         90,
         true,
         true,
         true,
         false,
         false,
         false,
         false},
        {"in the world just beyond 0.12",
         {},
         {0.1201f, 0, 0},
         180,
         90,
         true,
         false,
         true,
         false,
         false,
         false,
         false},
        {"forwards 150 degrees apart", {}, {}, 150, 90, true, true, false, false, false, false, false},
        {"forwards 160 degrees apart", {}, {}, 160, 90, true, true, true, false, false, false, false},
        {"forwards 70 degrees apart", {}, {}, 70, 90, true, true, false, true, false, false, false},
        {"forwards 110 degrees apart", {}, {}, 110, 90, true, true, false, true, false, false, false},
        {"forwards 60 degrees apart", {}, {}, 60, 90, true, true, false, false, false, false, false},
        {"mids 20 degrees apart", {}, {}, 90, 20, true, true, false, true, true, false, false},
        {"mids 30 degrees apart", {}, {}, 90, 30, true, true, false, true, false, false, false},
        {"mids 160 degrees apart", {}, {}, 90, 160, true, true, false, true, false, true, false},
        {"facing with parallel mids", {}, {}, 180, 10, true, true, true, false, true, false, true},
        {"facing with opposed mids", {}, {}, 170, 170, true, true, true, false, false, true, true},
    };
    // Returns a unit vector in the xy plane, so the dot product of two results is the cosine of
    // the difference of their angles. The factor turns degrees into radians.
    const auto turned = [](float degrees) {
        const float r = degrees * 0.017453292f;
        return Vector3(std::cos(r), std::sin(r), 0.0f);
    };
    NavFace face;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NavEdge a(&face, {}, kId, nullptr, nullptr);
        NavEdge b(&face, {}, kId, nullptr, nullptr);
        a.worldForward = turned(0);
        a.mid = turned(0);
        // Edge a keeps its constructed position, so these offsets are the whole distance between
        // the two edges. The screen and world positions are set apart from each other so that each
        // radius can be tested alone.
        b.cameraSpacePosition = c.screenOffset;
        b.worldPosition = c.worldOffset;
        b.worldForward = turned(c.forwardAngle);
        b.mid = turned(c.midAngle);
        // A fresh record for each case keeps flags of an earlier case from passing as results of
        // this one.
        NavEdgeConnectionResults r;
        NavService::GetConnectionResults(r, a, b, 0.09f, 0.12f, NavService::angularToleranceOrthogonal(),
                                         NavService::angularToleranceParallel());
        EXPECT_EQ(r.closeInCameraSpace, c.close);
        if (!c.close) continue;  // nothing else is filled
        EXPECT_EQ(r.closeInWorldSpace, c.world);
        EXPECT_EQ(r.forwardsOpposed, c.opposed);
        EXPECT_EQ(r.forwardsOrthogonal, c.orthogonal);
        EXPECT_EQ(r.midsIdentical, c.midsIdentical);
        EXPECT_EQ(r.midsOpposed, c.midsOpposed);
        EXPECT_EQ(r.upsOpposed, c.upsOpposed);
    }
}

// Each pair is laid out so that exactly the two named edges meet on screen.
TEST(NavLinking, HandBuiltPairsLinkByTheirKindOfMeeting) {
    // In the expected types, 1 is a facing link, 2 a corner, 4 stairs and 8 a ladder. The marks
    // depend on more than the link: side by side at one height both edges are taken, but when
    // squares meet only on screen just the nearer, scanning edge is, and the farther one remains
    // free to scan. Corner links mark neither edge, except the inner corner scanned from the
    // floor, which marks the floor's edge.
    const PairCase cases[] = {
        {"squares side by side at one height",
         {FaceType::Flat, {0, 0, 0}, kId},
         {FaceType::Flat, {1, 0, 0}, kId},
         1,
         0,
         1,
         true,
         true},
        {"squares meeting only on screen, the higher one nearer",
         {FaceType::Flat, {0, 0, 0}, kId},
         {FaceType::Flat, {0, 1, -1}, kId},
         1,
         0,
         1,
         false,
         true},
        {"the same when the nearer edge is closed and faces the camera",
         {FaceType::Flat, {0, 0, 0}, kId},
         {FaceType::Flat, {0, 1, -1}, kId},
         1,
         0,
         0,
         false,
         false,
         true},
        {"the same when only the farther edge is closed",
         {FaceType::Flat, {0, 0, 0}, kId},
         {FaceType::Flat, {0, 1, -1}, kId},
         1,
         0,
         1,
         false,
         true,
         false,
         true},
        {"square meeting the foot of stairs",
         {FaceType::Flat, {0, 0, 0}, kId},
         {FaceType::Stairs, {1, 0.5f, 0}, FacingLeft()},
         1,
         0,
         4,
         true,
         true},
        {"a nearer ladder scanning a square",
         {FaceType::Flat, {0, 0, 0}, kId},
         {FaceType::Ladder, Along({0.5f, 0.5f, 0}, -0.1f), FacingLeft()},
         1,
         1,
         8,
         false,
         true},
        {"a square scanning an upright ladder whose up faces the camera",
         {FaceType::Flat, {0, 0, 0}, kId},
         {FaceType::Ladder, Along({0.5f, 0.5f, 0}, 0.1f), FacingLeft()},
         1,
         1,
         8,
         false,
         false},
        {"outer corner scanned from the top",
         {FaceType::Flat, {0, 0.5f, 0}, kId},
         {FaceType::Flat, Along({-0.5f, 0, 0}, 0.1f), UpToLeft()},
         0,
         1,
         2,
         false,
         false},
        {"outer corner scanned from a face whose up looks away",
         {FaceType::Flat, {0, 0.5f, 0}, kId},
         {FaceType::Flat, Along({0, 0, 0.5f}, -1.0f), UpToBack()},
         2,
         3,
         0,
         false,
         false},
        {"inner corner scanned from a floor edge looking away from the camera",
         {FaceType::Flat, {0, 0, 0}, kId},
         {FaceType::Flat, Along({0.5f, 0.5f, 0}, 0.1f), UpToLeft()},
         1,
         0,
         2,
         true,
         false},
        {"inner corner scanned from a floor edge facing the camera",
         {FaceType::Flat, {0, 0, 0}, kId},
         {FaceType::Flat, Along({-0.5f, 0.5f, 0}, 1.0f), UpToRight()},
         0,
         1,
         0,
         false,
         false},
        {"facing squares upside down to each other",
         {FaceType::Flat, {0, 0, 0}, kId},
         {FaceType::Flat, {1, 0, 0}, UpsideDown()},
         1,
         0,
         0,
         false,
         false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new scene for each pair lets the link count below cover this pair alone.
        NavScene scene;
        NavFace* p = scene.Add(c.p.type, c.p.position, c.p.rotation);
        NavFace* q = scene.Add(c.q.type, c.q.position, c.q.rotation);
        NavEdge* pe = p->Edge(c.pEdge);
        NavEdge* qe = q->Edge(c.qEdge);
        // The flags must be set before Relink, because a closed edge can prevent the link.
        pe->isClosedEdge = c.pEdgeClosed;
        qe->isClosedEdge = c.qEdgeClosed;
        scene.Relink();

        EXPECT_EQ(LinkTypeOf(*scene.service, pe, qe), c.expectedType);
        // The count also proves that no other edges of the two faces have linked, which a look at
        // the named pair alone would miss.
        EXPECT_EQ(scene.LinkCount(), c.expectedType != 0 ? 1 : 0);
        EXPECT_EQ(pe->flatEdgeConnectedDownwards, c.pTaken);
        EXPECT_EQ(qe->flatEdgeConnectedDownwards, c.qTaken);
        ExpectConsistentLinks(*scene.service);
    }
}

// The face created first ends up as b, which shows that the roles follow depth and not creation
// order.
TEST(NavLinking, LinkKeepsTheScanningEdgeAsAAndItsRecord) {
    NavScene scene;
    NavFace* p = scene.Flat({0, 0, 0});
    NavFace* q = scene.Flat({0, 1, -1});  // nearer: its edge scans
    scene.Relink();
    ASSERT_EQ(scene.LinkCount(), 1);
    const NavEdgeLink* link = scene.service->navLinks()[0];
    EXPECT_EQ(link->a, q->Edge(0));
    EXPECT_EQ(link->b, p->Edge(1));
    ASSERT_NE(link->connectionResults, nullptr);
    EXPECT_TRUE(link->connectionResults->forwardsOpposed);
    // The two edges are one step of (-1, 1, -1) apart, about 1.73 units, far beyond the 0.12 world
    // radius although they coincide on screen.
    EXPECT_FALSE(link->connectionResults->closeInWorldSpace);
    EXPECT_TRUE(link->connectionResults->closerEdgeFwdCameraFacing);
    EXPECT_EQ(q->Edge(0)->connectedEdges, std::vector<NavEdge*>{p->Edge(1)});
}

// The depths that set the scan order are those of the face centres: neighbour at -0.87, side at
// -0.39 and top at -0.29. Neighbour therefore makes its facing link with top before side gets to
// scan the same edge.
TEST(NavLinking, ACornerIsRefusedOnceAnEdgeHasAFacingLink) {
    NavScene scene;
    NavFace* top = scene.Flat({0, 0.5f, 0});
    NavFace* neighbour = scene.Flat({-1, 0.5f, 0});                       // nearest: links with top first
    NavFace* side = scene.Flat(Along({-0.5f, 0, 0}, -0.1f), UpToLeft());  // then finds top's edge taken by it
    scene.Relink();

    EXPECT_EQ(LinkTypeOf(*scene.service, neighbour->Edge(1), top->Edge(0)), 1);
    EXPECT_TRUE(side->Edge(1)->connectedEdges.empty());
    EXPECT_EQ(scene.LinkCount(), 1);
}

// The same three faces as in the test above, but side is now at depth -1.29, ahead of neighbour at
// -0.87. The corner link is made first and then gives way, so both scan orders must end in the
// same graph.
TEST(NavLinking, AFacingLinkReplacesACornerLinkOfEitherEdge) {
    NavScene scene;
    NavFace* top = scene.Flat({0, 0.5f, 0});
    NavFace* neighbour = scene.Flat({-1, 0.5f, 0});
    NavFace* side = scene.Flat(Along({-0.5f, 0, 0}, -1.0f), UpToLeft());  // nearest: links the corner first
    scene.Relink();

    EXPECT_EQ(LinkTypeOf(*scene.service, neighbour->Edge(1), top->Edge(0)), 1);
    EXPECT_EQ(LinkTypeOf(*scene.service, side->Edge(1), top->Edge(0)), 0);
    // Removing the replaced link must also clear the list of the edge that loses it, not just that
    // of the shared edge.
    EXPECT_TRUE(side->Edge(1)->connectedEdges.empty());
    EXPECT_EQ(scene.LinkCount(), 1);
    ExpectConsistentLinks(*scene.service);
}

// The centre depths are underWall -0.62, nearFloor -0.42, floor 0 and wall 0.1. The two nearer
// faces make their facing links first, but they are a unit or more away in the world, so floor's
// edge stays free to scan. When it then reaches the wall, the inner corner displaces the facing
// link at each end.
TEST(NavLinking, AnInnerCornerRemovesTheFacingLinksOfBothEdges) {
    NavScene scene;
    NavFace* floor = scene.Flat({0, 0, 0});
    NavFace* wall = scene.Flat(Along({0.5f, 0.5f, 0}, 0.1f), UpToLeft());
    NavFace* nearFloor = scene.Flat(Along({1, 0, 0}, -1.0f));                     // faces the floor's edge
    NavFace* underWall = scene.Flat(Along({0.5f, -0.5f, 0}, -1.2f), UpToBack());  // faces the wall's foot
    scene.Relink();

    EXPECT_EQ(LinkTypeOf(*scene.service, floor->Edge(1), wall->Edge(0)), 2);
    EXPECT_TRUE(nearFloor->Edge(0)->connectedEdges.empty());
    EXPECT_TRUE(underWall->Edge(3)->connectedEdges.empty());
    EXPECT_EQ(scene.LinkCount(), 1);
    ExpectConsistentLinks(*scene.service);
}

// Floor is at depth 0, ladder at 0.1 and behind at 1.58, so floor's edge meets the ladder first.
// If the ladder link marked the edge as taken, the scan would end there and the link with behind
// would be missing. One edge may thus hold a ladder link and a facing link together.
TEST(NavLinking, ACameraFacingLadderLeavesTheFlatEdgeScanningOn) {
    NavScene scene;
    NavFace* floor = scene.Flat({0, 0, 0});
    NavFace* ladder = scene.Add(FaceType::Ladder, Along({0.5f, 0.5f, 0}, 0.1f), FacingLeft());
    NavFace* behind = scene.Flat(Along({1, 0, 0}, 1.0f));  // faces the floor's edge, deeper than the ladder
    scene.Relink();

    EXPECT_EQ(LinkTypeOf(*scene.service, floor->Edge(1), ladder->Edge(1)), 8);
    EXPECT_EQ(LinkTypeOf(*scene.service, floor->Edge(1), behind->Edge(0)), 1);
    EXPECT_TRUE(floor->Edge(1)->flatEdgeConnectedDownwards);  // taken by the facing link after the ladder
}

// The depth comparison has a small slack: a candidate nearer by 0.0005 is still accepted, one
// nearer by 0.002 is skipped, and the negative value puts the candidate half a unit behind.
TEST(NavLinking, CandidatesAreComparedOnlyAtTheScanningDepthOrBehind) {
    struct Case {
        float nearer;
        bool linked;
    };
    const Case cases[] = {{0.0005f, true}, {0.002f, false}, {-0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nearer);
        NavScene scene;
        NavFace* scanner = scene.Flat({0, 0, 0});
        // The centre {1, 0, 0} is 1 / sqrt 3 = 0.57735 deeper than the scanner's, so this shift
        // first cancels that and then brings the candidate nearer by the amount under test.
        NavFace* candidate = scene.Flat(Along({1, 0, 0}, -(c.nearer + 0.57735026f)));  // depth -c.nearer
        // This refreshes the camera-space values that the check reads. Relink would not do here:
        // the candidate would scan too, and a nearer one would make the link from its own side.
        scene.service->UpdateFaceCameraPositionAndEdgeVectors();
        // The permitted error is far smaller than the 0.0005 and 0.002 of the cases, so rounding
        // cannot move a case across the threshold unnoticed.
        ASSERT_NEAR(candidate->cameraSpacePosition.z - scanner->cameraSpacePosition.z, -c.nearer, 1e-5f);

        // A set of one candidate passed in directly keeps the grid out of the result.
        NavEdge* set[] = {candidate->Edge(0)};
        scene.service->CheckEdgeAgainstSet(scanner->Edge(1), set);
        EXPECT_EQ(scene.service->LinkExists(scanner->Edge(1), candidate->Edge(0)), c.linked);
    }
}

TEST(NavLinking, EdgesOutsideTheGridLinkOnlyAsOffScreenFaces) {
    for (const bool offScreen : {false, true}) {
        SCOPED_TRACE(offScreen);
        NavScene scene;
        // Camera-space x is (x - z) / sqrt 2: over 70 here, beyond the grid's 35.
        NavFace* p = scene.Add(FaceType::Flat, {100, 0, 0}, kId, offScreen);
        NavFace* q = scene.Add(FaceType::Flat, {101, 0, 0}, kId, offScreen);
        scene.Relink();
        EXPECT_EQ(p->Edge(1)->screenZone, nullptr);
        EXPECT_EQ(LinkTypeOf(*scene.service, p->Edge(1), q->Edge(0)), offScreen ? 1 : 0);
        // Two faces of four edges each make eight. The off-screen list is what lets them link, as
        // they have no grid cell in either run.
        EXPECT_EQ(scene.service->offScreenNavEdges().size(), offScreen ? 8u : 0u);
    }
}

// Both x and y lie nearer than target and meet its right edge from the front, so that edge
// collects two facing links. The third link joins the unrelated pair and must survive the removal.
TEST(NavLinking, RemovingFacingLinksClearsBothListsTheLinkListAndTheLookup) {
    NavScene scene;
    NavFace* target = scene.Flat({0, 0, 0});
    NavFace* x = scene.Flat(Along({1, 0, 0}, -1.0f));
    NavFace* y = scene.Flat(Along({1, 0, 0}, -2.0f));
    NavFace* unrelated = scene.Flat({0, 0, 5});
    NavFace* unrelatedPartner = scene.Flat({1, 0, 5});
    scene.Relink();
    ASSERT_EQ(target->Edge(1)->connectedEdges.size(), 2u);
    ASSERT_EQ(scene.LinkCount(), 3);

    scene.service->RemoveFacingLinks(target->Edge(1));
    EXPECT_TRUE(target->Edge(1)->connectedEdges.empty());
    EXPECT_TRUE(x->Edge(0)->connectedEdges.empty());
    EXPECT_TRUE(y->Edge(0)->connectedEdges.empty());
    EXPECT_EQ(scene.service->GetLink(target->Edge(1), x->Edge(0)), nullptr);
    // The pair is named in the reverse order here, so the lookup is checked from both sides.
    EXPECT_EQ(scene.service->GetLink(y->Edge(0), target->Edge(1)), nullptr);
    ASSERT_EQ(scene.LinkCount(), 1);
    EXPECT_TRUE(scene.service->navLinks()[0]->IsEqual(unrelated->Edge(1), unrelatedPartner->Edge(0)));
    ExpectConsistentLinks(*scene.service);
}

// Links are looked up by a key computed from the two edge ids, and different pairs can share a
// key. The test forces such a clash and checks that lookup and removal still compare the edges
// themselves.
TEST(NavLinking, PairsWithCollidingKeysAreToldApart) {
    NavScene scene(TopView(), {0, 10, 0});
    // The id counter is static and outlives this scene, so its value is kept to be restored below.
    const std::int32_t savedIds = NavEdge::ID_PROVIDER;
    // g1's right edge (1001) with g2's left edge (50004), and f1's front edge (16402) with f2's back edge
    // (50003), share one key: 16402 + 50003 x 15401 = 1001 + 50004 x 15401.
    NavEdge::ID_PROVIDER = 1000;
    NavFace* g1 = scene.Flat({0, 0, 0});
    NavEdge::ID_PROVIDER = 16400;
    NavFace* f1 = scene.Flat({5, 0, 0});
    NavEdge::ID_PROVIDER = 50000;
    // The creation order matters: f2 takes ids 50000 to 50003, which leaves 50004 for the left
    // edge of g2.
    NavFace* f2 = scene.Flat({5, 0, 1});
    NavFace* g2 = scene.Flat({1, 0, 0});
    // Taking the larger value keeps later edges from getting ids at or below those handed out
    // here, or ones used before this test.
    NavEdge::ID_PROVIDER = std::max(savedIds, NavEdge::ID_PROVIDER);
    // Without a real clash the checks below would prove nothing, so the test stops here if the ids
    // or the key formula change.
    ASSERT_EQ(NavEdgeLink::CalculateHashCode(g1->Edge(1)->id, g2->Edge(0)->id),
              NavEdgeLink::CalculateHashCode(f1->Edge(2)->id, f2->Edge(3)->id));

    scene.Relink();
    const NavEdgeLink* g = scene.service->GetLink(g1->Edge(1), g2->Edge(0));
    const NavEdgeLink* f = scene.service->GetLink(f2->Edge(3), f1->Edge(2));
    ASSERT_NE(g, nullptr);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(g, f);
    EXPECT_TRUE(g->IsEqual(g1->Edge(1), g2->Edge(0)));
    EXPECT_TRUE(f->IsEqual(f1->Edge(2), f2->Edge(3)));
    // Both edges have links of their own, but not with each other, so there is nothing to find.
    EXPECT_EQ(scene.service->GetLink(g1->Edge(1), f2->Edge(3)), nullptr);

    scene.service->RemoveAllLinks(g1->Edge(1));
    EXPECT_EQ(scene.service->GetLink(g1->Edge(1), g2->Edge(0)), nullptr);
    // The other link with the same key must remain, as the same object and not merely an equal
    // one.
    EXPECT_EQ(scene.service->GetLink(f1->Edge(2), f2->Edge(3)), f);
}

// The count of shared sides is 59 x 50 = 2950 along x plus 60 x 49 = 2940 along z.
TEST(NavLinking, ExhaustedPoolsStopTheConfigurationAndKeepItsLinksConsistent) {
    // 60 x 50 squares on one floor seen from above meet along 5890 sides, more than the 5000 records.
    NavScene scene(TopView(), {30, 10, 25});
    for (int z = 0; z < 50; ++z)
        for (int x = 0; x < 60; ++x) scene.Flat({static_cast<float>(x), 0, static_cast<float>(z)});
    scene.world.log().ExpectError("pool of 5000 ran out");

    scene.Relink();
    EXPECT_EQ(scene.LinkCount(), 5000);
    EXPECT_EQ(scene.service->connectionResultsPoolUsage(), 5000);
    ExpectConsistentLinks(*scene.service);
    // Reaching 5000 again shows that relinking gives the records of the previous pass back to the
    // pool; otherwise the second pass would have none left.
    scene.Relink();
    EXPECT_EQ(scene.LinkCount(), 5000);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "ran out"), 1);  // once, not every frame
}

// ---- Zoned against brute-force linking ----------------------------------------------------------------

namespace {

// Holds ids and plain values instead of link pointers, because the links of the first snapshot are
// gone once the scene is relinked for the second. Keeping creation order makes the comparison
// stricter than one of the final sets: the links must also arise in the same sequence.
struct GraphSnapshot {
    std::vector<std::tuple<int, int, int>> links;  // ids of a and b, type, in creation order
    std::vector<bool> taken;                       // per edge, in depth order

    bool operator==(const GraphSnapshot&) const = default;
};

GraphSnapshot Snapshot(const NavService& service) {
    GraphSnapshot s;
    for (const NavEdgeLink* link : service.navLinks())
        s.links.emplace_back(link->a->id, link->b->id, static_cast<int>(link->navLinkType));
    for (const NavEdge* edge : service.navEdges()) s.taken.push_back(edge->flatEdgeConnectedDownwards);
    return s;
}

GraphSnapshot ZonedRelink(NavScene& scene) {
    scene.Relink();
    return Snapshot(*scene.service);
}

/// The same rules in the same order, each edge scanning every registered edge instead of its cell's set.
GraphSnapshot BruteForceRelink(NavScene& scene) {
    // Relink is called for its side effects: current camera-space positions, edges in depth order
    // and their grid cells. The links it makes are thrown away below.
    scene.Relink();
    NavService& service = *scene.service;
    const std::vector<NavEdge*> all = service.navEdges();
    // All edges are cleared before any scan starts. Clearing each edge just before its own scan
    // would delete links that nearer edges had already made with it.
    for (NavEdge* edge : all) {
        service.RemoveAllLinks(edge);
        edge->flatEdgeConnectedDownwards = false;
    }
    // The mark is read when the edge's turn comes, since an earlier scan may have set it. Edges
    // without a cell are skipped to match the zoned pass, where edges outside the grid do not link
    // in a scene like these.
    for (NavEdge* edge : all)
        if (!edge->flatEdgeConnectedDownwards && edge->screenZone != nullptr)
            service.CheckEdgeAgainstSet(edge, all);
    return Snapshot(service);
}

}  // namespace

TEST(NavLinking, ZonedRelinkingMatchesBruteForceOnRandomLayouts) {
    const Quaternion turns[] = {kId,
                                UpToLeft(),
                                UpToRight(),
                                UpToBack(),
                                UpsideDown(),
                                FacingLeft(),
                                FacingBack(),
                                Quaternion::AngleAxis(90.0f, Vector3::up),
                                Quaternion::AngleAxis(-90.0f, Vector3::right)};
    int totalLinks = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        NavScene scene;
        // The fixed seeds repeat the layouts within one build. The standard fixes neither the
        // output of the distributions nor the order in which constructor arguments are evaluated,
        // so another toolchain may give other layouts for the same seed.
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> cell(0, 6);
        // A layer k moves a face by (k, -k, k), which leaves it in place on screen: k = 2 puts it
        // 3.46 units deeper.
        std::uniform_int_distribution<int> layer(-3, 3);
        // Two faces can drift apart by at most 0.04 on each axis, about 0.069 in all. Edges meant
        // to coincide on screen therefore stay within the 0.09 radius.
        std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
        // Both bounds of the distribution are inclusive, hence the minus one.
        std::uniform_int_distribution<int> turn(0, std::size(turns) - 1);
        std::uniform_int_distribution<int> percent(0, 99);
        for (int i = 0; i < 60; ++i) {
            const int kind = percent(random);
            // Draws from 0 to 59 give squares, 60 to 79 stairs and the rest ladders.
            const FaceType type =
                kind < 60 ? FaceType::Flat : (kind < 80 ? FaceType::Stairs : FaceType::Ladder);
            // A half-unit lattice, so edges of different faces often meet, pushed whole steps along the view
            // so that many of them meet the same point at different depths.
            const float k = static_cast<float>(layer(random));
            // A little jitter leaves near-meeting edges on either side of a cell border now and then.
            const Vector3 position(cell(random) * 0.5f - 1.5f + k + jitter(random),
                                   cell(random) * 0.5f - 1.5f - k + jitter(random),
                                   cell(random) * 0.5f - 1.5f + k + jitter(random));
            NavFace* face = scene.Add(type, position, turns[turn(random)]);
            // About one edge in five is closed. This is decided before either pass, so both see
            // the same flags.
            for (int e = 0; e < face->EdgeCount(); ++e) face->Edge(e)->isClosedEdge = percent(random) < 20;
        }
        const GraphSnapshot zoned = ZonedRelink(scene);
        const GraphSnapshot brute = BruteForceRelink(scene);
        // Links and marks are compared separately so that a failure tells which of them differs.
        EXPECT_EQ(zoned.links, brute.links);
        EXPECT_EQ(zoned.taken, brute.taken);
        totalLinks += static_cast<int>(zoned.links.size());
    }
    EXPECT_GT(totalLinks, 500);  // the layouts do meet
}

TEST(NavLinking, ACellBeyondItsRoomStillLinksEveryEdge) {
    // Two columns of 45 squares stacked on one spot, seen from above: 90 edges over one point.
    NavScene scene(TopView(), {0, 100, 0});
    // Drops whatever the setup logged, so the count at the end covers warnings from this layout.
    scene.world.log().Clear();
    for (int k = 0; k < 45; ++k) {
        scene.Flat({0, static_cast<float>(k), 0});
        scene.Flat({1, static_cast<float>(k), 0});
    }
    const GraphSnapshot zoned = ZonedRelink(scene);
    // The cell's count goes on past its capacity, so it shows that the overflow really happened.
    EXPECT_GT(scene.faces[0]->Edge(1)->screenZone->numContainedEdges(), ScreenZone::MAX_NUM_EDGES);
    // Each of the 45 levels must yield one link between its own two squares, with none across
    // levels, although all 90 edges coincide on screen.
    EXPECT_EQ(zoned.links.size(), 45u);
    // The squares were added in pairs, so level k holds faces 2k and 2k + 1.
    for (int k = 0; k < 45; ++k)
        EXPECT_EQ(LinkTypeOf(*scene.service, scene.faces[2 * k]->Edge(1), scene.faces[2 * k + 1]->Edge(0)), 1)
            << k;
    EXPECT_EQ(zoned, BruteForceRelink(scene));
    // The scene has been relinked twice by now, as the brute-force pass starts with a Relink of
    // its own, so the test asks for at least one warning and not an exact number.
    EXPECT_GE(scene.world.log().Count(engine::LogLevel::Warning, "more than 40 edges"), 1);
}
