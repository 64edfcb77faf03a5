// The older family's actuators: linear kinds that stand on their target at once, physics kinds that
// spring to it in the fixed-rate step, forcing, the rotator's moving flag and short way round, and the
// 2-D follower's kinematic moves.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/mechanisms/drivers/deprecated_dragger_linear_actuator.h"
#include "game/mechanisms/drivers/deprecated_dragger_physics_2d_follower.h"
#include "game/mechanisms/drivers/deprecated_dragger_physics_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_linear_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_physics_actuator.h"
#include "testkit/test_world.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// One fixed step (0.02 s) per frame.
constexpr float kFixedFrame = 0.02f;

/// The turn about +z from identity to the rotation, in degrees within (-180, 180].
float AngleAboutZ(Quaternion q) {
    // The axis may come back as +z or -z for the same turn, so both forms are brought to one
    // signed angle. A turn of 270 about +z gives 270 - 360 = -90, and the equal turn of 90 about
    // -z gives -90 by the sign change.
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    if (axis.z < 0.0f) angle = -angle;
    if (angle > 180.0f) angle -= 360.0f;
    return angle;
}

TEST(DEPRECATED_DraggerPhysicsActuator, LandsOnANearTargetInTheNextFixedStep) {
    testkit::TestWorld world(kFixedFrame);
    auto* actuator = world.Spawn<DEPRECATED_DraggerPhysicsActuator>("Block");
    // Half a thousandth of a unit is close enough for the actuator to land in one step, with its
    // velocity cleared, instead of springing towards the target.
    actuator->SetTargetPosition({0.0005f, 0.0f, 0.0f});
    EXPECT_EQ(actuator->transform()->localPosition(), Vector3::zero) << "physics waits for the fixed step";
    world.Step();
    EXPECT_EQ(actuator->transform()->localPosition().x, 0.0005f);
    EXPECT_EQ(actuator->previousVelocityLS().sqrMagnitude(), 0.0f);
    // By the usual formula, 2 * sqrt(spring constant * mass), a damping of 40 means the default
    // constant and mass multiply to 400.
    EXPECT_EQ(actuator->CalculateCriticalDamping(), 40.0f);
}

TEST(DEPRECATED_DraggerPhysicsActuator, SpringsAUnitWithoutOvershootAndLandsInItsThirtiethStep) {
    testkit::TestWorld world(kFixedFrame);
    auto* actuator = world.Spawn<DEPRECATED_DraggerPhysicsActuator>("Block");
    actuator->SetTargetPosition(Vector3::right);
    float previous = 0.0f;
    // Each of the first 29 steps must move strictly forward and stay strictly below 1, so a stall,
    // an overshoot or an early landing fails at the step where it happens. Since previous starts
    // at 0, the first step must already move the block.
    for (int step = 1; step <= 29; ++step) {
        world.Step();
        const float x = actuator->transform()->localPosition().x;
        EXPECT_GT(x, previous) << "step " << step;
        EXPECT_LT(x, 1.0f) << "step " << step;
        previous = x;
    }
    world.Step();
    // The comparison is exact because the actuator has to land on its target, where a damped
    // spring alone would only keep drawing nearer. Thirty steps of 0.02 s make 0.6 s, so a change
    // to the default spring or mass is likely to show here.
    EXPECT_EQ(actuator->transform()->localPosition().x, 1.0f);
}

TEST(DEPRECATED_DraggerPhysicsActuator, ForcingJumpsTheObjectAndKeepsItsVelocity) {
    testkit::TestWorld world(kFixedFrame);
    auto* actuator = world.Spawn<DEPRECATED_DraggerPhysicsActuator>("Block");
    actuator->SetTargetPosition({4.0f, 0.0f, 0.0f});
    world.Step(3);
    const Vector3 velocity = actuator->previousVelocityLS();
    // With a zero velocity the last check of this test would prove nothing, so the block must
    // really be under way before it is forced.
    ASSERT_GT(velocity.x, 0.0f);
    // No step follows, so the position has to change inside the call itself. The target moves
    // along with it; otherwise the spring would pull the block back towards x = 4. The velocity is
    // left as it was, and the next fixed step starts from it.
    actuator->ForceTargetPosition({-2.0f, 1.0f, 0.0f});
    EXPECT_EQ(actuator->transform()->localPosition(), Vector3(-2.0f, 1.0f, 0.0f));
    EXPECT_EQ(actuator->GetTargetPosition(), Vector3(-2.0f, 1.0f, 0.0f));
    EXPECT_EQ(actuator->previousVelocityLS(), velocity);
}

TEST(OlderLinearActuators, StandOnTheirTargetsAtOnce) {
    // This world is never stepped: each pose is read straight after its setter, which is what
    // separates the linear kinds from the physics kinds.
    testkit::TestWorld world;
    auto* slide = world.Spawn<DEPRECATED_DraggerLinearActuator>("Slide");
    slide->SetTargetPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(slide->transform()->localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    auto* wheel = world.Spawn<DEPRECATED_RotatorLinearActuator>("Wheel");
    const Quaternion turned = Quaternion::AngleAxis(70.0f, Vector3::up);
    wheel->SetTargetOrientation(turned);
    EXPECT_EQ(wheel->transform()->localRotation(), turned);
    EXPECT_EQ(wheel->GetTargetOrientation(), turned);
}

TEST(DEPRECATED_RotatorPhysicsActuator, ATargetItAlreadyHasIsSetOnceAndNothingMoves) {
    testkit::TestWorld world(kFixedFrame);
    auto* actuator = world.Spawn<DEPRECATED_RotatorPhysicsActuator>("Wheel");
    const Quaternion pose = Quaternion::AngleAxis(40.0f, Vector3::forward);
    actuator->transform()->SetLocalRotation(pose);
    // The same pose, and the same pose written with the opposite sign: neither is a turn to make.
    for (const Quaternion target : {pose, Quaternion(-pose.x, -pose.y, -pose.z, -pose.w)}) {
        // A quaternion and its negation describe the same rotation, so the second pass asks for no
        // turn although every component differs. The pose must still take the target's own sign: w
        // is about 0.94 in the first pass and -0.94 in the second. A turn about z has no x or y
        // part, so w and z are enough to compare.
        actuator->SetTargetOrientation(target);
        world.Step();
        const Quaternion now = actuator->transform()->localRotation();
        EXPECT_EQ(now.w, Quaternion::Normalize(target).w);
        EXPECT_EQ(now.z, Quaternion::Normalize(target).z);
        EXPECT_EQ(actuator->currentAngularVelocity().sqrMagnitude(), 0.0f);
        EXPECT_FALSE(actuator->isMoving());
    }
}

TEST(DEPRECATED_RotatorPhysicsActuator, SpringsTheShortWayAndSettlesExactlyOnItsTarget) {
    struct Case {
        const char* name;
        float target;  ///< degrees about +z
        // The side of zero on which the first step must land: 270 degrees is reached sooner as 270
        // - 360 = -90, so that case starts out negative.
        float firstStepSign;
    };
    for (const Case& c :
         {Case{"a quarter turn", 90.0f, 1.0f}, Case{"three quarters, the short way", 270.0f, -1.0f}}) {
        SCOPED_TRACE(c.name);
        testkit::TestWorld world(kFixedFrame);
        auto* actuator = world.Spawn<DEPRECATED_RotatorPhysicsActuator>("Wheel");
        // The transform keeps its rotation normalised, so landing shows as the normalised target.
        const Quaternion target = Quaternion::Normalize(Quaternion::AngleAxis(c.target, Vector3::forward));
        actuator->SetTargetOrientation(target);
        world.Step();
        // The product is positive only when the angle and the expected sign agree, so one check
        // serves both directions.
        EXPECT_GT(AngleAboutZ(actuator->transform()->localRotation()) * c.firstStepSign, 0.0f);
        EXPECT_TRUE(actuator->isMoving());

        int steps = 1;
        // Landing is read as an exact match of w, since the actuator has to end on the target
        // itself and not merely near it. The limit of 500 steps, 10 s of simulated time, keeps a
        // spring that never settles from hanging the test.
        while (actuator->transform()->localRotation().w != target.w && steps < 500) {
            world.Step();
            ++steps;
        }
        EXPECT_LT(steps, 500) << "the remaining angle never read 0";
        EXPECT_EQ(actuator->transform()->localRotation().z, target.z);
        // Both angles go through the same helper, so the 270 degree target is compared as -90.
        EXPECT_NEAR(AngleAboutZ(actuator->transform()->localRotation()), AngleAboutZ(target), 1e-3f);
    }
}

TEST(DEPRECATED_RotatorPhysicsActuator, IsMovingAboveOneHundredthOfADegreePerFixedStep) {
    testkit::TestWorld world(kFixedFrame);
    auto* actuator = world.Spawn<DEPRECATED_RotatorPhysicsActuator>("Wheel");
    actuator->SetTargetOrientation(Quaternion::AngleAxis(90.0f, Vector3::forward));
    bool sawMoving = false;
    for (int step = 0; step < 400; ++step) {
        world.Step();
        // Velocity is per second and the threshold per fixed step: at 0.02 s a step, 0.01 degrees
        // corresponds to 0.5 degrees per second.
        const float perStep = actuator->currentAngularVelocity().magnitude() * engine::Time::fixedDeltaTime();
        EXPECT_EQ(actuator->isMoving(), perStep > 0.01f);
        sawMoving = sawMoving || actuator->isMoving();
    }
    // These two checks make sure the loop met both sides of the threshold; a flag stuck at one
    // value would fail one of them.
    EXPECT_TRUE(sawMoving);
    EXPECT_FALSE(actuator->isMoving());
}

TEST(DEPRECATED_DraggerPhysics2DFollower, MovesItsBodyOntoTheFollowedTransformInTheFixedStep) {
    testkit::TestWorld world(kFixedFrame);
    engine::GameObject* followed = world.Create("Block");
    // The z of 7 is there to be ignored: a follower that copied all three coordinates would be
    // caught by the check on z below.
    followed->transform()->SetPosition({1.5f, -2.0f, 7.0f});
    followed->transform()->SetLocalRotation(Quaternion::AngleAxis(30.0f, Vector3::forward));
    engine::GameObject* bodyObject = world.Create("Body");
    // The object stays inactive while the body and follower are added and linked, so both
    // references are in place before the follower first becomes active.
    bodyObject->SetActive(false);
    auto* body = bodyObject->AddComponent<engine::Rigidbody2D>();
    body->SetIsKinematic(true);
    auto* follower = bodyObject->AddComponent<DEPRECATED_DraggerPhysics2DFollower>();
    follower->followTransform = followed->transform();
    follower->rigidBody = body;
    bodyObject->SetActive(true);

    world.Step();
    EXPECT_EQ(body->position(), engine::Vector2(1.5f, -2.0f));
    EXPECT_NEAR(body->rotation(), 30.0f, 1e-4f);
    EXPECT_NEAR(bodyObject->transform()->position().x, 1.5f, 1e-6f);
    EXPECT_EQ(bodyObject->transform()->position().z, 0.0f) << "z is the body's own";

    // A second move shows that the body keeps following and is not just placed once.
    followed->transform()->SetPosition({-1.0f, 0.5f, 0.0f});
    world.Step();
    EXPECT_EQ(body->position(), engine::Vector2(-1.0f, 0.5f));
}

TEST(DEPRECATED_DraggerPhysics2DFollower, WithoutABodyItNamesWhatIsMissingAndMovesNothing) {
    testkit::TestWorld world(kFixedFrame);
    // Registered before the follower exists, so the message is expected whether it comes at spawn
    // or in a later step.
    world.log().ExpectError("needs a rigidBody");
    auto* follower = world.Spawn<DEPRECATED_DraggerPhysics2DFollower>("Follower");
    follower->followTransform = world.Create("Block")->transform();
    world.Step(2);
    // Two steps have run, yet the error may appear only once: a missing body must not fill the log
    // on every fixed step.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "needs a rigidBody"), 1);
}

}  // namespace
