// The totem's navigation updater: face holders followed every late step with fresh camera-space
// positions, and base edges moved between screen zones as they cross them.

#include "game/characters/totem_nav_updater.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/nav/screen_zone.h"
#include "testkit/game/totem_scene.h"

namespace {

using engine::Vector3;
using navtest::ExpectNear;
using totemtest::TotemScene;

TEST(TotemNavUpdater, CopiesItsHoldersIntoTheirFacesWithFreshCameraSpacePositionsEveryLateStep) {
    TotemScene scene(false);
    engine::GameObject* root = scene.world.Create("Block");
    auto* updater = root->AddComponent<TotemNavUpdater>();
    NavFaceHolder* top = scene.Holder("Top", root, {0, 1, 0}, Vector3::up, {{{0.5f, 1, 0}, {1, 0, 0}}});
    NavFaceHolder* side = scene.Holder("Side", root, {0.5f, 0.5f, 0}, {1, 0, 0}, {});
    scene.Flat({0, 0, 0});
    scene.world.Step();
    ASSERT_EQ(updater->totemFaces.size(), 2u);

    // A quarter turn about up takes +x to -z, so the root's new pose should reach both holders:
    // the side normal (1, 0, 0) becomes (0, 0, -1).
    root->transform()->SetPositionAndRotation({2, 0, 3}, engine::Quaternion::AngleAxis(90.0f, Vector3::up));
    scene.world.Step();
    NavFace* face = top->navFace();
    ExpectNear({2, 1, 3}, face->worldPosition);
    ExpectNear(scene.service->CameraSpacePoint({2, 1, 3}), face->cameraSpacePosition);
    // The edge starts half a unit along x from the root. The turn makes that -0.5 along z, and 3 -
    // 0.5 gives the expected 2.5.
    ExpectNear(scene.service->CameraSpacePoint({2, 1, 2.5f}), face->Edge(0)->cameraSpacePosition);
    ExpectNear({0, 0, -1}, side->navFace()->worldUp);
}

TEST(TotemNavUpdater, MovesABaseEdgeIntoTheZoneItNowLiesInAndMarksItUsed) {
    TotemScene scene(false);
    totemtest::TotemParts parts = scene.MakeTotem("Totem", {0, 0, 0});
    scene.Row(3);
    scene.world.Step();
    NavEdge* edge = parts.totem->BaseEdge(0);
    ScreenZone* before = edge->screenZone;
    ASSERT_NE(before, nullptr);
    CameraNavSpace& space = scene.service->camNavSpace;

    // The old zones have to be noted while the edge still lies in its first zone, because the
    // later call compares against them to see which edges have crossed.
    parts.updater->SetOldZonesForEdges(parts.totem->navEdges);
    // Only the side holder moves, not the totem, so the probe-face update is what carries the new
    // position into the edge.
    parts.sides[0]->transform()->SetPosition({2.5f, 0.5f, 0});
    parts.updater->UpdateTotemNavProbeFaces();
    parts.updater->SetNewZonesForEdges(parts.totem->navEdges);

    // The expected zone is looked up from the edge's updated position, independently of the zone
    // pointer the updater wrote.
    ScreenZone* after = space.GetZoneContainingPosition(engine::Vector2(edge->cameraSpacePosition));
    ASSERT_NE(after, nullptr);
    ASSERT_NE(after, before);
    EXPECT_EQ(edge->screenZone, after);
    // The remembered zone advances along with the edge, so a repeated call finds no difference and
    // has nothing to move.
    EXPECT_EQ(parts.updater->oldScreenZones[0], after);
    auto holds = [&](const ScreenZone* zone) {
        for (int i = 0; i < zone->numContainedEdges(); ++i)
            if (zone->ContainedEdge(i) == edge) return true;
        return false;
    };
    EXPECT_FALSE(holds(before));
    EXPECT_TRUE(holds(after));
    const auto& used = space.usedScreenZones();
    EXPECT_NE(std::find(used.begin(), used.end(), after), used.end());

    // An edge that stays in its zone is left alone.
    parts.updater->SetNewZonesForEdges(parts.totem->navEdges);
    EXPECT_TRUE(holds(after));
    // A second entry here would mean that the repeated call had listed the zone as used again.
    EXPECT_EQ(std::count_if(used.begin(), used.end(), [&](const ScreenZone* z) { return z == after; }), 1);
}

}  // namespace
