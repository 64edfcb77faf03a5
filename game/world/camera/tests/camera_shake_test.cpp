/*
 * Checks the two effects that act on the game camera: a shake that writes noise offsets into a
 * transform, and a transition that blends the projection matrix. The shake tests step a world and
 * compare the pose against bounds taken from strength and amplitude, as the noise itself is not
 * predicted. The transition tests go through the camera service to reach the camera, then blend
 * either by a mechanism's angle during the world step or by a routine that the test advances by
 * hand.
 */
#include "game/world/camera/camera_shake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/flow/boot/game_start.h"
#include "game/mechanisms/mover/mover.h"
#include "game/world/camera/camera_matrix_transition.h"
#include "game/world/camera/camera_service.h"
#include "testkit/test_world.h"

namespace camerashake {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

/// A shake on the object it shakes, posed off its rest so that any write shows.
struct ShakeRig {
    testkit::TestWorld world;
    CameraShake* shake = nullptr;
    Transform* shaken = nullptr;

    ShakeRig() {
        shake = world.Spawn<CameraShake>("Shake");
        shaken = shake->transform();
        shake->cameraMovementTransform = shaken;
        shaken->SetLocalPositionAndRotation({0.3f, 0.4f, -7.0f}, Quaternion::Euler(5, 6, 7));
    }
};

// Compares entry by entry and names the failing index, which a single equality check on the matrix
// would not do.
void ExpectMatrixNear(const Matrix4x4& expected, const Matrix4x4& actual, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected[i], actual[i], tolerance) << "entry " << i;
}

}  // namespace camerashake

using namespace camerashake;

TEST(CameraShake, WithoutStrengthNothingIsWritten) {
    // A negative strength counts as no shake, the same as zero. The exact comparisons below hold
    // only if the pose is never touched.
    for (float strength : {0.0f, -1.0f}) {
        SCOPED_TRACE(strength);
        ShakeRig rig;
        rig.shake->shake = strength;
        rig.world.Step(10);
        EXPECT_EQ(rig.shaken->localPosition(), Vector3(0.3f, 0.4f, -7.0f));
        EXPECT_EQ(rig.shaken->localRotation(), Quaternion::Euler(5, 6, 7));
    }
}

TEST(CameraShake, TranslationOnlyMovesXAndYAndKeepsDepthAndRotation) {
    ShakeRig rig;
    rig.shake->useRotation = false;
    bool moved = false;
    for (int frame = 0; frame < 30; ++frame) {
        rig.world.Step();
        const Vector3 p = rig.shaken->localPosition();
        EXPECT_EQ(p.z, -7.0f);
        // Each channel is shake x amplitude x (noise - 0.5), the noise within 0..1.
        EXPECT_LE(std::abs(p.x), 0.5f * rig.shake->shake * rig.shake->maxYOffset);
        EXPECT_LE(std::abs(p.y), 0.5f * rig.shake->shake * rig.shake->maxXOffset);
        // Offsets stuck at zero would pass the bounds above, so at least one frame has to show a
        // real one.
        moved = moved || p.x != 0.0f || p.y != 0.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(rig.shaken->localRotation(), Quaternion::Euler(5, 6, 7));
}

TEST(CameraShake, TheXOffsetAmplitudeMovesLocalYAndTheYOffsetOneLocalX) {
    ShakeRig rig;
    // With strength 1 and amplitude 2 the largest y offset is 1 x 2 x 0.5 = 1. The zero amplitude
    // makes x exactly 0 although the pose started at 0.3, so the offset replaces the position and
    // is not added to it.
    rig.shake->shake = 1.0f;
    rig.shake->maxXOffset = 2.0f;
    rig.shake->maxYOffset = 0.0f;
    float largestY = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        rig.world.Step();
        const Vector3 p = rig.shaken->localPosition();
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_LE(std::abs(p.y), 1.0f);
        largestY = std::max(largestY, std::abs(p.y));
    }
    EXPECT_GT(largestY, 0.0f);
}

TEST(CameraShake, RotationIsSetOutrightWithinTheAmplitudes) {
    ShakeRig rig;
    rig.shake->shake = 1.0f;
    rig.shake->useTranslation = false;
    rig.shake->maxYaw = 0.0f;
    rig.shake->maxPitch = 0.0f;
    rig.shake->maxRoll = 8.0f;
    rig.world.Step();
    // Only the roll channel is left, so the pose is a turn about z alone, from identity.
    const Vector3 forward = rig.shaken->localRotation() * Vector3::forward;
    // A turn about z leaves the forward axis alone. The starting pose would fail here, since its 5
    // and 6 degree turns bring forward.z down to about 0.991.
    EXPECT_NEAR(forward.z, 1.0f, 1e-6f);
    // Half of the 8 degree amplitude at strength 1 is 4 degrees either way, plus a little slack
    // for rounding.
    EXPECT_LE(Quaternion::Angle(Quaternion::identity, rig.shaken->localRotation()), 4.0f + 1e-3f);
    EXPECT_EQ(rig.shaken->localPosition(), Vector3(0.3f, 0.4f, -7.0f));
}

TEST(CameraShake, MissingTransformIsReportedOnce) {
    testkit::TestWorld world;
    world.log().ExpectError("CameraShake has no cameraMovementTransform");
    world.Spawn<CameraShake>("Shake");
    // Several frames pass, so a report repeated per frame would raise the count above 1.
    world.Step(5);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "CameraShake has no cameraMovementTransform"), 1);
}

namespace camerashake {

/// A sized game camera, a mechanism and the transition, started.
struct ProjectionScene {
    testkit::TestWorld world;
    engine::Camera* camera = nullptr;
    Mover* mover = nullptr;
    CameraMatrixTransition* transition = nullptr;

    explicit ProjectionScene(bool withMover = false) {
        camera = world.Spawn<engine::Camera>("Game Camera");
        camera->orthographic = true;
        camera->orthographicSize = 8.0f;
        camera->SetAspect(0.5f);
        auto* service = world.Spawn<CameraService>("Camera Service");
        // The camera is handed over before the step below, because the transition looks up the
        // current camera when it starts and reports an error if there is none.
        service->SetCurrentCamera(camera);
        transition = world.Spawn<CameraMatrixTransition>("Transition");
        if (withMover) {
            mover = world.Spawn<Mover>("Gear");
            // Held still: only the angle the test writes counts.
            mover->SetEnabled(false);
            transition->gearedMover = mover;
        }
        world.Step();
    }
    // The flag is static and outlives the scene. Resetting it here keeps it from reaching later
    // tests, even when an assertion leaves a test early.
    ~ProjectionScene() { GameStart::FASTFORWARD = false; }
};

}  // namespace camerashake

TEST(CameraMatrixTransition, StartBuildsBothMatricesFromTheCamera) {
    ProjectionScene scene;
    const CameraMatrixTransition& t = *scene.transition;
    EXPECT_EQ(t.orthoSize, 8.0f);
    EXPECT_EQ(t.aspectRatio, 0.5f);
    // Size 8 is the half-height, and 8 x 0.5 = 4 is the half-width.
    ExpectMatrixNear(Matrix4x4::Ortho(-4, 4, -8, 8, 0.3f, 100.0f), t.orthoMatrix);
    ExpectMatrixNear(Matrix4x4::Perspective(25.0f, 0.5f, 0.3f, 100.0f), t.perspMatrix);
    ExpectMatrixNear(scene.camera->projectionMatrix(), t.startMatrix);
}

TEST(CameraMatrixTransition, MechanismAngleBlendsTowardsTheOrthographicMatrix) {
    // The blend is the angle divided by 1800 and limited to 0..1: 900 gives 0.5, -90 gives 0 and
    // 3600 gives 1.
    const std::pair<float, float> cases[] = {
        {900.0f, 0.5f}, {-90.0f, 0.0f}, {3600.0f, 1.0f}, {1800.0f, 1.0f}};
    for (const auto& [angle, blend] : cases) {
        SCOPED_TRACE(angle);
        ProjectionScene scene(true);
        // Start from perspective, so the blend towards the orthographic matrix shows.
        scene.transition->startMatrix = scene.transition->perspMatrix;
        scene.mover->motionInfo.CurrentAngle = angle;
        scene.world.Step();
        EXPECT_FLOAT_EQ(scene.transition->testValue, blend);
        ExpectMatrixNear(Matrix4x4::Lerp(scene.transition->perspMatrix, scene.transition->orthoMatrix, blend),
                         scene.camera->projectionMatrix());
    }
}

TEST(CameraMatrixTransition, TimedBlendReachesPerspectiveInItsTimeAndEndsOneFrameLater) {
    ProjectionScene scene;
    // Taken before the blend first writes to the camera, as the halfway and final checks need the
    // original matrix.
    const Matrix4x4 start = scene.camera->projectionMatrix();
    // Stepped once a frame by hand, as the logic graphs' call node steps what it starts.
    engine::Routine blend =
        scene.transition->LerpMatrix(true, 2.0f, engine::AnimationCurve::Linear(0, 0, 1, 1));
    int steps = 0;
    Matrix4x4 lastSet;
    Matrix4x4 halfway;
    // The limit of 300 only stops a blend that never ends. The call that returns false is not
    // counted in steps.
    while (blend.MoveNext() && steps < 300) {
        ++steps;
        // Read after the routine has written its matrix for this frame and before the world moves
        // time on.
        lastSet = scene.camera->projectionMatrix();
        if (steps == 60) halfway = lastSet;
        scene.world.Step();
    }
    // About 120 blending frames at 60 per second; the step after the last one ends it.
    EXPECT_NEAR(steps, 120, 1);
    ExpectMatrixNear(scene.transition->perspMatrix, lastSet);
    // At 60 frames per second, step 60 is one second into a two second blend, and the linear curve
    // keeps that progress at 0.5.
    ExpectMatrixNear(Matrix4x4::Lerp(start, scene.transition->perspMatrix, 0.5f), halfway, 1e-4f);
    // The blend reads the starting matrix without changing it.
    ExpectMatrixNear(start, scene.transition->startMatrix);
}

TEST(CameraMatrixTransition, UnderReplayTheTimedBlendEndsInItsFirstStep) {
    ProjectionScene scene;
    GameStart::FASTFORWARD = true;
    engine::Routine blend =
        scene.transition->LerpMatrix(true, 2.0f, engine::AnimationCurve::Linear(0, 0, 1, 1));
    // The very first step reports the end, yet the target matrix is already on the camera, so the
    // duration is skipped but not the result.
    EXPECT_FALSE(blend.MoveNext());
    ExpectMatrixNear(scene.transition->perspMatrix, scene.camera->projectionMatrix());
}

TEST(CameraMatrixTransition, WithoutACameraItReportsAndBlendsNothing) {
    testkit::TestWorld world;
    world.log().ExpectError("CameraMatrixTransition found no current camera");
    auto* transition = world.Spawn<CameraMatrixTransition>("Transition");
    world.Step();
    // Start and LerpMatrix each report the absent camera with their own message, so a second error
    // is declared before the call.
    world.log().ExpectError("LerpMatrix does nothing");
    engine::Routine blend = transition->LerpMatrix(false, 1.0f, engine::AnimationCurve::Linear(0, 0, 1, 1));
    // The routine can still be stepped and ends at once, so a caller waiting on it is not held up.
    EXPECT_FALSE(blend.MoveNext());
}
