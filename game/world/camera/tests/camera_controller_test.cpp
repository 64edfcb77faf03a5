/*
 * Tests the camera controller's follow spring, its snap for tiny errors, direct placement, start
 * pose, instance lookup and its answers to bad set-up. Most tests build a Rig, which assembles the
 * transform hierarchy in a test world and runs one frame; the spring tests then call FixedUpdate
 * by hand so that steps can be counted exactly. Tests without a Rig need what it cannot give: no
 * controller, two of them, or a misconfigured one.
 */
#include "game/world/camera/camera_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/world/camera/camera_target.h"
#include "testkit/game/camera_rig.h"
#include "testkit/test_world.h"

namespace camerarig {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

/// The rig as scene data builds it: controller at the root, orientation space, movement target,
/// camera below. The first frame has run, so the rig has started.
struct Rig {
    testkit::TestWorld world;
    CameraController* controller = nullptr;
    Transform* orientation = nullptr;
    Transform* mover = nullptr;

    CameraTarget* startingTarget = nullptr;

    // Order matters here: the starting target is spawned and posed first, handed over before the
    // rig is activated, and read when the closing Step runs the controller's start.
    explicit Rig(Quaternion orientationRotation = Quaternion::identity, Vector3 orientationOffset = {},
                 bool withStartingTarget = false) {
        if (withStartingTarget) {
            startingTarget = world.Spawn<CameraTarget>("Opening Shot");
            startingTarget->transform()->SetPositionAndRotation({3, 4, 5}, Quaternion::Euler(10, 20, 0));
        }
        const testkit::CameraRig made = testkit::BuildCameraRig(
            world, {.beforeActivation = [&](testkit::CameraRig& rig) {
                rig.orientation->SetLocalPositionAndRotation(orientationOffset, orientationRotation);
                rig.controller->startingTarget = startingTarget;
            }});
        controller = made.controller;
        orientation = made.orientation;
        mover = made.movementTarget;
        world.Step();
    }

    /// A scene object standing where the camera sees `screenOffset` from its centre.
    Transform* ObjectOnScreen(Vector3 screenOffset, const char* name = "Followed") {
        // The offset is measured from the mover's pose at the time of the call, so a test that
        // turns or moves the mover does that first.
        Transform* object = world.Create(name)->transform();
        object->SetPosition(mover->TransformPoint(screenOffset));
        return object;
    }
};

}  // namespace camerarig

using namespace camerarig;

// Follows an object one unit to the mover's right. Speeds are compared by magnitude, which is the
// same in whichever axes the velocity is held, while the world position checks that the pull runs
// along the turned right axis. Damping 40 is 2 x sqrt(400), the critical value for unit mass.
TEST(CameraController, FollowSpringPullsTowardTheObjectOnScreenWhateverTheRigsTurn) {
    struct SpringCase {
        const char* label;
        Quaternion orientation;
        Quaternion mover;
    };
    const SpringCase cases[] = {
        {"unturned rig", Quaternion::identity, Quaternion::identity},
        {"turned orientation space", Quaternion::Euler(30, 45, 0), Quaternion::identity},
        {"camera turned in its orientation space", Quaternion::identity, Quaternion::Euler(0, 0, 90)},
    };
    for (const SpringCase& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig(c.orientation);
        rig.mover->SetLocalRotation(c.mover);
        const Vector3 start = rig.mover->position();
        const Vector3 right = rig.mover->right();
        rig.controller->FollowObject(rig.ObjectOnScreen({1, 0, 0}), false);

        // k = 400, c = 40, dt = 0.02: v = 400 x 0.02 = 8, moved 0.16; then v = 8 + (336 - 320) x 0.02.
        rig.controller->FixedUpdate();
        EXPECT_NEAR(rig.controller->followSpringVelocity().magnitude(), 8.0f, 1e-4f);
        ExpectNear(start + right * 0.16f, rig.mover->position());
        // At the second step 0.84 of the distance remains: 400 x 0.84 = 336 of pull less 40 x 8 =
        // 320 of damping leaves 16, which adds 0.32 to the speed.
        rig.controller->FixedUpdate();
        EXPECT_NEAR(rig.controller->followSpringVelocity().magnitude(), 8.32f, 1e-4f);
        ExpectNear(start + right * (0.16f + 8.32f * 0.02f), rig.mover->position());
    }
}

// Pins the axis and sign that a magnitude leaves open: with nothing turned, one step gives +8
// along x.
TEST(CameraController, SpringVelocityOfAnUnturnedRigIsAlongTheScreen) {
    Rig rig;
    rig.controller->FollowObject(rig.ObjectOnScreen({1, 0, 0}), false);
    rig.controller->FixedUpdate();
    ExpectNear({8, 0, 0}, rig.controller->followSpringVelocity());
    ExpectNear({0.16f, 0, 0}, rig.mover->localPosition());
}

// An error of at most 0.001 skips the spring and puts the camera on the object, leaving the stored
// velocity alone. The turned and shifted case would miss if the landing point were worked out in
// the controller's frame instead of the orientation space.
TEST(CameraController, ErrorsUpToAThousandthLandOnTheTargetKeepingDepthAndVelocity) {
    struct SnapCase {
        const char* label;
        Quaternion orientation;
        Vector3 orientationOffset;
        float error;
        bool snaps;
    };
    const SnapCase cases[] = {
        {"exactly 0.001 snaps", Quaternion::identity, {}, 0.001f, true},
        {"just above takes the spring", Quaternion::identity, {}, 0.0011f, false},
        {"orientation space apart from the controller's frame",
         Quaternion::Euler(0, 0, 30),
         {3, 4, 0},
         0.001f,
         true},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig(c.orientation, c.orientationOffset);
        // Set the spring moving toward the object, then bring camera and object within the error.
        Transform* followed = rig.ObjectOnScreen({1, 0, 0});
        rig.controller->FollowObject(followed, false);
        rig.controller->FixedUpdate();
        const Vector3 velocity = rig.controller->followSpringVelocity();
        // The depth of -10 differs from the rig's starting depth of 0, so a snap that reset it
        // would show. The object is placed afterwards because its offset is taken from the
        // camera's new pose.
        rig.mover->SetLocalPosition({0, 0, -10});
        followed->SetPosition(rig.mover->TransformPoint({c.error, 0, 0}));

        rig.controller->FixedUpdate();
        if (c.snaps) {
            ExpectNear({0, 0, 0}, rig.mover->InverseTransformPoint(followed->position()), 1e-6f);
            EXPECT_FLOAT_EQ(rig.mover->localPosition().z, -10.0f);
            ExpectNear(velocity, rig.controller->followSpringVelocity(), 0.0f);
        } else {
            // At 0.0011 the spring still runs: 8 + (0.44 - 320) x 0.02 is about 1.61, far from the
            // old 8.
            EXPECT_NE(rig.controller->followSpringVelocity().x, velocity.x);
        }
    }
}

// Passing true stores the object's place in the camera's frame as the offset. The error then
// begins at zero, so stepping must not move the camera even though the object is off centre.
TEST(CameraController, MaintainedOffsetKeepsTheCameraWhereItIs) {
    Rig rig;
    rig.mover->SetLocalPosition({1, 2, -10});
    Transform* followed = rig.ObjectOnScreen({2, -1, 5});
    rig.controller->FollowObject(followed, true);
    ExpectNear({2, -1, 5}, rig.controller->followTargetOffset());

    for (int i = 0; i < 5; ++i) rig.controller->FixedUpdate();
    ExpectNear({1, 2, -10}, rig.mover->localPosition());

    // The offset is kept as the object moves: the camera follows it by the same amount.
    followed->SetPosition(followed->position() + Vector3(0.5f, 0, 0));
    // 200 steps of 0.02 are 4 simulated seconds, ample for the 0.5 gap to close within the wider
    // tolerance.
    for (int i = 0; i < 200; ++i) rig.controller->FixedUpdate();
    ExpectNear({1.5f, 2, -10}, rig.mover->localPosition(), 1e-3f);
}

// Following the same object again carries the motion on; a change of object, or a stop in between,
// starts from rest.
TEST(CameraController, OnlyAFollowOfTheSameObjectKeepsTheSpringsVelocity) {
    Rig rig;
    Transform* first = rig.ObjectOnScreen({3, 0, 0}, "First");
    Transform* second = rig.ObjectOnScreen({0, 3, 0}, "Second");
    rig.controller->FollowObject(first, false);
    rig.controller->FixedUpdate();
    const Vector3 moving = rig.controller->followSpringVelocity();
    ASSERT_GT(moving.magnitude(), 0.0f);

    rig.controller->FollowObject(first, false);
    ExpectNear(moving, rig.controller->followSpringVelocity());

    rig.controller->FollowObject(second, false);
    ExpectNear({0, 0, 0}, rig.controller->followSpringVelocity());

    // This step gives the spring a fresh speed toward the second object, so the zero below comes
    // from the stop and not from the earlier change.
    rig.controller->FixedUpdate();
    rig.controller->StopFollowing();
    rig.controller->FollowObject(second, false);
    ExpectNear({0, 0, 0}, rig.controller->followSpringVelocity());
}

// The destroyed object has to read as null through the controller's reference. The camera's
// position is taken after the world step, so just the explicit FixedUpdate is judged.
TEST(CameraController, ADestroyedObjectIsNoLongerFollowed) {
    Rig rig;
    Transform* followed = rig.ObjectOnScreen({3, 0, 0});
    rig.controller->FollowObject(followed, false);
    engine::Object::Destroy(followed->gameObject());
    rig.world.Step();

    const Vector3 stopped = rig.mover->localPosition();
    rig.controller->FixedUpdate();
    EXPECT_EQ(rig.controller->followTarget.Get(), nullptr);
    ExpectNear(stopped, rig.mover->localPosition());
}

// The world point is built from (1, 2, 3) in a space turned by 90 degrees and shifted by 10, so
// the expected local position is those same numbers. Without movement on z the depth stays at the
// 7 set beforehand.
TEST(CameraController, LookAtWorldPointPlacesTheCameraInItsOrientationSpace) {
    for (const bool moveOnZAxis : {false, true}) {
        SCOPED_TRACE(moveOnZAxis);
        Rig rig(Quaternion::Euler(0, 90, 0), {10, 0, 0});
        rig.mover->SetLocalPosition({0, 0, 7});
        const Vector3 point = rig.orientation->TransformPoint({1, 2, 3});
        rig.controller->LookAtWorldPoint(point, moveOnZAxis);
        ExpectNear({1, 2, moveOnZAxis ? 3.0f : 7.0f}, rig.mover->localPosition());

        const Quaternion turn = Quaternion::Euler(0, 0, 45);
        rig.controller->RotateTowardsOrientation(turn);
        EXPECT_EQ(Quaternion::Angle(rig.mover->localRotation(), turn), 0.0f);
    }
}

TEST(CameraController, StartTakesTheStartingTargetsPoseAndResetsTheTargetNames) {
    struct StartCase {
        const char* label;
        bool withTarget;
        const char* current;
    };
    const StartCase cases[] = {
        {"no starting target", false, "DefaultCameraTarget"},
        {"a starting target", true, "Opening Shot"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The names are static, so stale values are planted to prove the reset. This has to come
        // before the Rig, whose constructor already runs the start.
        CameraTarget::SetCurrentCameraTargetNames("Old", "Older");
        Rig rig(Quaternion::Euler(0, 30, 0), {1, 0, 0}, c.withTarget);

        EXPECT_EQ(CameraTarget::currentCameraTargetName(), c.current);
        EXPECT_EQ(CameraTarget::transitioningToCameraTargetName(), "");
        if (!c.withTarget) {
            ExpectNear({0, 0, 0}, rig.mover->localPosition());
            continue;
        }
        ExpectNear({3, 4, 5}, rig.mover->position());
        // The target's world rotation becomes the camera's rotation within its orientation space.
        EXPECT_NEAR(
            Quaternion::Angle(rig.mover->localRotation(), rig.startingTarget->transform()->rotation()), 0.0f,
            1e-3f);
    }
}

// Of two rigs the later one is found, and once it is destroyed the lookup turns to the one that
// remains.
TEST(CameraController, InstanceFindsTheScenesRigWhenNoneIsRegistered) {
    testkit::TestWorld world;
    EXPECT_EQ(CameraController::Instance().Get(), nullptr);

    auto* first = world.Spawn<CameraController>("First Rig");
    auto* second = world.Spawn<CameraController>("Second Rig");
    first->cameraMovementTarget = first->transform();
    second->cameraMovementTarget = second->transform();
    EXPECT_EQ(CameraController::Instance().Get(), second);
    engine::Object::Destroy(second->gameObject());
    world.Step();
    EXPECT_EQ(CameraController::Instance().Get(), first);
    EXPECT_TRUE(CameraController::IsValid());
}

// The expectation is set before the spawn, ahead of the code that logs. The counts are lower
// bounds, so a repeated message still passes.
TEST(CameraController, ARigWithoutAMovementTargetSaysSoAndMovesNothing) {
    testkit::TestWorld world;
    world.log().ExpectError("CameraController has no cameraMovementTarget");
    auto* controller = world.Spawn<CameraController>("Rig");
    controller->FollowObject(world.Create("Followed")->transform(), true);
    world.Step(3);
    controller->LookAtWorldPoint({1, 2, 3}, true);
    EXPECT_GE(world.log().Count(engine::LogLevel::Error, "LookAtWorldPoint ignored"), 1);
    EXPECT_GE(world.log().Count(engine::LogLevel::Error, "the start pose ignored"), 1);
}

// Uses a negative stiffness, -5. The object is inactive while the field is set, and the result is
// read with no Step after activation, so the replacement by 400 has to happen during activation
// itself.
TEST(CameraController, AStiffnessThatIsNotANumberFallsBackToTheDefault) {
    testkit::TestWorld world;
    world.log().ExpectError("is not a stiffness");
    engine::GameObject* root = world.Create("Rig");
    root->SetActive(false);
    auto* controller = root->AddComponent<CameraController>();
    controller->followSpringConstant = -5.0f;
    root->SetActive(true);
    EXPECT_EQ(controller->followSpringConstant, 400.0f);
}
