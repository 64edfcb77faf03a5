/*
 * Checks when the navigation service links faces, and what happens to links and edges as faces are
 * registered, moved, unregistered, freed or pruned. Registering a face puts its edges in the
 * service's list, and a relinking or a frame's final pass then joins the edges that meet. Tests of
 * the frame order move faces from a probe's Update, which runs after the start step and before the
 * final pass, and read the links once the step is over. The faces belong to the scene or the test
 * and not to the service, so either side may go first, and both orders are covered.
 */
#include "game/world/nav/nav_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/register_nav_types.h"
#include "testkit/game/nav_test_scene.h"

using namespace navtest;

namespace {

/// Runs the test's code in its per-frame step, as a host moving its faces does.
class FrameProbe : public engine::Behaviour {
  public:
    // Tests put lambdas here that capture their locals by reference, so the world must not be
    // stepped after those locals are gone. Assigning nullptr switches the probe off.
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

/// A scene with the final pass, seen from above, so faces on one floor share one depth.
struct FrameScene : NavScene {
    FrameProbe* probe = nullptr;
    // The mode is set before the world first steps, so the first frame already runs under it.
    explicit FrameScene(bool continuous) : NavScene(TopView(), {0, 10, 0}, Rig::Present, true) {
        service->continuousConfiguration = continuous;
        probe = world.Spawn<FrameProbe>("Probe");
    }
};

// On an unturned flat, edge 0 faces -x, 1 faces +x, 2 faces +z and 3 faces -z. Flats at x 0 and 1
// therefore meet by edges 1 and 0, and flats at z 0 and 1 by edges 2 and 3.
bool Linked(const NavScene& scene, const NavFace* p, int pe, const NavFace* q, int qe) {
    return scene.service->LinkExists(p->Edge(pe), q->Edge(qe));
}

}  // namespace

TEST(NavService, WithoutContinuousModeLinksOnlyAtStartAndInTheFirstFinalPass) {
    FrameScene scene(false);
    NavFace* p = scene.Flat({0, 0, 0});
    NavFace* q = scene.Flat({1, 0, 0});
    int frame = 0;
    bool linkedAtFirstUpdate = false;
    scene.probe->onUpdate = [&] {
        ++frame;
        if (frame == 1) {
            linkedAtFirstUpdate = Linked(scene, p, 1, q, 0);  // made by the start step
            NavScene::Move(q, {0, 0, 1});                     // the first final pass still sees this
        }
        if (frame == 2) NavScene::Move(q, {1, 0, 0});  // too late: the graph is configured
    };

    // One step covers the start, the probe's Update and the first final pass. The link by edges 1
    // and 0 exists in between and is replaced by the one for q's new place at z 1.
    scene.world.Step();
    EXPECT_TRUE(linkedAtFirstUpdate);
    EXPECT_TRUE(scene.service->firstConfigurationDone());
    EXPECT_FALSE(Linked(scene, p, 1, q, 0));
    EXPECT_TRUE(Linked(scene, p, 2, q, 3));

    // In frame 2 the probe moves q back to x 1, yet the links stay those of z 1, because later
    // final passes leave a configured graph alone.
    scene.world.Step(3);
    EXPECT_TRUE(Linked(scene, p, 2, q, 3));
    EXPECT_FALSE(Linked(scene, p, 1, q, 0));
    EXPECT_TRUE(q->dirty);  // nothing refreshes it any more
}

TEST(NavService, InContinuousModeAFaceMovedInAnUpdateIsLinkedInThatFramesFinalPass) {
    FrameScene scene(true);
    NavFace* p = scene.Flat({0, 0, 0});
    NavFace* q = scene.Flat({4, 0, 0});
    scene.world.Step();
    // Edges at x 0.5 and 3.5 are too far apart to meet, so the first frame must end without links.
    EXPECT_EQ(scene.LinkCount(), 0);

    scene.probe->onUpdate = [&] { NavScene::Move(q, {1, 0, 0}); };
    scene.world.Step();
    EXPECT_TRUE(Linked(scene, p, 1, q, 0));

    scene.probe->onUpdate = [&] { NavScene::Move(q, {-1, 0, 0}); };
    scene.world.Step();
    EXPECT_FALSE(Linked(scene, p, 1, q, 0));
    EXPECT_TRUE(Linked(scene, p, 0, q, 1));
    // The link on the right side was replaced and not added to, so a single link remains.
    EXPECT_EQ(scene.LinkCount(), 1);
}

TEST(NavService, AnUnregisteredFaceKeepsItsLinksUntilTheNextRelinking) {
    NavScene scene;
    NavFace* p = scene.Flat({0, 0, 0});
    NavFace* q = scene.Flat({1, 0, 0});
    // Flat has already registered the face, so this is a duplicate. It must change nothing: two
    // faces with four edges each make 8 edges.
    scene.service->RegisterNavFace(q);
    EXPECT_EQ(scene.service->navFaces().size(), 2u);
    EXPECT_EQ(scene.service->navEdges().size(), 8u);
    EXPECT_EQ(q->registeredService(), scene.service);
    scene.Relink();
    ASSERT_TRUE(Linked(scene, p, 1, q, 0));

    // Takes the face and its four edges out of the service's lists at once, but leaves the link
    // and the connections on both edges in place, so whatever is using them can carry on.
    scene.service->UnRegisterNavFace(q);
    EXPECT_EQ(q->registeredService(), nullptr);
    EXPECT_EQ(scene.service->navFaces().size(), 1u);
    EXPECT_EQ(scene.service->navEdges().size(), 4u);
    EXPECT_EQ(scene.service->edgeCount(), 4);
    EXPECT_TRUE(Linked(scene, p, 1, q, 0)) << "still usable";
    EXPECT_EQ(p->Edge(1)->connectedEdges, std::vector<NavEdge*>{q->Edge(0)});
    EXPECT_EQ(q->Edge(0)->connectedEdges, std::vector<NavEdge*>{p->Edge(1)});
    EXPECT_EQ(scene.LinkCount(), 1);

    scene.Relink();
    EXPECT_FALSE(Linked(scene, p, 1, q, 0));
    EXPECT_TRUE(p->Edge(1)->connectedEdges.empty());
    EXPECT_TRUE(q->Edge(0)->connectedEdges.empty());
    EXPECT_EQ(q->Edge(0)->screenZone, nullptr);
    // Both edges lay at x 0.5 and shared this cell. After the relinking it holds only p's own
    // edge.
    EXPECT_EQ(p->Edge(1)->screenZone->numContainedEdges(), 1);
    EXPECT_EQ(scene.LinkCount(), 0);

    // Registered again before a relinking, it is simply back, links and all.
    scene.service->RegisterNavFace(q);
    scene.Relink();
    // No relinking happens between leaving and coming back, so the old link is still there to be
    // kept.
    scene.service->UnRegisterNavFace(q);
    scene.service->RegisterNavFace(q);
    EXPECT_TRUE(Linked(scene, p, 1, q, 0));
    scene.Relink();
    EXPECT_TRUE(Linked(scene, p, 1, q, 0));
    ExpectConsistentLinks(*scene.service);
}

TEST(NavService, AFreedFaceTakesItsLinksAlongAtOnce) {
    // The links must go whether the service still lists the face or has already let go of it,
    // since an unregistered face can keep links until the next relinking.
    for (const bool unregisteredFirst : {false, true}) {
        SCOPED_TRACE(unregisteredFirst ? "unregistered, then freed" : "freed while registered");
        NavScene scene;
        NavFace* p = scene.Flat({0, 0, 0});
        scene.Flat({-1, 0, 0});
        NavFace* r = scene.faces.back().get();
        scene.Relink();
        ASSERT_TRUE(Linked(scene, p, 0, r, 1));
        if (unregisteredFirst) scene.service->UnRegisterNavFace(r);

        // The scene owns its faces, so this destroys r. The pointer must not be used from here on,
        // and the checks look only at p and the service.
        scene.faces.pop_back();

        EXPECT_TRUE(p->Edge(0)->connectedEdges.empty());
        EXPECT_EQ(scene.LinkCount(), 0);
        EXPECT_EQ(scene.service->navFaces().size(), 1u);
        ExpectConsistentLinks(*scene.service);
        scene.Relink();  // nothing left pointing at the freed edges
        EXPECT_EQ(scene.LinkCount(), 0);
    }
}

TEST(NavService, RefusesNoFaceAndFacesOfAnotherService) {
    NavScene scene;
    // The expected error is announced before the call that logs it.
    scene.world.log().ExpectError("was given no face");
    scene.service->RegisterNavFace(nullptr);

    NavFace* p = scene.Flat({0, 0, 0});
    auto* other = scene.world.Spawn<NavService>("Second Navigation");
    scene.world.log().ExpectError("is registered with another NavService");
    // The second service must leave the face alone: p stays with the first one, and nothing is
    // added to the second one's list.
    other->RegisterNavFace(p);
    EXPECT_EQ(p->registeredService(), scene.service);
    EXPECT_TRUE(other->navFaces().empty());
}

TEST(NavService, PrunedEdgesAreGoneForGoodAndEdgesOutsideTheGridAreKept) {
    FrameScene scene(false);
    NavFace* centre = scene.Flat({0, 0, 0});
    centre->cullUnusedEdges = true;
    scene.Flat({-1, 0, 0});
    scene.Flat({0, 0, 1});
    scene.Flat({0, 0, -1});
    NavFace* outside = scene.Flat({100, 0, 0});
    outside->cullUnusedEdges = true;
    // The pointer is taken before the prune, because afterwards index 1 no longer leads to this
    // edge.
    NavEdge* right = centre->Edge(1);

    scene.world.Step();
    ASSERT_EQ(centre->EdgeCount(), 3);
    EXPECT_EQ((*centre->edges())[3], right);  // kept by the face, behind the counted ones
    EXPECT_EQ(right->screenZone, nullptr);
    EXPECT_EQ(std::count(scene.service->navEdges().begin(), scene.service->navEdges().end(), right), 0);
    // Five faces bring 20 edges, and the one pruned edge leaves 19. The outside face asks for
    // culling too and has no partners, but it keeps its four edges because it lies beyond the
    // grid.
    EXPECT_EQ(scene.service->navEdges().size(), 19u);
    EXPECT_EQ(outside->EdgeCount(), 4);

    // A partner arriving later finds nothing on that side, even when the graph relinks every frame.
    scene.service->EnableContinuousConfiguration();
    // Its edge 0 lies at x 0.5, exactly where the pruned edge was, so a link would form if pruning
    // had only hidden that edge.
    NavFace* partner = scene.Flat({1, 0, 0});
    scene.world.Step();
    EXPECT_TRUE(partner->Edge(0)->connectedEdges.empty());
    EXPECT_TRUE(right->connectedEdges.empty());
}

TEST(NavService, ContinuousModeDoesNotPruneAnEdgeThatIsUnlinkedForAFrame) {
    FrameScene scene(true);
    NavFace* p = scene.Flat({0, 0, 0});
    p->cullUnusedEdges = true;
    NavFace* q = scene.Flat({1, 0, 0});
    scene.world.Step();  // the first final pass prunes p's three unmet sides
    // The edge towards q had index 1 and moves up to index 0 when the other three go, which is why
    // the checks below ask for edge 0 of p.
    ASSERT_EQ(p->EdgeCount(), 1);
    ASSERT_TRUE(Linked(scene, p, 0, q, 0));

    scene.probe->onUpdate = [&] { NavScene::Move(q, {3, 0, 0}); };  // dragged away for a frame
    scene.world.Step();
    // The link is gone but the edge must stay; otherwise q would find nothing to join when it
    // comes back in the next frame.
    EXPECT_TRUE(p->Edge(0)->connectedEdges.empty());
    scene.probe->onUpdate = [&] { NavScene::Move(q, {1, 0, 0}); };
    scene.world.Step();
    EXPECT_EQ(p->EdgeCount(), 1);
    EXPECT_TRUE(Linked(scene, p, 0, q, 0));

    // A change of view still asks for a prune.
    scene.probe->onUpdate = [&] { NavScene::Move(q, {3, 0, 0}); };
    scene.world.Step();
    // With the probe off, q stays at x 3, so p's last edge is unmet when the prune runs and the
    // count drops to 0.
    scene.probe->onUpdate = nullptr;
    scene.service->DirtyAllNavFaces();
    scene.world.Step();
    EXPECT_EQ(p->EdgeCount(), 0);
}

TEST(NavService, WithoutARigReportsItAndTakesWorldSpaceAsCameraSpace) {
    NavScene scene(Quaternion::identity, {}, Rig::Absent);
    // Announced before the first face is added, because that is when the service initialises and
    // looks for the camera. The count below shows that the second face does not report it again.
    scene.world.log().ExpectError(
        "No Camera Controller Found! Probably need to add Varrow camera prefab to scene!");
    NavFace* p = scene.Flat({0, 0, 0});
    NavFace* q = scene.Flat({1, 0, 0});
    EXPECT_TRUE(scene.service->isInitialised());
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "No Camera Controller Found!"), 1);

    scene.Relink();
    ExpectNear({1, 0, 0}, q->cameraSpacePosition);
    EXPECT_TRUE(Linked(scene, p, 1, q, 0));
}

TEST(NavService, TearDownLeavesNoEdgePointingIntoTheDestroyedService) {
    FrameScene scene(false);
    NavFace* p = scene.Flat({0, 0, 0});
    p->cullUnusedEdges = true;
    NavFace* q = scene.Flat({1, 0, 0});
    scene.world.Step();
    ASSERT_EQ(p->EdgeCount(), 1);

    // The service is gone by the end of the next step, while the faces live on in the scene.
    engine::Object::Destroy(scene.service->gameObject());
    scene.world.Step();
    EXPECT_FALSE(NavService::IsValid());
    for (const NavFace* face : {p, q}) {
        EXPECT_EQ(face->registeredService(), nullptr);
        // ArrayLength also covers the edges pruned from p, which EdgeCount leaves out. Those must
        // not keep a pointer into the dead service either, while the link back to their own face
        // stays.
        for (int i = 0; i < face->edges()->ArrayLength(); ++i) {
            const NavEdge* edge = (*face->edges())[i];
            EXPECT_EQ(edge->screenZone, nullptr) << i;
            EXPECT_TRUE(edge->connectedEdges.empty()) << i;
            EXPECT_FALSE(edge->navService) << i;
            EXPECT_EQ(edge->navFace, face) << i;
        }
    }
    // The scene's pointer would otherwise refer to the destroyed service while the faces are being
    // freed.
    scene.service = nullptr;
    scene.faces.clear();  // the hosts let go of their faces afterwards
}

TEST(NavService, AFaceMadeBeforeAnyServiceRefreshesThroughTheOneItJoins) {
    // The world is set up by hand because a NavScene would bring its own service, and the face has
    // to exist before any.
    testkit::TestWorld world;
    ApplyGameExecutionOrder();
    RegisterNavTypes();
    RegisterObjectsTypes();
    // Declared after the world, so it is destroyed first, while the service may still have it
    // registered.
    NavFace early({2, 0, 0}, Quaternion::identity, true, false);
    ASSERT_FALSE(early.Edge(0)->navService);

    world.log().ExpectError("No Camera Controller Found!");
    auto* service = world.Spawn<NavService>("Navigation");
    service->RegisterNavFace(&early);
    EXPECT_EQ(early.Edge(0)->navService.Get(), service);
    // Edge 0 lies half a unit left of the face at x 2, hence 1.5. Without a camera, world space is
    // taken as camera space.
    service->UpdateFaceCameraPositionAndEdgeVectors();
    ExpectNear({1.5f, 0, 0}, early.Edge(0)->cameraSpacePosition);
}
