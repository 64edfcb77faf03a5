/*
 * Checks the scene components that own nav faces (NavFaceHolder with its NavEdgeHolder markers,
 * WorldFace and WorldCube) and how they hand those faces to the nav service. The tests follow a
 * face from its creation through registration, moves, switching off and destruction. Holder
 * hierarchies are built below an inactive object and then activated, while WorldFace and WorldCube
 * get a world step before their faces are examined. Registration and linking are separate: a face
 * can leave the service's list and still have links until the next Relink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/engine_types.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/world/geometry/register_geometry_types.h"
#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_holder.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "game/world/nav/nav_service.h"
#include "game/world/nav/register_nav_types.h"
#include "game/world/nav/world_cube.h"
#include "game/world/nav/world_face.h"
#include "testkit/game/nav_test_scene.h"

namespace facehost {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using navtest::ExpectNear;

struct HostScene : navtest::NavScene {
    // The type groups are registered before a test body runs, so its first line can already create
    // components.
    HostScene() {
        engine::RegisterEngineTypes();
        RegisterNavTypes();
        RegisterObjectsTypes();
        RegisterGeometryTypes();
    }

    // Asks for exactly one entry, so a face registered twice fails just as a missing one does.
    bool Registered(const NavFace* face) const {
        const auto& faces = service->navFaces();
        return std::count(faces.begin(), faces.end(), face) == 1;
    }

    // The pose is relative to the parent, which need not be the face holder itself. The closed
    // flag is written after AddComponent, so callers that want it carried into the edge keep the
    // hierarchy inactive until the markers are complete.
    NavEdgeHolder* Marker(GameObject* parent, const char* name, Vector3 localPosition,
                          Quaternion localRotation, bool closed = true) {
        GameObject* object = world.Create(name, parent);
        object->transform()->SetLocalPositionAndRotation(localPosition, localRotation);
        auto* marker = object->AddComponent<NavEdgeHolder>();
        marker->isClosedEdge = closed;
        return marker;
    }
};

// Edge ids in edge order. A newly made edge gets a new, higher id, so equal lists before and after
// an action show that the edges were not rebuilt.
std::vector<int> EdgeIds(const NavFace& face) {
    std::vector<int> ids;
    for (int i = 0; i < face.EdgeCount(); ++i) ids.push_back(face.Edge(i)->id);
    return ids;
}

TEST(NavFaceHolder, MakesOneEdgePerMarkerBelowItInHierarchyOrder) {
    HostScene scene;
    GameObject* object = scene.world.Create("Door Step");
    // Type, offset and markers must all be in place before activation, since the face checked
    // below takes its values and edges from them.
    object->SetActive(false);
    object->transform()->SetPosition({2, 0, 0});
    auto* holder = object->AddComponent<NavFaceHolder>();
    holder->navFaceType = NavFace::NavFaceType::Stairs;
    holder->hasManualDepthOffset = true;
    holder->manualDepthOffset = 0.3f;
    NavEdgeHolder* left =
        scene.Marker(object, "Left", {-0.5f, 0, 0}, Quaternion::LookRotation(Vector3::left));
    NavEdgeHolder* right =
        scene.Marker(object, "Right", {0.5f, 0, 0}, Quaternion::LookRotation(Vector3::right), false);
    // Markers grouped below an ordinary object still belong to the holder, posed relative to it.
    GameObject* group = scene.world.Create("Group", object);
    group->transform()->SetLocalPosition({0, 0, 0.25f});
    NavEdgeHolder* front = scene.Marker(group, "Front", {0, 0, 0.25f}, Quaternion::identity);
    // A nested holder keeps its own markers.
    GameObject* nested = scene.world.Create("Nested", object);
    nested->AddComponent<NavFaceHolder>();
    NavEdgeHolder* nestedMarker = scene.Marker(nested, "Nested Edge", {0, 0, -0.5f}, Quaternion::identity);
    object->SetActive(true);

    const NavFace* face = holder->navFace();
    ASSERT_NE(nullptr, face);
    EXPECT_TRUE(scene.Registered(face));
    EXPECT_EQ("Door Step", face->name);
    EXPECT_EQ(NavFace::NavFaceType::Stairs, face->navFaceType);
    EXPECT_TRUE(face->hasManualDepthOffset);
    EXPECT_EQ(0.3f, face->manualDepthOffset);
    ExpectNear({2, 0, 0}, face->worldPosition);

    ASSERT_EQ(3, face->EdgeCount());
    // Pointers are compared, not poses: the marker and the face must share one and the same edge
    // object.
    EXPECT_EQ(left->navEdge(), face->Edge(0));
    EXPECT_EQ(right->navEdge(), face->Edge(1));
    EXPECT_EQ(front->navEdge(), face->Edge(2));
    EXPECT_TRUE(face->Edge(0)->isClosedEdge);
    EXPECT_FALSE(face->Edge(1)->isClosedEdge);
    EXPECT_TRUE(face->Edge(2)->isClosedEdge);
    // The group stands at z 0.25 and the marker another 0.25 beyond it, so the edge lies at 0.5 in
    // the holder's space. The holder's own x of 2 does not enter.
    ExpectNear({0, 0, 0.5f}, face->Edge(2)->localPosition);
    EXPECT_EQ(face->Edge(0)->id + 1, face->Edge(1)->id);

    const NavFace* nestedFace = nested->GetComponent<NavFaceHolder>()->navFace();
    ASSERT_NE(nullptr, nestedFace);
    // The outer face counted three edges and this one has the fourth marker, so no marker is used
    // twice.
    ASSERT_EQ(1, nestedFace->EdgeCount());
    EXPECT_EQ(nestedMarker->navEdge(), nestedFace->Edge(0));
}

TEST(NavFaceHolder, SwitchedOffItKeepsItsPathsUntilTheNextRelinkingDestroyedItDropsThemAtOnce) {
    HostScene scene;
    NavFace* floor = scene.Flat({0, 0, 0});
    GameObject* object = scene.world.Create("Step");
    object->SetActive(false);
    object->transform()->SetPosition({1, 0, 0});
    auto* holder = object->AddComponent<NavFaceHolder>();
    // The marker sits at 1 - 0.5 = 0.5 in world x and looks left, exactly where the floor's edge 1
    // looks right, so the two can be linked.
    scene.Marker(object, "Left", {-0.5f, 0, 0}, Quaternion::LookRotation(Vector3::left), false);
    object->SetActive(true);
    const NavFace* step = holder->navFace();
    scene.Relink();
    ASSERT_NE(nullptr, scene.service->GetLink(floor, step));

    holder->SetEnabled(false);  // as the nested zoom does to the holders outside its window
    // The face leaves the list immediately, but the link made earlier can still be looked up until
    // Relink rebuilds the links.
    EXPECT_FALSE(scene.Registered(step));
    EXPECT_NE(nullptr, scene.service->GetLink(floor, step));
    scene.Relink();
    EXPECT_EQ(nullptr, scene.service->GetLink(floor, step));

    holder->SetEnabled(true);
    scene.Relink();
    ASSERT_NE(nullptr, scene.service->GetLink(floor, step));
    // No Relink follows. Destruction itself has to clear the floor's connection, which would
    // otherwise lead to an edge that is gone; step must not be used from here on either.
    engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(floor->Edge(1)->connectedEdges.empty());
    EXPECT_EQ(0, scene.LinkCount());
    navtest::ExpectConsistentLinks(*scene.service);
}

TEST(NavFaceHolder, ReEnablingKeepsTheFaceAndItsEdgesAndCopiesThePoseAtTheNextStep) {
    HostScene scene;
    GameObject* object = scene.world.Create("Holder");
    object->SetActive(false);
    auto* holder = object->AddComponent<NavFaceHolder>();
    scene.Marker(object, "Edge", {0.5f, 0, 0}, Quaternion::LookRotation(Vector3::right));
    object->SetActive(true);
    scene.world.Step();
    NavFace* face = holder->navFace();
    const std::vector<int> ids = EdgeIds(*face);

    holder->SetEnabled(false);
    EXPECT_FALSE(scene.Registered(face));
    // Moved while disabled, so the face keeps its old position through the next step.
    object->transform()->SetPosition({0, 1, 0});
    scene.world.Step();
    ExpectNear({0, 0, 0}, face->worldPosition);  // a disabled holder takes no steps

    holder->SetEnabled(true);
    // The same face and edge ids must come back, so that pointers taken before the switch still
    // mean the same face.
    EXPECT_EQ(face, holder->navFace());
    EXPECT_EQ(ids, EdgeIds(*face));
    EXPECT_TRUE(scene.Registered(face));
    scene.world.Step();
    ExpectNear({0, 1, 0}, face->worldPosition);
}

TEST(NavEdgeHolder, AMarkerWithoutAFaceHolderMakesNoEdge) {
    HostScene scene;
    // The parent is an ordinary object, so the search upward finds no holder; Init reports that
    // and leaves navEdge null.
    NavEdgeHolder* stray = scene.Marker(scene.world.Create("Loose"), "Stray", {}, Quaternion::identity);
    scene.world.log().ExpectError("NavEdgeHolder Stray has no NavFaceHolder above it");
    stray->Init();
    EXPECT_EQ(nullptr, stray->navEdge());
}

TEST(WorldFace, RegistersAtItsStartAndFollowsMoves) {
    HostScene scene;
    scene.service->continuousConfiguration = true;
    auto* host = scene.world.Spawn<WorldFace>("Ledge");
    // The face is not made when the component is added, only when the world takes its first step.
    EXPECT_EQ(nullptr, host->navFace());
    scene.world.Step();
    NavFace* face = host->navFace();
    ASSERT_NE(nullptr, face);
    EXPECT_EQ("Ledge", face->name);
    EXPECT_EQ(4, face->EdgeCount());
    EXPECT_FALSE(face->offScreen);
    EXPECT_TRUE(scene.Registered(face));

    host->transform()->SetPosition({0, 0, 2});
    scene.world.Step();
    ExpectNear({0, 0, 2}, face->worldPosition);
    // Edge 1 lies half a unit toward +x of the face's centre. It has to follow from the step
    // alone, as this test never calls Relink.
    ExpectNear({0.5f, 0, 2}, face->Edge(1)->worldPosition);
}

TEST(WorldCube, RegistersOnlyItsEnabledFaces) {
    HostScene scene;
    GameObject* object = scene.world.Create("Cube");
    object->transform()->SetPosition({1, 1, 1});
    auto* cube = object->AddComponent<WorldCube>();
    cube->enabledFaces = {true, false, true, true, true, true};
    scene.world.Step();

    EXPECT_EQ(5u, scene.service->navFaces().size());
    // A switched-off face is still made, with its pose and four edges; it is only left out of the
    // service's list, hence five faces there and not six.
    ASSERT_NE(nullptr, cube->navFace(1));
    EXPECT_FALSE(scene.Registered(cube->navFace(1)));
    // The order is up, down, -x, +x, +z, -z, each half a unit from the cube's centre at (1, 1, 1).
    const Vector3 centres[6] = {{1, 1.5f, 1}, {1, 0.5f, 1}, {0.5f, 1, 1},
                                {1.5f, 1, 1}, {1, 1, 1.5f}, {1, 1, 0.5f}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(centres[i], cube->navFace(i)->worldPosition);
        EXPECT_EQ(4, cube->navFace(i)->EdgeCount());
    }
    // Indices run from 0 to 5; one beyond them gives null.
    EXPECT_EQ(nullptr, cube->navFace(6));
}

TEST(WorldCube, ATurnedCubeGivesItsSideFacesTheShortestTurnFromItsUp) {
    HostScene scene;
    GameObject* object = scene.world.Create("Cube");
    const Quaternion q = Quaternion::AngleAxis(90.0f, Vector3::forward);  // the cube's up is now -x
    object->transform()->SetRotation(q);
    auto* cube = object->AddComponent<WorldCube>();
    scene.world.Step();

    const Vector3 u = q * Vector3::up;
    const Vector3 r = q * Vector3::right;
    const Vector3 f = q * Vector3::forward;
    // The top face takes the cube's rotation unchanged, unlike the five others below.
    EXPECT_EQ(q, cube->navFace(0)->worldRotation);
    const Vector3 normals[6] = {u, -u, -r, r, f, -f};
    for (int i = 1; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The expected rotation is the bare turn from the cube's up to the face's normal, not that
        // turn combined with q. On an unturned cube both would be equal, which is why this cube is
        // turned.
        EXPECT_EQ(Quaternion::FromToRotation(u, normals[i]), cube->navFace(i)->worldRotation);
        ExpectNear(normals[i] * 0.5f, cube->navFace(i)->worldPosition);
    }
}

TEST(WorldCube, AMovedCubesFacesAreMarkedDirtySoTheirEdgesFollow) {
    HostScene scene;
    scene.service->continuousConfiguration = true;
    auto* cube = scene.world.Spawn<WorldCube>("Cube");
    scene.world.Step();
    NavFace* top = cube->navFace(0);
    ExpectNear({0.5f, 0.5f, 0}, top->Edge(1)->worldPosition);

    cube->transform()->SetPosition({0, 0, 3});
    scene.world.Step();
    ExpectNear({0, 0.5f, 3}, top->worldPosition);
    // Edge positions are worked out again only for dirty faces. If the cube moved its face without
    // marking it, the face would be at z 3 and this edge still at z 0.
    ExpectNear({0.5f, 0.5f, 3}, top->Edge(1)->worldPosition);
}

}  // namespace facehost
