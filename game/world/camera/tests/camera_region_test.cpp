/*
 * Checks that a camera region holds a position inside a rectangle lying in the camera's screen
 * plane, and that the camera rig applies this limit in its fixed update, after following. The
 * tests build a rig in a fresh world, place a region through its transform, and then either query
 * the region directly or drive the rig. A query passes only a position, so the camera frame comes
 * from the rig, which has to be set up first.
 */
#include "game/world/camera/camera_region.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "game/world/camera/camera_controller.h"
#include "testkit/test_world.h"

namespace cameraregion {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Compares per axis with a small tolerance, because the cases with rotated cameras and regions go
// through quaternion maths and can be off by rounding.
void ExpectNear(const Vector3& expected, const Vector3& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

/// A rig whose movement target is the controller's own root transform, with its camera below, so
/// the camera frame is the movement target and positions are world positions.
struct RootRig {
    testkit::TestWorld world;
    CameraController* controller = nullptr;
    engine::Camera* camera = nullptr;

    // Half-height 5 and aspect 0.5 give a view 10 high and 5 wide, the figures the full extents
    // test adds to the reduced size.
    explicit RootRig(Quaternion cameraRotation = Quaternion::identity) {
        controller = world.Spawn<CameraController>("Camera Rig");
        controller->cameraMovementTarget = controller->transform();
        controller->transform()->SetRotation(cameraRotation);
        camera = world.Create("Camera", controller->gameObject())->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        camera->SetAspect(0.5f);
    }

    // The size goes into the local scale and is a full extent, not a half: centre x 2 with width 4
    // allows x from 0 to 4.
    CameraRegion* Region(Vector3 centre, Vector3 reducedSize, Quaternion rotation = Quaternion::identity) {
        auto* region = world.Spawn<CameraRegion>("Region");
        region->transform()->SetPositionAndRotation(centre, rotation);
        region->transform()->SetLocalScale(reducedSize);
        return region;
    }
};

}  // namespace cameraregion

using namespace cameraregion;

TEST(CameraRegion, ClampsOnTheScreenPlaneAroundItsCentre) {
    struct ClampCase {
        const char* label;
        Quaternion cameraRotation;
        Quaternion regionRotation;
        Vector3 reducedSize;
        Vector3 position;
        Vector3 expected;
    };
    const Quaternion id = Quaternion::identity;
    // The region centre is (2, 3, 0) throughout. Height 4 allows y from 1 to 5, so y 9 becomes 5,
    // while depth passes through unchanged. In the last case the camera is turned 90 degrees about
    // z, so the zero width pins world y to 3 and the height limits world x to 0..4, turning (5, 9)
    // into (4, 3).
    const ClampCase cases[] = {
        {"inside stays", id, id, {4, 4, 1}, {3, 4, 7}, {3, 4, 7}},
        {"zero width pins x to the centre, y moves within the height",
         id,
         id,
         {0, 4, 1},
         {5, 4, 7},
         {2, 4, 7}},
        {"beyond both edges", id, id, {0, 4, 1}, {-5, 9, 7}, {2, 5, 7}},
        {"a rotated region clamps like an unrotated one",
         id,
         Quaternion::Euler(0, 0, 45),
         {2, 2, 1},
         {10, 10, 0},
         {3, 4, 0}},
        {"the box lies in the camera's screen plane",
         Quaternion::Euler(0, 0, 90),
         id,
         {0, 4, 1},
         {5, 9, 7},
         {4, 3, 7}},
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.label);
        RootRig rig(c.cameraRotation);
        CameraRegion* region = rig.Region({2, 3, 0}, c.reducedSize, c.regionRotation);
        ExpectNear(c.expected, region->CalculateClosestPointInsideRegion(c.position));
    }
}

TEST(CameraRegion, FullExtentsAddTheGameCamerasView) {
    RootRig rig;
    CameraRegion* region = rig.Region({0, 0, 0}, {3, 4, 1});
    EXPECT_EQ(region->GetReducedWidth(), 3.0f);
    EXPECT_EQ(region->GetReducedHeight(), 4.0f);
    // The view adds its whole width and height: 3 + 5 = 8 wide and 4 + 10 = 14 high.
    EXPECT_FLOAT_EQ(region->GetWidth(), 3.0f + 5.0f * 0.5f * 2.0f);
    EXPECT_FLOAT_EQ(region->GetHeight(), 4.0f + 10.0f);
}

TEST(CameraRegion, TheRigClampsAfterFollowingInItsParentsSpace) {
    struct RigCase {
        const char* label;
        bool withParent;
    };
    for (const RigCase& c : {RigCase{"no parent: world positions clamp directly", false},
                             RigCase{"under a moved orientation space", true}}) {
        SCOPED_TRACE(c.label);
        RootRig rig;
        Transform* mover = rig.controller->transform();
        Vector3 centre{0, 0, 0};
        if (c.withParent) {
            Transform* space = rig.world.Create("Orientation")->transform();
            space->SetPosition({10, 0, 0});
            // Passing false keeps the local position instead of the world one, so the rig moves
            // along with its new parent.
            mover->SetParent(space, false);
            // The region stands outside the parent, so its centre is shifted by the same 10 to
            // give both cases the same local result.
            centre = {10, 0, 0};
        }
        rig.controller->ConstrainToRegion(rig.Region(centre, {2, 2, 1}));
        // Under the parent, local x 5 is world x 15. The region spans 9 to 11 there, so the clamp
        // gives world 11, which is local 1 again.
        mover->SetLocalPosition({5, 0, 3});

        rig.controller->FixedUpdate();
        ExpectNear({1, 0, 3}, mover->localPosition());

        // Following pulls the camera on; the clamp still holds it at the edge.
        Transform* followed = rig.world.Create("Followed")->transform();
        // The target is not a child of the rig, so it stays 5 units above while the rig moves
        // towards it.
        followed->SetPosition(mover->TransformPoint({0, 5, 0}));
        rig.controller->FollowObject(followed, false);
        for (int i = 0; i < 10; ++i) rig.controller->FixedUpdate();
        ExpectNear({1, 1, 3}, mover->localPosition());

        rig.controller->UnconstrainedMovement();
        rig.controller->FixedUpdate();
        // The target is still followed, so one update without the region is enough to carry the
        // rig past the old edge at 1.
        EXPECT_GT(mover->localPosition().y, 1.0f);
    }
}
