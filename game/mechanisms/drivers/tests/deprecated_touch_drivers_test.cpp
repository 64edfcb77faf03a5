// The older touch drivers, driven through the input device and the touch router: the dragger follows
// the finger within its limits and snaps to a unit, the rotator adds up the finger's turn and snaps to
// a step, rays that miss the plane change nothing, disabled drivers ignore touches, characters on a
// rotator switch it off, and the handles retract and expand with it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/math/mathf.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/loco_step.h"
#include "game/foundation/input/game_touch.h"
#include "game/mechanisms/drivers/deprecated_dragger_linear_actuator.h"
#include "game/mechanisms/drivers/deprecated_rotator_linear_actuator.h"
#include "game/mechanisms/drivers/interaction_glow.h"
#include "game/world/nav/character_nav_detector.h"
#include "game/world/nav/nav_face_holder.h"
#include "testkit/game/older_driver_scene.h"

namespace {

using engine::Quaternion;
using engine::TouchPhase;
using engine::Vector3;
using inputtest::Pixel;
using olddrivers::OlderDriverScene;
using Posts = std::vector<std::string>;

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A slider whose body starts at the origin and travels along the given axis, 0 to 3 units along +x
// by default. The handle is attached to the same object, so the tests can watch it open and close
// with the driver.
struct SlideScene : OlderDriverScene {
    olddrivers::Rig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator> slide;
    DEPRECATED_DraggerTouchDriver* touch = nullptr;
    HandleController* handle = nullptr;

    explicit SlideScene(float min = 0.0f, float max = 3.0f, Vector3 axis = Vector3::right) {
        slide = AddRig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>(
            "Slide", Vector3::zero, nullptr,
            [&](DEPRECATED_DraggerDriver& d, DEPRECATED_DraggerLinearActuator&) {
                d.minDisplacement = min;
                d.maxDisplacement = max;
                d.axis = axis;
            });
        handle = AddHandle(slide.object);
        touch = AddTouch<DEPRECATED_DraggerTouchDriver>(slide);
        // Input starts inside this constructor, so a test that adds a component later has to step
        // the world itself before touching. WheelScene leaves this call to the test instead.
        scene.StartInput();
    }
    float Displacement() const { return slide.driver->currentDisplacement(); }
};

/// A wheel turning about +z at the origin, touched through a 3 x 3 box.
struct WheelScene : OlderDriverScene {
    olddrivers::Rig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator> wheel;
    DEPRECATED_RotatorTouchDriver* touch = nullptr;
    HandleController* handle = nullptr;
    /// The finger's angle about the wheel's centre, in degrees.
    float finger = 0.0f;

    explicit WheelScene(float frameTime = 1.0f / 60.0f,
                        const std::function<void(DEPRECATED_RotatorDriver&)>& configure = {})
        : OlderDriverScene(frameTime) {
        wheel = AddRig<DEPRECATED_RotatorDriver, DEPRECATED_RotatorLinearActuator>(
            "Wheel", Vector3::zero, nullptr,
            [&](DEPRECATED_RotatorDriver& d, DEPRECATED_RotatorLinearActuator&) {
                d.axis = Vector3::forward;
                if (configure) configure(d);
            });
        handle = AddHandle(wheel.object);
        touch = AddTouch<DEPRECATED_RotatorTouchDriver>(wheel, {3.0f, 3.0f, 1.0f});
    }
    // Gives a point on the unit circle: 0 degrees is (1, 0) and 90 degrees is (0, 1) for a centre
    // at the origin. With radius 1 the finger stays inside the 3 x 3 box, which reaches 1.5 units
    // each way.
    engine::Vector2 FingerAt(float degrees, engine::Vector2 centre = {}) const {
        return Pixel(centre.x + std::cos(degrees * kDegToRad), centre.y + std::sin(degrees * kDegToRad));
    }
    void Begin() {
        // Resets the finger to angle 0 for each touch, whatever angle the wheel has reached. A
        // second drag therefore shows that the wheel adds the finger's turn to its own angle and
        // does not jump to the finger.
        finger = 0.0f;
        scene.Touch(TouchPhase::Began, FingerAt(finger));
    }
    /// Turns the finger by `degrees` about the centre in moves of at most 20 degrees.
    void Turn(float degrees) {
        // Short moves keep the direction of the turn unambiguous, because two finger positions
        // alone cannot tell 400 degrees from 40. Turn(400) makes 20 moves of 20 degrees,
        // Turn(-100) makes 5 of -20, and Turn(150) makes 8 of 18.75. Turn(0) sends no touch.
        const int moves = static_cast<int>(std::ceil(std::fabs(degrees) / 20.0f));
        for (int i = 0; i < moves; ++i) {
            finger += degrees / static_cast<float>(moves);
            scene.Touch(TouchPhase::Moved, FingerAt(finger));
        }
    }
    // Lifts the finger where the last move left it, so the release itself adds no turn and a
    // change of angle comes from snapping.
    void Release() { scene.Touch(TouchPhase::Ended, FingerAt(finger)); }
    float Angle() const { return wheel.driver->currentAngle(); }
};

TEST(DEPRECATED_DraggerTouchDriver, FollowsTheFingerWithinItsLimitsAndSnapsToAUnitOnRelease) {
    SlideScene s;
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    EXPECT_TRUE(s.touch->touchActive);
    s.scene.Touch(TouchPhase::Moved, Pixel(1.25f, 0.4f));
    EXPECT_NEAR(s.Displacement(), 1.25f, 1e-4f) << "only the part along the axis counts";
    EXPECT_NEAR(s.slide.body()->localPosition().x, 1.25f, 1e-4f);
    // The finger overshoots the limit by 1.5 units and the slide stops at 3. Coming back to 2.5
    // gives 2.5 and not 1.0, so the displacement is worked out from the whole drag since its
    // start, and the overshoot is not carried along.
    s.scene.Touch(TouchPhase::Moved, Pixel(4.5f, 0.0f));
    EXPECT_EQ(s.Displacement(), 3.0f);
    s.scene.Touch(TouchPhase::Moved, Pixel(2.5f, 0.0f));
    EXPECT_NEAR(s.Displacement(), 2.5f, 1e-4f);
    // Rounding halves upwards would give 3 here. The body is compared exactly as well, since the
    // snap has to reach the transform and not just the driver's number.
    s.scene.Touch(TouchPhase::Ended, Pixel(2.5f, 0.0f));
    EXPECT_FALSE(s.touch->touchActive);
    EXPECT_EQ(s.Displacement(), 2.0f) << "halves go to the even unit";
    EXPECT_EQ(s.slide.body()->localPosition(), Vector3(2.0f, 0.0f, 0.0f));

    // A second drag starts from where the first one left it.
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    // 2.0 - 0.6 = 1.4, which then snaps down to 1. Had the drag started again from zero, the lower
    // limit would have held it at 0.
    s.scene.Touch(TouchPhase::Moved, Pixel(-0.6f, 0.0f));
    EXPECT_NEAR(s.Displacement(), 1.4f, 1e-4f);
    s.scene.Touch(TouchPhase::Ended, Pixel(-0.6f, 0.0f));
    EXPECT_EQ(s.Displacement(), 1.0f);
}

TEST(OlderTouchDrivers, AreDragOnlyTouchDriversNamedAfterTheirObjects) {
    // A default touch is enough, because the answers checked here are the same for a touch without
    // position or target. The inner scope ends the slide's scene before the wheel's scene is
    // built.
    GameTouch touch;
    {
        SlideScene s;
        EXPECT_EQ(s.touch->GetDriverName(), "Slide");
        EXPECT_TRUE(s.touch->Enabled());
        EXPECT_FALSE(s.touch->CanHandleTap(touch));
        EXPECT_TRUE(s.touch->CanHandleDrag(touch));
    }
    WheelScene w;
    EXPECT_EQ(w.touch->GetDriverName(), "Wheel");
    EXPECT_TRUE(w.touch->Enabled());
    EXPECT_FALSE(w.touch->CanHandleTap(touch));
    EXPECT_TRUE(w.touch->CanHandleDrag(touch));
}

// The limits run from -3 to 3 so that a wrong displacement in either direction would show. With
// the default minimum of 0, a negative result would be clamped and look like no movement.
TEST(DEPRECATED_DraggerTouchDriver, ARayAlongThePlaneLeavesTheDisplacementAsItWas) {
    // Sliding along the view direction: the drag plane holds the camera's rays.
    SlideScene s(-3.0f, 3.0f, Vector3::forward);
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    s.scene.Touch(TouchPhase::Moved, Pixel(1.0f, 1.0f));
    EXPECT_EQ(s.Displacement(), 0.0f);
    EXPECT_EQ(s.touch->touchHitPosition(), Vector3::zero);
}

TEST(OlderTouchDrivers, APlaneBehindTheCameraLeavesTheValueAsItWas) {
    GameTouch touch;
    // The touched point sets where the touch plane lies. At z -20 it is 10 units behind the
    // camera, so a ray going towards +z moves away from it. Such a touch is built by hand and
    // passed straight to TouchBegan and TouchMoved, without the input device.
    touch.startWorldPosition = {0.0f, 0.0f, -20.0f};  // the camera stands at z -10, looking along +z
    touch.startPosition = touch.position = Pixel(1.0f, 0.0f);
    {
        SlideScene s;
        // The Touch helper is not used here to advance the world, so one frame is run by hand
        // before the driver's methods are called.
        s.scene.world.Step();
        s.touch->TouchBegan(touch);
        touch.position = Pixel(2.0f, 1.0f);
        s.touch->TouchMoved(touch);
        EXPECT_EQ(s.Displacement(), 0.0f);
        EXPECT_EQ(s.touch->touchHitPosition(), Vector3::zero);
    }
    WheelScene w;
    w.scene.world.Step();
    // The slide's half of the test left the position at (2, 1). It is put back to the start
    // position so that the wheel also gets a touch that begins and then moves.
    touch.position = Pixel(1.0f, 0.0f);
    w.touch->TouchBegan(touch);
    touch.position = Pixel(2.0f, 1.0f);
    w.touch->TouchMoved(touch);
    EXPECT_EQ(w.Angle(), 0.0f);
    EXPECT_EQ(w.touch->touchHitPosition(), Vector3::zero);
}

TEST(DEPRECATED_DraggerTouchDriver, IgnoresTouchesWhileDisabledYetAnswersEnabled) {
    SlideScene s;
    s.scene.world.Step();
    // Disabling the dragger does not change Enabled(). Code that needs to know whether a drag will
    // be followed cannot rely on Enabled() alone; the driver itself turns the touch away, which
    // touchActive shows.
    s.touch->DisableDragger();
    EXPECT_TRUE(s.touch->Enabled());
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    s.scene.Touch(TouchPhase::Moved, Pixel(2.0f, 0.0f));
    EXPECT_FALSE(s.touch->touchActive);
    EXPECT_EQ(s.Displacement(), 0.0f);
    // The ignored finger is lifted first, so the drag after EnableDragger begins with a touch of
    // its own and is not the old one picked up halfway.
    s.scene.Touch(TouchPhase::Ended, Pixel(2.0f, 0.0f));

    s.touch->EnableDragger();
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    s.scene.Touch(TouchPhase::Moved, Pixel(2.0f, 0.0f));
    EXPECT_NEAR(s.Displacement(), 2.0f, 1e-4f);
}

TEST(DEPRECATED_DraggerTouchDriver, DisablingMidDragSnapsTheDragAndRetractsTheHandles) {
    SlideScene s;
    s.scene.world.Step(3);  // past the handle's silent frames
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    s.scene.Touch(TouchPhase::Moved, Pixel(1.7f, 0.0f));
    // Disabling ends the drag as a release would: 1.7 snaps to 2, and the body is already there
    // when the call returns, with no frame in between. The handles retract in the same call, with
    // exactly one sound post.
    s.touch->DisableDragger();
    EXPECT_FALSE(s.touch->touchActive);
    EXPECT_EQ(s.Displacement(), 2.0f);
    EXPECT_EQ(s.slide.body()->localPosition().x, 2.0f);
    EXPECT_FALSE(s.handle->handlesOpen());
    EXPECT_EQ(OlderDriverScene::PostsOn("Handle"), Posts{"handle_default_retract"});
    // The finger keeps moving: nothing follows it.
    s.scene.Touch(TouchPhase::Moved, Pixel(0.2f, 0.0f));
    EXPECT_EQ(s.Displacement(), 2.0f);

    // The finger is still down here, yet the handles open at once. PostsOn returns the posts
    // gathered since the start of the test, so the earlier retract stays at the front of the list.
    s.touch->EnableDragger();
    EXPECT_TRUE(s.handle->handlesOpen());
    EXPECT_EQ(OlderDriverScene::PostsOn("Handle"),
              (Posts{"handle_default_retract", "handle_default_expand"}));
}

TEST(OlderTouchDrivers, TheGlowGoesFullOnATouchAndFadesWithoutOne) {
    {
        SlideScene s;
        auto* glow = s.slide.object->AddComponent<InteractionGlow>();
        // The slide scene started its input before the glow was added, so the glow gets a frame of
        // its own before the first touch. The wheel below adds the glow first and starts input
        // afterwards.
        s.scene.world.Step();
        s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        EXPECT_EQ(glow->glowAmount(), 1.0f);
        // Ten frames without movement show that a resting finger keeps the glow full; otherwise
        // the fade would already be visible here.
        s.scene.Hold(10);
        EXPECT_EQ(glow->glowAmount(), 1.0f) << "held";
        s.scene.Touch(TouchPhase::Ended, Pixel(0.0f, 0.0f));
        s.scene.world.Step();
        EXPECT_LT(glow->glowAmount(), 1.0f);
        s.scene.world.Step(40);
        EXPECT_EQ(glow->glowAmount(), 0.0f);
    }
    WheelScene w;
    auto* glow = w.wheel.object->AddComponent<InteractionGlow>();
    w.scene.StartInput();
    w.Begin();
    EXPECT_EQ(glow->glowAmount(), 1.0f);
    w.Release();
    // 40 frames are two thirds of a second at the wheel's 60 frames a second, long enough for the
    // fade to reach exactly 0.
    w.scene.world.Step(40);
    EXPECT_EQ(glow->glowAmount(), 0.0f);
}

TEST(OlderTouchDrivers, WithoutADriverTheyIgnoreTouchesAfterOneErrorLine) {
    OlderDriverScene s;
    // The errors are announced before the components exist, so the log expects them whenever they
    // are written. The counts at the end then check that neither three touch phases nor the frames
    // between them repeat a line.
    s.scene.world.log().ExpectError("has no draggerDriver");
    s.scene.world.log().ExpectError("has no rotatorDriver");
    engine::GameObject* slide = s.scene.world.Create("Loose Slide");
    slide->AddComponent<engine::BoxCollider>();
    // These objects are built without the scene's rig helpers, so each driver is registered with
    // the collector by hand. That lets the router offer it touches even though it has nothing to
    // drive.
    s.scene.collector->RegisterInterface<ITouchDriver>(slide->AddComponent<DEPRECATED_DraggerTouchDriver>());
    engine::GameObject* wheel = s.scene.world.Create("Loose Wheel", nullptr);
    wheel->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    wheel->AddComponent<engine::BoxCollider>();
    auto* rotator = wheel->AddComponent<DEPRECATED_RotatorTouchDriver>();
    s.scene.collector->RegisterInterface<ITouchDriver>(rotator);
    s.scene.StartInput();
    // Each object gets a full touch at its own place, the slide at x 0 and the wheel at x 3, so
    // both drivers go through begin, move and end without a driver behind them.
    for (const float x : {0.0f, 3.0f}) {
        s.scene.Touch(TouchPhase::Began, Pixel(x, 0.0f));
        s.scene.Touch(TouchPhase::Moved, Pixel(x + 0.5f, 0.5f));
        s.scene.Touch(TouchPhase::Ended, Pixel(x + 0.5f, 0.5f));
    }
    EXPECT_FALSE(rotator->touchActive);
    EXPECT_EQ(s.scene.world.log().Count(engine::LogLevel::Error, "has no draggerDriver"), 1);
    EXPECT_EQ(s.scene.world.log().Count(engine::LogLevel::Error, "has no rotatorDriver"), 1);
}

TEST(DEPRECATED_RotatorTouchDriver, AddsUpSeveralTurnsAndSnapsToAStep) {
    WheelScene w;
    w.scene.StartInput();
    w.Begin();
    EXPECT_TRUE(w.touch->touchActive);
    // The angle counts past a full circle: it reads 400, not 40. On release it snaps to the
    // nearest quarter turn, and 400 / 90 = 4.44 rounds to 4, which gives 360 and not 0.
    w.Turn(400.0f);
    EXPECT_NEAR(w.Angle(), 400.0f, 1e-2f);
    EXPECT_EQ(w.wheel.body()->localRotation(), w.wheel.driver->CalculateLocalOrientationFromAngle(w.Angle()));
    w.Release();
    EXPECT_FALSE(w.touch->touchActive);
    EXPECT_EQ(w.Angle(), 360.0f);
    EXPECT_EQ(w.touch->currentRotatorOrientation(), Quaternion::AngleAxis(360.0f, Vector3::forward));

    // Turning back the other way.
    w.Begin();
    // The turn starts from the snapped 360, so it reaches 260. 260 / 90 = 2.89 rounds to 3, which
    // gives 270.
    w.Turn(-100.0f);
    w.Release();
    EXPECT_EQ(w.Angle(), 270.0f);
}

TEST(DEPRECATED_RotatorTouchDriver, StopsAtALimitAndTurnsBackAtOnce) {
    WheelScene w(1.0f / 60.0f, [](DEPRECATED_RotatorDriver& d) {
        d.limitRotation = true;
        d.minimumLimit = 0.0f;
        d.maximumLimit = 90.0f;
    });
    w.scene.StartInput();
    w.Begin();
    // The 60 degrees beyond the limit are dropped. Turning back by 30 therefore gives 60 at once,
    // where a driver that kept the total would still stand at 90. The last turn would reach -60
    // and stops at 0. The slide differs here, as it measures from the start of the drag.
    w.Turn(150.0f);
    EXPECT_EQ(w.Angle(), 90.0f);
    w.Turn(-30.0f);
    EXPECT_NEAR(w.Angle(), 60.0f, 1e-2f);
    w.Turn(-120.0f);
    EXPECT_EQ(w.Angle(), 0.0f);
}

TEST(DEPRECATED_RotatorTouchDriver, ItsPlaneFollowsTheRotatorsParent) {
    // One fixed step a frame, so the parent frame is read anew every frame.
    WheelScene w(0.02f);
    w.scene.StartInput();
    w.Begin();
    // The box is 1 unit deep and centred on z 0, so the touched front face lies at z -0.5. The
    // plane's origin takes that height along the axis but stays on the wheel's centre, not under
    // the finger.
    EXPECT_EQ(w.touch->touchPlaneOrigin(), Vector3(0.0f, 0.0f, -0.5f))
        << "at the height of the touched point";
    w.wheel.object->transform()->SetPosition({2.0f, 0.0f, 0.0f});
    // A quarter turn about the moved centre, not the old one.
    w.scene.Touch(TouchPhase::Moved, Pixel(2.0f, 1.0f));
    EXPECT_EQ(w.touch->touchPlaneOrigin(), Vector3(2.0f, 0.0f, -0.5f));
    EXPECT_NEAR(w.Angle(), 90.0f, 1e-2f);
}

TEST(DEPRECATED_RotatorTouchDriver, IgnoresTouchesWhileSwitchedOffByScene) {
    WheelScene w;
    w.scene.StartInput();
    w.scene.world.Step(3);
    // As with the dragger, Enabled() stays true and the driver itself ignores the touch. The
    // finger is lifted before EnableRotator, so no running touch is left to be picked up.
    w.touch->DisableRotator();
    EXPECT_TRUE(w.touch->Enabled());
    EXPECT_FALSE(w.handle->handlesOpen());
    w.Begin();
    w.Turn(60.0f);
    EXPECT_FALSE(w.touch->touchActive);
    EXPECT_EQ(w.Angle(), 0.0f);
    w.Release();
    w.touch->EnableRotator();
    EXPECT_TRUE(w.handle->handlesOpen());
    EXPECT_EQ(OlderDriverScene::PostsOn("Handle"),
              (Posts{"handle_default_retract", "handle_default_expand"}));
}

/// A wheel switched off by characters on its one walkable face.
struct GuardedWheel : WheelScene {
    CharacterNavDetector* detector = nullptr;
    NavFaceHolder* face = nullptr;
    BaseCharacterLocomotion* walker = nullptr;

    GuardedWheel() : WheelScene(1.0f / 60.0f, [](DEPRECATED_RotatorDriver&) {}) {
        // The flag, the detector and the face are all in place before StartInput, so the driver
        // can find its detector in the first frames. The three extra steps get past the handle's
        // silent frames, so later retracts and expands are posted.
        touch->disableWhenCharacterPresent = true;
        detector = wheel.object->AddComponent<CharacterNavDetector>();
        face = scene.world.Spawn<NavFaceHolder>("Wheel Face", wheel.object);
        walker = scene.world.Spawn<BaseCharacterLocomotion>("Walker");
        scene.StartInput();
        scene.world.Step(3);
    }
    // Sets the walker's current step onto the wheel's face, or onto no face at all. The driver
    // reacts when a frame runs, so a step or a hold has to follow.
    void StandOnWheel(bool on) {
        walker->currentStep()->SetStep(on ? face->navFace() : nullptr, nullptr, nullptr, nullptr, 0.0f, 0.5f);
    }
};

TEST(DEPRECATED_RotatorTouchDriver, ACharacterSteppingOnMidTurnEndsTheTurnAndRetractsTheHandles) {
    GuardedWheel w;
    // The scene leaves transformToSearch unset, so this checks that it has been filled in with the
    // wheel by the time input is running.
    EXPECT_EQ(w.detector->transformToSearch.Get(), w.wheel.object->transform()) << "searches from the wheel";
    w.Begin();
    w.Turn(60.0f);
    ASSERT_NEAR(w.Angle(), 60.0f, 1e-2f);

    w.StandOnWheel(true);
    // Runs a frame with the finger still down, in which the driver notices the character. The turn
    // ends as on a release, and 60 snaps to 90.
    w.scene.Hold();
    EXPECT_FALSE(w.touch->rotatorEnabled());
    EXPECT_FALSE(w.touch->touchActive);
    EXPECT_EQ(w.Angle(), 90.0f);
    EXPECT_FALSE(w.handle->handlesOpen());
    EXPECT_EQ(OlderDriverScene::PostsOn("Handle"), Posts{"handle_default_retract"});
    w.Turn(40.0f);
    EXPECT_EQ(w.Angle(), 90.0f) << "the finger turns nothing while the character stands there";

    // The finger goes up before the character leaves, so the wheel is switched on again with no
    // drag under way. One frame is enough for that, without a call to EnableRotator.
    w.Release();
    w.StandOnWheel(false);
    w.scene.world.Step();
    EXPECT_TRUE(w.touch->rotatorEnabled());
    EXPECT_TRUE(w.handle->handlesOpen());
}

TEST(DEPRECATED_RotatorTouchDriver, EnablingWhileACharacterStandsThereLastsOnlyThatCall) {
    GuardedWheel w;
    w.StandOnWheel(true);
    w.scene.world.Step();
    ASSERT_FALSE(w.touch->rotatorEnabled());
    // The call takes effect at once and opens the handles, but the next frame looks for characters
    // again and switches the wheel off. Each change posts its own sound, hence three posts in this
    // order.
    w.touch->EnableRotator();
    EXPECT_TRUE(w.touch->rotatorEnabled());
    EXPECT_TRUE(w.handle->handlesOpen());
    w.scene.world.Step();
    EXPECT_FALSE(w.touch->rotatorEnabled());
    EXPECT_FALSE(w.handle->handlesOpen());
    EXPECT_EQ(OlderDriverScene::PostsOn("Handle"),
              (Posts{"handle_default_retract", "handle_default_expand", "handle_default_retract"}));
}

TEST(DEPRECATED_RotatorTouchDriver, WithoutADetectorNobodyCountsAsPresent) {
    WheelScene w;
    w.scene.world.log().ExpectError("has no CharacterNavDetector");
    // With the flag set and no detector on the wheel, the driver logs an error and carries on as
    // if nobody stood there. The turn is read before a release, so the 90 is the finger's own turn
    // and not a snapped value.
    w.touch->disableWhenCharacterPresent = true;
    w.scene.StartInput();
    w.scene.world.Step(2);
    w.Begin();
    w.Turn(90.0f);
    EXPECT_TRUE(w.touch->rotatorEnabled());
    EXPECT_NEAR(w.Angle(), 90.0f, 1e-2f);
}

}  // namespace
