/*
 * Turns wheels with simulated fingers and checks both the angle a driver asks for and the angle
 * its mover reaches. The two differ: a touch changes desiredAngle at once, while the mover catches
 * up at a limited speed over the following frames, so a test of the final angle has to hold the
 * finger still for a while. Touches sent through the scene need StartInput first; the landscape
 * test calls the driver directly instead. FacingWheel keeps the press itself from pushing the
 * wheel, so there the turn comes from the finger's movement alone.
 */
#include "game/mechanisms/drivers/rotate_touch_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/gizmo_recorder.h"
#include "game/foundation/input/game_touch.h"
#include "qn-common/tests/cursor_scene.h"
#include "testkit/game/driver_scene.h"

using engine::TouchPhase;
using inputtest::Pixel;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A wheel facing the camera: its axis runs along the view, so a press has no turning sense.
void FacingWheel(Mover& mover) {
    mover.limits.motionType = MoverLimits::MotionType::Rotate;
    mover.limits.rotationAxis = {0.0f, 0.0f, 1.0f};
}

float Angle(const RotateTouchDriver& driver) {
    return driver.mover->motionInfo.CurrentAngle;
}

/// Drives the finger around the origin at radius 1 through `degrees`, 15 degrees a frame.
void Circle(DriverScene& s, float degrees) {
    // The press at angle 0 only grabs the wheel; the turn comes from the moves, four for 60
    // degrees and 48 for 720. Steps of 15 degrees stay far below half a turn, where the direction
    // would be unclear.
    s.scene.Touch(TouchPhase::Began, Pixel(1.0f, 0.0f));
    // The small tolerance keeps rounding from dropping the last step.
    for (float a = 15.0f; a <= degrees + 1e-3f; a += 15.0f) {
        const float r = a * std::numbers::pi_v<float> / 180.0f;
        s.scene.Touch(TouchPhase::Moved, Pixel(std::cos(r), std::sin(r)));
    }
}

}  // namespace

TEST(RotateTouchDriver, CirclingTwiceTurnsAnUnlimitedWheelTwoTurnsAndALimitedOneToItsEnd) {
    for (const bool limited : {false, true}) {
        SCOPED_TRACE(limited ? "limitRotation" : "no limits");
        DriverScene s;
        auto* rotate = s.AddHandle<RotateTouchDriver>(
            [limited](Mover& mover) {
                FacingWheel(mover);
                mover.limits.limitRotation = limited;
                // Set in both cases but takes effect only with limitRotation, which is what the
                // two cases compare.
                mover.limits.maxAngle = 90.0f;
            },
            {4.0f, 4.0f, 0.2f});
        s.scene.StartInput();
        Circle(s, 720.0f);
        ASSERT_TRUE(rotate->touching());
        // At 700 degrees a second two turns take more than a second, so the finger rests here
        // until the wheel has caught up.
        s.scene.Hold(90);
        // The finger turned counter-clockwise on screen, which is about -z for a camera looking along +z.
        EXPECT_NEAR(std::fabs(Angle(*rotate)), limited ? 90.0f : 720.0f, 0.05f);
    }
}

// Landscape routes the pointer through the cursor, so the touch is handed to the driver directly.
TEST(RotateTouchDriver, CatchUpIsDoubledInLandscapeWithTheExperiment) {
    struct Case {
        bool landscape;
        SettingsService::PlaytestExperiment experiment;
        float speed;
    };
    // One frame of catch-up is measured: 700/60 is about 11.7 degrees and 1400/60 about 23.3. The
    // higher speed needs both landscape and the experiment, so the other two cases each leave one
    // out.
    for (const Case c : {Case{false, SettingsService::PlaytestExperiment::_1To1MovementCatchUp, 700.0f},
                         Case{true, SettingsService::PlaytestExperiment::_1To1MovementCatchUp, 1400.0f},
                         Case{true, SettingsService::PlaytestExperiment::_defaultBehaviour, 700.0f}}) {
        SCOPED_TRACE(c.speed);
        DriverScene s;
        cursortest::ForceOrientation(c.landscape);
        s.settings->experiment = c.experiment;
        auto* rotate = s.AddHandle<RotateTouchDriver>(FacingWheel, {4.0f, 4.0f, 0.2f});
        GameTouch touch;
        touch.position = Pixel(1.0f, 0.0f);
        touch.startWorldPosition = {1.0f, 0.0f, -0.1f};
        rotate->TouchBegan(touch);
        // A half turn in two moves, so the target stays far ahead of the catch-up.
        touch.position = Pixel(0.0f, 1.0f);
        rotate->TouchMoved(touch);
        // The 0.01 stops just short of a half turn, at about 179.4 degrees, so the direction stays
        // clear.
        touch.position = Pixel(-1.0f, 0.01f);
        rotate->TouchMoved(touch);
        ASSERT_GT(std::fabs(rotate->desiredAngle()), 170.0f);
        s.scene.Hold();
        EXPECT_NEAR(std::fabs(Angle(*rotate)), c.speed * kFrame, 1e-2f);
    }
}

TEST(RotateTouchDriver, PressOnARestingWheelPushesInThePressSenseAndNotOnASnappingOne) {
    // An axis tilted away from the view gives a press a turning sense: opposite on either side.
    auto tilted = [](Mover& mover) {
        mover.limits.motionType = MoverLimits::MotionType::Rotate;
        // Unit length, since 0.25 + 0.75 is 1, and 30 degrees away from the view.
        mover.limits.rotationAxis = engine::Vector3(0.0f, 0.5f, std::sqrt(0.75f));
    };
    float pushes[2] = {};
    for (int side = 0; side < 2; ++side) {
        DriverScene s;
        auto* rotate = s.AddHandle<RotateTouchDriver>(tilted, {4.0f, 4.0f, 0.2f});
        s.scene.StartInput();
        s.scene.Touch(TouchPhase::Began, Pixel(side == 0 ? 1.0f : -1.0f, 0.0f));
        ASSERT_TRUE(rotate->touching());
        pushes[side] = rotate->desiredAngle();
    }
    // The push is 4 degrees on either side; only its sign depends on the side pressed.
    EXPECT_FLOAT_EQ(std::fabs(pushes[0]), 4.0f);
    EXPECT_FLOAT_EQ(pushes[1], -pushes[0]);

    DriverScene s;
    auto* rotate = s.AddHandle<RotateTouchDriver>(tilted, {4.0f, 4.0f, 0.2f});
    rotate->mover->rotator.SetRotationToAngle(30.0f);
    // Starting and ending an interaction at 30 degrees sends the wheel snapping, so the press
    // lands on one already in motion and must not add a push to its target.
    rotate->mover->StartInteraction();
    rotate->mover->EndInteraction();
    ASSERT_TRUE(rotate->mover->IsMoving());
    s.scene.StartInput();
    s.scene.Touch(TouchPhase::Began, Pixel(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(rotate->desiredAngle() - rotate->currentAngle(), 0.0f);
}

TEST(RotateTouchDriver, LockedUnderTheFingerIsLetGoAndSnapsFromWhereItStands) {
    DriverScene s;
    auto* rotate = s.AddHandle<RotateTouchDriver>(FacingWheel, {4.0f, 4.0f, 0.2f});
    s.scene.StartInput();
    Circle(s, 60.0f);
    ASSERT_TRUE(rotate->touching());
    rotate->mover->Lock();
    // The wheel may still move a little in the next frame, hence the tolerance of 10 degrees below
    // instead of an exact match.
    const float standing = Angle(*rotate);
    // This is where Circle ended, the cosine and sine of 60 degrees, so finger movement can't be
    // the reason for letting go.
    s.scene.Touch(TouchPhase::Stationary, Pixel(0.5f, 0.866f));
    EXPECT_FALSE(rotate->touching());
    EXPECT_EQ(rotate->mover->rotator.CurrentState(), MoverRotator::State::Snapping);
    EXPECT_NEAR(Angle(*rotate), standing, 10.0f);
}

TEST(RotateTouchDriver, LetsGoWhenTheGrabbedPointFallsTooFarBehindTheFinger) {
    // The gap is reach minus 1: 3.5 stays within the release distance of 4, while 4.5 goes beyond
    // it.
    for (const float reach : {4.5f, 5.5f}) {
        SCOPED_TRACE(reach);
        DriverScene s;
        // The grabbed point is read through the main camera.
        s.scene.camera->gameObject()->tag = engine::Camera::kMainCameraTag;
        auto* rotate = s.AddHandle<RotateTouchDriver>(FacingWheel, {4.0f, 4.0f, 0.2f});
        s.scene.StartInput();
        s.scene.Touch(TouchPhase::Began, Pixel(1.0f, 0.0f));
        // Straight out from the axis: no turn, so the grabbed point stays at x = 1.
        s.scene.Touch(TouchPhase::Moved, Pixel(reach, 0.0f));
        EXPECT_EQ(rotate->touching(), reach - 1.0f <= 4.0f);
    }
}

TEST(RotateTouchDriver, IsATouchDriverThatRefusesTapsAndTakesTheSceneTuning) {
    DriverScene s;
    auto* rotate = s.AddHandle<RotateTouchDriver>(FacingWheel);
    GameTouch touch;
    EXPECT_EQ(rotate->GetDriverName(), "RotateHandle");
    EXPECT_FALSE(rotate->CanHandleTap(touch));
    EXPECT_TRUE(rotate->CanHandleDrag(touch));
    EXPECT_EQ(rotate->config.Get(), s.rotateConfig);
    rotate->mover->Lock();
    EXPECT_FALSE(rotate->Enabled());

    // Built without the scene's tuning, so these values are the driver's own defaults.
    DriverScene bare(kFrame, false);
    auto* defaults = bare.AddHandle<RotateTouchDriver>(FacingWheel);
    EXPECT_FLOAT_EQ(defaults->MaxAngularSpeed(), 700.0f);
    EXPECT_TRUE(defaults->ReleaseOverDist());
    EXPECT_FLOAT_EQ(defaults->ReleaseDist(), 4.0f);
    EXPECT_FLOAT_EQ(defaults->PushAngle(), 4.0f);
}

TEST(RotateTouchDriver, ATouchPlaneSeenEdgeOnTurnsNothing) {
    DriverScene s;
    // The axis lies across the view: the turn plane contains the ray direction.
    auto* rotate = s.AddHandle<RotateTouchDriver>(
        [](Mover& mover) {
            mover.limits.motionType = MoverLimits::MotionType::Rotate;
            mover.limits.rotationAxis = {1.0f, 0.0f, 0.0f};
        },
        {4.0f, 4.0f, 0.2f});
    s.scene.StartInput();
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 1.0f));
    ASSERT_TRUE(rotate->touching());
    // The press may already have pushed the target, so the move is compared with the value after
    // it and not with 0.
    const float target = rotate->desiredAngle();
    s.scene.Touch(TouchPhase::Moved, Pixel(0.0f, -1.0f));
    EXPECT_FLOAT_EQ(rotate->desiredAngle(), target);
}

TEST(RotateTouchDriver, EditorDrawingMarksWhereTheFingerGrabbedThePlane) {
    DriverScene s;
    auto* rotate = s.AddHandle<RotateTouchDriver>(FacingWheel, {4.0f, 4.0f, 0.2f});
    s.scene.StartInput();
    s.scene.Touch(TouchPhase::Began, Pixel(1.0f, 0.5f));
    ASSERT_TRUE(rotate->touching());
    // Leaves only what the next call draws, so the single sphere must be the marker.
    engine::GizmoRecorder::Clear();
    rotate->OnDrawGizmos();
    ASSERT_EQ(engine::GizmoRecorder::spheres().size(), 1u);
    const engine::GizmoSphere& marker = engine::GizmoRecorder::spheres()[0];
    EXPECT_NEAR(marker.centre.x, 1.0f, 1e-3f);
    EXPECT_NEAR(marker.centre.y, 0.5f, 1e-3f);
    EXPECT_EQ(marker.radius, 0.15f);
    EXPECT_EQ(marker.colour, engine::Color(1.0f, 0.922f, 0.016f, 1.0f));
}
