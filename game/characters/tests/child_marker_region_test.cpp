/*
 * Checks that a region holds the navigation faces whose centres lie in its box, up to a fixed
 * maximum, and finds a character by the face it stands on. The tests place faces and regions first
 * and then step the world, because the regions scan during the step; lookups are made after that.
 * A test locomotion stands in for the character and is put on faces directly. The gizmo test reads
 * a static recorder, which it clears before drawing and again at the end.
 */
#include "game/characters/child_marker_region.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/gizmo_recorder.h"
#include "game/characters/register_characters_types.h"
#include "game/foundation/util/color_util.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/game/test_locomotion.h"

namespace {

using engine::Vector3;

struct RegionScene : navtest::NavScene {
    testkit::TestLocomotion* followed = nullptr;

    RegionScene() : NavScene(navtest::TopView()) {
        RegisterCharactersTypes();
        followed = world.Spawn<testkit::TestLocomotion>("Mother");
    }

    // Size and marker are set after the component is added but before the caller steps the world,
    // so the first scan sees them. A null marker gives a region without a destination.
    ChildMarkerRegion* MakeRegion(const std::string& name, Vector3 centre, Vector3 size,
                                  engine::Transform* marker = nullptr) {
        engine::GameObject* object = world.Create(name);
        object->transform()->SetPosition(centre);
        auto* region = object->AddComponent<ChildMarkerRegion>();
        region->size = size;
        region->childMarker = engine::Ref<engine::Transform>(marker);
        return region;
    }

    engine::Transform* Marker(Vector3 position) {
        engine::GameObject* object = world.Create("Marker");
        object->transform()->SetPosition(position);
        return object->transform();
    }
};

// Ends with the region's name, so it must match the name given to MakeRegion.
const std::string kFullBox = "Registering more than MAX (50) number of faces in ChildMarkerRegion: Full Box";

TEST(ChildMarkerRegionTest, FullBoxLogsOnEveryScanKeepsTheFirstFiftyAndStillBoxesDoNotRescan) {
    RegionScene s;
    testkit::LogCapture& log = s.world.log();
    // Announced before the first scan, as an unexpected error line would fail the test.
    log.ExpectError(kFullBox);
    // 51 centres inside the box (x 0..50), then one outside; the service's order runs from x 0.
    std::vector<NavFace*> row;
    for (int i = 0; i < 52; ++i) row.push_back(s.Flat({static_cast<float>(i), 0, 0}));
    // Centre 25 and width 51 span x -0.5 to 50.5, which takes in the centres 0 to 50 and leaves
    // out 51. That is one face more than the region can hold.
    ChildMarkerRegion* full = s.MakeRegion("Full Box", {25, 0, 0}, {51, 1, 1});
    s.world.Step();

    ASSERT_EQ(full->numRegionFaces(), ChildMarkerRegion::MAX_NUM_FACES);
    // Faces 0 to 49 are kept in the service's order, and the face at x 50 is the one dropped.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(full->regionFace(i), row[static_cast<std::size_t>(i)]);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kFullBox), 1);

    // A region standing still keeps its faces: no rescan and no new line, even though the transform's
    // shared changed flag was never cleared.
    s.world.Step(5);
    // The flag is still set after five steps with no rescan, so the region cannot be taking it as
    // the sign of a move.
    EXPECT_TRUE(full->transform()->hasChanged);
    EXPECT_EQ(full->scanCount(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kFullBox), 1);

    // Moved by one face: scans again, logs again, and the first 50 of the new box are held.
    full->transform()->SetPosition({26, 0, 0});
    s.world.Step();
    EXPECT_EQ(full->scanCount(), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kFullBox), 2);
    EXPECT_EQ(full->regionFace(0), row[1]);
    EXPECT_EQ(full->regionFace(49), row[50]);
}

TEST(ChildMarkerRegionTest, MovedRegionRescansAndTheLookUpFollowsIt) {
    RegionScene s;
    NavFace* a = s.Flat({0, 0, 0});
    NavFace* b = s.Flat({5, 0, 0});
    // The marker stands outside the box, so the destination face does not have to be one of the
    // region's own.
    ChildMarkerRegion* region = s.MakeRegion("Region", {0, 0, 0}, {1, 1, 1}, s.Marker({5, 0, 0}));
    s.world.Step();
    s.followed->Place(a, a, 0.0f, false);
    EXPECT_TRUE(region->IsCharacterInBounds(s.followed));
    EXPECT_EQ(region->GetFaceWhereChildShouldMove(), b);

    region->transform()->SetPosition({5, 0, 0});
    s.world.Step();
    // The character still stands on the face at x 0, while the box now spans 4.5 to 5.5.
    EXPECT_FALSE(region->IsCharacterInBounds(s.followed));
    s.followed->Place(b, b, 0.0f, false);
    EXPECT_TRUE(region->IsCharacterInBounds(s.followed));
    EXPECT_EQ(region->GetFaceWhereChildShouldMove(), b);  // the marker face is fixed at start
}

TEST(ChildMarkerRegionTest, LookUpKeepsEnablingOrderAndDisabledRegionsDropOutAtOnce) {
    RegionScene s;
    NavFace* inside = s.Flat({0, 0, 0});
    NavFace* nearFirst = s.Flat({3, 0, 0});
    NavFace* outside = s.Flat({10, 0, 0});
    ChildMarkerRegion* first = s.MakeRegion("First", {0, 0, 0}, {2, 1, 2}, s.Marker({3, 0, 0}));
    // First spans x -1 to 1 and Second -0.5 to 1.5, so both hold the face at 0 and neither holds
    // the one at 3.
    ChildMarkerRegion* second = s.MakeRegion("Second", {0.5f, 0, 0}, {2, 1, 2});
    ChildMarkerRegion* elsewhere = s.MakeRegion("Elsewhere", {10, 0, 0}, {1, 1, 1}, s.Marker({3, 0, 0}));
    s.world.Step();
    // The character is placed with a fraction of 0.2 between the two faces, and the lookup still
    // goes by the first, so Elsewhere is not found.
    s.followed->Place(inside, outside, 0.2f, true);

    // Without a marker there is no destination face.
    EXPECT_EQ(first->GetFaceWhereChildShouldMove(), nearFirst);
    EXPECT_EQ(second->GetFaceWhereChildShouldMove(), nullptr);

    std::vector<ChildMarkerRegion*> found;
    ChildMarkerRegion::GetChildMarkerRegionsForCharacter(s.followed, found);
    EXPECT_EQ(found, (std::vector<ChildMarkerRegion*>{first, second}));

    // No Step follows, so the region must leave the lookup on being disabled and not on the next
    // update.
    first->SetEnabled(false);
    found.clear();
    ChildMarkerRegion::GetChildMarkerRegionsForCharacter(s.followed, found);
    EXPECT_EQ(found, (std::vector<ChildMarkerRegion*>{second}));

    first->SetEnabled(true);  // back at the end of the order
    found.clear();
    ChildMarkerRegion::GetChildMarkerRegionsForCharacter(s.followed, found);
    EXPECT_EQ(found, (std::vector<ChildMarkerRegion*>{second, first}));

    // Only the region's own faces count: the character's position inside a box holding no face of its
    // own does not, and the lookup appends to what the caller holds.
    s.followed->transform()->SetPosition({10, 0, 0});
    EXPECT_FALSE(elsewhere->IsCharacterInBounds(s.followed));
    s.followed->Place(outside, outside, 0.0f, false);
    s.followed->transform()->SetPosition({0, 0, 0});
    EXPECT_TRUE(elsewhere->IsCharacterInBounds(s.followed));
    EXPECT_FALSE(first->IsCharacterInBounds(s.followed));
    // Not cleared on purpose: second and first remain from the previous lookup although the
    // character has left both, and only elsewhere is added.
    ChildMarkerRegion::GetChildMarkerRegionsForCharacter(s.followed, found);
    EXPECT_EQ(found, (std::vector<ChildMarkerRegion*>{second, first, elsewhere}));
}

}  // namespace

namespace {

TEST(ChildMarkerRegionTest, GizmosColourRegionsSharingAMarkerAlikeAndDrawEachMarkerOnce) {
    RegionScene s;
    engine::Transform* marker = s.Marker({3, 0, 0});
    ChildMarkerRegion* regions[] = {
        s.MakeRegion("A", {0, 0, 0}, {1, 1, 1}, marker), s.MakeRegion("B", {5, 0, 0}, {2, 1, 2}, marker),
        s.MakeRegion("C", {9, 0, 0}, {1, 1, 1}), s.MakeRegion("D", {12, 0, 0}, {1, 1, 1})};
    s.world.Step();
    engine::GizmoRecorder::Clear();
    for (const ChildMarkerRegion* region : regions) region->OnDrawGizmos();

    const std::vector<engine::GizmoBox>& boxes = engine::GizmoRecorder::boxes();
    ASSERT_EQ(boxes.size(), 4u);
    // A and B share the marker, and so do C and D, which have none: each pair takes its first's colour.
    const int expectedIndex[] = {0, 0, 2, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Color expected = ColorUtil::GetColor(expectedIndex[i]);
        EXPECT_NEAR(boxes[i].colour.r, expected.r, 1e-4f);
        EXPECT_NEAR(boxes[i].colour.g, expected.g, 1e-4f);
        EXPECT_NEAR(boxes[i].colour.b, expected.b, 1e-4f);
        // The alpha is a fixed 0.2 and is not compared with the palette colour's own.
        EXPECT_NEAR(boxes[i].colour.a, 0.2f, 1e-4f);
        navtest::ExpectNear(regions[i]->bounds().size(), boxes[i].size);
    }
    // Guards the checks above: if the two palette colours were equal, they could not tell the
    // pairs apart.
    EXPECT_NE(ColorUtil::GetColor(0), ColorUtil::GetColor(2));
    // A and B share one marker and C and D have none, so four regions give a single sphere.
    ASSERT_EQ(engine::GizmoRecorder::spheres().size(), 1u);
    navtest::ExpectNear({3, 0, 0}, engine::GizmoRecorder::spheres()[0].centre);
    EXPECT_NEAR(engine::GizmoRecorder::spheres()[0].radius, 0.5f, 1e-6f);
    // The recorder is static, so what is left in it would carry over into later tests.
    engine::GizmoRecorder::Clear();
}

}  // namespace
