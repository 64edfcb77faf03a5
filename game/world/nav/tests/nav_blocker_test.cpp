/*
 * Checks what keeps two neighbouring faces from being linked: a blocking rectangle, a blocking box
 * and a closed door. The first tests ask the blockers directly, with points or with loose faces.
 * The NavLinking tests then let the service relink two flat squares one unit apart and look for
 * the link between their touching edges. Blockers must exist before the first face is registered,
 * because the service collects them when it initialises.
 */
#include "game/world/nav/nav_blocker.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/mechanisms/objects/door.h"
#include "game/world/nav/nav_blocker_plane.h"
#include "game/world/nav/nav_blocker_volume.h"
#include "testkit/game/nav_test_scene.h"

using namespace navtest;

TEST(NavBlockerPlane, BlocksOnlyStepsThatCrossItsRectangle) {
    struct Case {
        const char* label;
        Vector3 a;
        Vector3 b;
        bool blocked;
    };
    // The unmoved plane lies at z 0. The first step runs from z -0.5 to 0.5 and so meets it
    // halfway, at (0.2, 0.3), inside the rectangle. The bound itself is outside: 0.5 passes, while
    // 0.49 is blocked.
    const Case cases[] = {
        {"crossing at (0.2, 0.3)", {0, 0, -0.5f}, {0.4f, 0.6f, 0.5f}, true},
        {"crossing at (0.5, 0), on the bound", {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
        {"crossing at (0, -0.49)", {0, -0.49f, -1}, {0, -0.49f, 1}, true},
        {"one end within 0.01 of the plane", {0.2f, 0.3f, 0.005f}, {0.2f, 0.3f, 0.5f}, false},
        {"both ends on one side", {0, 0, 0.2f}, {0, 0, 5}, false},
        {"one end on the plane counts as its positive side", {0, 0, 0}, {0, 0, 0.5f}, false},
    };
    testkit::TestWorld world;
    auto* plane = world.Spawn<NavBlockerPlane>("Plane");
    for (const Case& c : cases) {
        EXPECT_EQ(plane->IsBlockedConnection(c.a, c.b), c.blocked) << c.label;
        // The answer must not depend on which end the step starts from.
        EXPECT_EQ(plane->IsBlockedConnection(c.b, c.a), c.blocked) << c.label << " (reversed)";
    }
}

TEST(NavBlockerPlane, TestsFacesInItsOwnSpaceOnlyWhileActiveAndEnabled) {
    testkit::TestWorld world;
    auto* plane = world.Spawn<NavBlockerPlane>("Plane");
    // Turned a quarter about y, the plane faces along world x at x 10, with left and right half a
    // unit to either side of it.
    plane->transform()->SetPositionAndRotation({10, 0, 0}, Quaternion::AngleAxis(90.0f, Vector3::up));
    NavFace left({9.5f, 0.2f, 0}, Quaternion::identity, false, false);
    NavFace right({10.5f, 0.2f, 0}, Quaternion::identity, false, false);
    NavFace far({10.5f, 3, 0}, Quaternion::identity, false, false);

    EXPECT_TRUE(plane->IsBlockingConnection(&left, &right));
    // This step crosses x 10 at height (0.2 + 3) / 2 = 1.6, above the rectangle.
    EXPECT_FALSE(plane->IsBlockingConnection(&left, &far));
    plane->SetEnabled(false);
    EXPECT_FALSE(plane->IsBlockingConnection(&left, &right));
    // Enabled again first, so that the inactive object alone is the reason for the next answer.
    plane->SetEnabled(true);
    plane->gameObject()->SetActive(false);
    EXPECT_FALSE(plane->IsBlockingConnection(&left, &right));
}

TEST(NavBlockerVolume, BlocksStepsIntoOrOutOfItsWorldAlignedBox) {
    testkit::TestWorld world;
    auto* volume = world.Spawn<NavBlockerVolume>("Volume");
    // A size of 2 reaches 1 to each side of the centre, which puts the corner face exactly on the
    // surface.
    volume->size = {2, 2, 2};
    NavFace corner({1, 1, 1}, Quaternion::identity, false, false);
    NavFace outsideX({3, 0, 0}, Quaternion::identity, false, false);
    NavFace outsideY({0, 3, 0}, Quaternion::identity, false, false);

    EXPECT_TRUE(volume->IsBlockingConnection(&corner, &outsideX));  // the surface counts as inside
    EXPECT_TRUE(volume->IsBlockingConnection(&outsideX, &corner));
    // With both ends outside the box there is nothing to veto.
    EXPECT_FALSE(volume->IsBlockingConnection(&outsideX, &outsideY));

    // Turned 45 degrees, the box would no longer reach the corner; its rotation is ignored.
    volume->transform()->SetRotation(Quaternion::AngleAxis(45.0f, Vector3::up));
    EXPECT_TRUE(volume->IsBlockingConnection(&corner, &outsideX));

    // The box follows its object at every test.
    volume->transform()->SetPosition({3, 0, 0});
    // The box now spans x 2 to 4: outsideX is at its centre, and the corner at x 1 has dropped
    // out.
    EXPECT_TRUE(volume->IsBlockingConnection(&outsideY, &outsideX));
    EXPECT_FALSE(volume->IsBlockingConnection(&corner, &outsideY));

    volume->SetEnabled(false);
    EXPECT_FALSE(volume->IsBlockingConnection(&outsideY, &outsideX));
}

TEST(NavLinking, OnlyEnabledBlockersWithTheNormalBitVetoLinks) {
    struct Case {
        const char* label;
        std::int32_t type;
        bool enabled;
        bool linked;
    };
    // Bit 1 decides. Types 7 and 1 contain it and cut the link, 2 does not; a disabled blocker has
    // no say whatever its type.
    const Case cases[] = {
        {"every kind of walker", 7, true, false},
        {"crows only", 2, true, true},
        {"normal walkers only", 1, true, false},
        {"disabled", 7, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NavScene scene;
        // Blockers are collected when the service initialises, before the first face registers.
        auto* volume = scene.world.Spawn<NavBlockerVolume>("Blocker");
        volume->transform()->SetPosition({1, 0, 0});
        volume->type = c.type;
        volume->SetEnabled(c.enabled);
        NavFace* p = scene.Flat({0, 0, 0});
        NavFace* q = scene.Flat({1, 0, 0});
        scene.Relink();
        // Edge 1 of p and edge 0 of q meet at x 0.5, so without a veto they are linked.
        EXPECT_EQ(scene.service->LinkExists(p->Edge(1), q->Edge(0)), c.linked);
    }
}

TEST(NavLinking, AClosedDoorCutsTheLinksOfItsFace) {
    for (const Door::DoorStartState state : {Door::DoorStartState::Closed, Door::DoorStartState::Open}) {
        const bool closed = state == Door::DoorStartState::Closed;
        SCOPED_TRACE(closed ? "closed" : "open");
        NavScene scene;
        engine::GameObject* doorObject = scene.world.Create("Door");
        doorObject->transform()->SetPosition({1, 0, 0});
        auto* door = doorObject->AddComponent<Door>();
        door->doorStartState = state;
        // Around the door at x 1, a width of 1.2 spans x 0.4 to 1.6. That takes in the centre of q
        // but not the centre of p, so the step between them enters the box.
        scene.world.Create("Frame", doorObject)->AddComponent<NavBlockerVolume>()->size = {1.2f, 1.2f, 1.2f};
        NavFace* p = scene.Flat({0, 0, 0});
        NavFace* q = scene.Flat({1, 0, 0});
        door->SetNavFace(q);
        scene.world.Step();  // the door takes its volume and its start state
        scene.Relink();

        EXPECT_EQ(door->isClosed, closed);
        EXPECT_EQ(door->isAcceptingCharacters, !closed);
        // The volume is there in both rounds, so only the door's state can account for the
        // difference.
        EXPECT_EQ(scene.service->LinkExists(p->Edge(1), q->Edge(0)), !closed);
        EXPECT_EQ(scene.service->allDoors().size(), 1u);
        // Facing along +z, the door's back edge is its face's edge toward -z.
        EXPECT_EQ(door->doorBackEdge(), q->Edge(3));
        EXPECT_EQ(door->doorFrontEdge(), q->Edge(2));
    }
}
