/*
 * Exercises a camera controller that pans and zooms by touch and wheel, together with its bounds,
 * its drag momentum and its easing timer. The frame-driven tests build a PanFixture, feed it
 * touches, a wheel turn or a camera position, step the world and read the result back from the
 * camera. Input has to be given before the step, since the camera is read only after a frame has
 * run. The static helpers and DragHistory are called directly, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/input/game_touch.h"
#include "game/world/camera/camera_pan_bounds.h"
#include "game/world/camera/camera_pan_controller.h"
#include "game/world/camera/drag_history.h"
#include "game/world/camera/easer.h"
#include "game/world/camera/register_camera_types.h"
#include "testkit/case_name.h"
#include "testkit/test_world.h"

namespace photomode {

using engine::Vector2;
using engine::Vector3;

// Half the view's height in world units: the view is 20 units tall, so a 500 pixel high screen
// shows 25 pixels per unit.
constexpr float kRefSize = 10.0f;

/// A game camera of size 10 carrying the controller, started by one frame.
struct PanFixture {
    testkit::TestWorld world;
    engine::Camera* camera = nullptr;
    CameraPanController* pan = nullptr;

    // Types are registered and the screen is sized before the camera object exists, so the first
    // frame already sees both. The default screen has an aspect of 2, which is below the 7:3 limit
    // and therefore counts in full.
    explicit PanFixture(int screenWidth = 1000, int screenHeight = 500) {
        RegisterCameraTypes();
        engine::Screen::SetSize(screenWidth, screenHeight);
        engine::GameObject* object = world.Create("GameCamera");
        object->tag = "MainCamera";
        camera = object->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = kRefSize;
        pan = object->AddComponent<CameraPanController>();
        world.Step();
    }

    /// Two fingers put down `from` pixels apart around the screen centre and moved to `to` apart.
    void Pinch(float from, float to) {
        // The positions are tied to the centre of the default 1000 by 500 screen; with another
        // fixture size the pinch would be off centre. A spread of 200 puts the fingers at x = 400
        // and x = 600.
        GameTouch a(0);
        GameTouch b(1);
        a.position = {500.0f - from * 0.5f, 250.0f};
        b.position = {500.0f + from * 0.5f, 250.0f};
        pan->TouchBegan(a);
        pan->TouchBegan(b);
        a.position = {500.0f - to * 0.5f, 250.0f};
        b.position = {500.0f + to * 0.5f, 250.0f};
        // Both moves are reported before the one step, so the frame runs with both fingers at
        // their final places.
        pan->TouchMoved(a);
        pan->TouchMoved(b);
        world.Step();
    }
};

struct PinchCase {
    const char* name;
    bool freeZoom;
    float from;
    float to;
    // Orthographic size after the pinch: the begin size times from / to, held to the range of the
    // mode. A zero spread at either end leaves the begin size.
    float expectedSize;
};

class PinchSizes : public ::testing::TestWithParam<PinchCase> {};

TEST_P(PinchSizes, PinchScalesTheBeginSizeWithinTheModesRange) {
    const PinchCase& c = GetParam();
    PanFixture f;
    f.pan->EnableCameraMode();
    f.pan->SetAllowFreeZoom(c.freeZoom);
    // 9 lies strictly between the limits of both modes, so a size that was kept can be told from
    // one that was held at the reference of 10.
    f.camera->orthographicSize = 9.0f;

    f.Pinch(c.from, c.to);

    EXPECT_NEAR(f.camera->orthographicSize, c.expectedSize, 1e-4f);
    EXPECT_TRUE(std::isfinite(f.camera->orthographicSize));
}

// Traced from 9: spreading 200 to 400 gives 4.5, which free zoom allows but camera mode raises to
// 5. Spreading 100 to 400 gives 2.25, raised to 10 / 3. Closing 400 to 200 gives 18, lowered to 10
// in both modes.
INSTANTIATE_TEST_SUITE_P(
    CameraPanController, PinchSizes,
    ::testing::Values(PinchCase{"FreeHalf", true, 200.0f, 400.0f, 4.5f},
                      PinchCase{"FreeHeldToThreeTimesZoom", true, 100.0f, 400.0f, kRefSize / 3.0f},
                      PinchCase{"FreeHeldToReference", true, 400.0f, 200.0f, kRefSize},
                      PinchCase{"CameraModeHeldToHalfReference", false, 200.0f, 400.0f, 5.0f},
                      PinchCase{"CameraModeHeldToReference", false, 400.0f, 200.0f, kRefSize},
                      // Both fingers on one pixel: the pinch cannot scale and the size stays finite.
                      PinchCase{"FingersTogetherKeepBeginSize", true, 200.0f, 0.0f, 9.0f},
                      PinchCase{"FingersBeganTogetherKeepBeginSize", true, 0.0f, 200.0f, 9.0f}),
    testkit::CaseName());

TEST(CameraPanController, WideScreensCountAsSevenByThree) {
    // An aspect of 3 is cut to 7 / 3, while 1.5 is below the limit and passes unchanged.
    EXPECT_FLOAT_EQ(CameraPanController::VisibleAspectRatio(3.0f), 2.3333333f);
    EXPECT_FLOAT_EQ(CameraPanController::VisibleAspectRatio(1.5f), 1.5f);

    PanFixture f;
    f.camera->SetAspect(3.0f);
    CameraPanBounds* bounds = f.world.Spawn<CameraPanBounds>("Bounds");
    bounds->cam = f.camera;
    // The bounds take the limited aspect too: 2.3333 times a height of 20 gives a width of about
    // 46.67, where the camera's own aspect of 3 would give 60.
    bounds->OnScreenSizeChanged();
    EXPECT_FLOAT_EQ(bounds->size.x, 2.3333333f * 2.0f * kRefSize);
    EXPECT_FLOAT_EQ(bounds->size.y, 2.0f * kRefSize);
}

TEST(CameraPanController, RubberBandKeepsLessOfLargerOvershoots) {
    struct Case {
        float overshoot;
        bool twoFingers;
        float keep;
    };
    const float allowance = 0.3f;
    // An overshoot equal to the allowance is 0.3 * 10 = 3 units; one finger gets 0.5 and two
    // fingers get 0.1. The last row pins the lower end, where a tiny overshoot gives 0.
    const Case cases[] = {
        {allowance * kRefSize, false, 0.5f},
        {allowance * kRefSize, true, 0.1f},
        {0.015f, false, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraPanController::RubberBandKeep(c.overshoot, allowance, kRefSize, c.twoFingers),
                    c.keep, 1e-6f)
            << "overshoot " << c.overshoot << " two fingers " << c.twoFingers;
}

TEST(CameraPanController, DragOutsideBoundsLeavesHalfTheAllowanceOvershoot) {
    PanFixture f;
    CameraPanBounds* bounds = f.world.Spawn<CameraPanBounds>("Bounds");
    f.pan->bounds = bounds;
    const Vector2 view = f.pan->viewSize();
    // Bounds exactly as large as the view leave no free room, so the whole drag counts as
    // overshoot: 3 units at a factor of 0.5 leave the camera at y = 1.5.
    bounds->size = view;
    f.pan->EnableCameraMode();
    GameTouch finger(0);
    finger.position = {500.0f, 250.0f};
    f.pan->TouchBegan(finger);
    // Moving the finger down by the allowance (3 units = 75 px at 25 px per unit) pushes the view up by 3.
    finger.position = {500.0f, 175.0f};
    f.pan->TouchMoved(finger);

    f.world.Step();

    EXPECT_NEAR(f.camera->transform()->position().y, 1.5f, 1e-3f);
}

// Released views are not pulled back toward the bounds; the snap on leaving camera mode does that.
TEST(CameraPanController, ReleasedViewWithinAllowanceStaysOutsideBounds) {
    PanFixture f;
    CameraPanBounds* bounds = f.world.Spawn<CameraPanBounds>("Bounds");
    f.pan->bounds = bounds;
    bounds->size = f.pan->viewSize();
    f.pan->EnableCameraMode();
    // With bounds as large as the view, y = 2 is an overshoot of 2 units, inside the 3 unit
    // allowance. No finger is down, so ten frames must leave it where it is.
    f.camera->transform()->SetPosition(Vector3(0.0f, 2.0f, 0.0f));

    f.world.Step(10);

    EXPECT_NEAR(f.camera->transform()->position().y, 2.0f, 1e-5f);
}

TEST(DragHistory, ReleaseMomentumSpansFixedDurationAndGlideStopsInTime) {
    DragHistory history;
    history.AddDatum(0.0f, Vector3::zero);
    history.AddDatum(0.1f, Vector3(2.0f, 0.0f, 0.0f));

    // The samples lie 2 units and 0.1 s apart, which as plain distance over time would be 20; the
    // expected 10 shows that the gap between the samples is not the divisor.
    history.DecayMomentum(1.0f / 60.0f, 0.12f);
    EXPECT_NEAR(history.momentum().x, 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(history.decayRate, DragHistory::kDefaultDecayRefSpeed);

    // Two equal time steps take off 5 each, from 10 to 5 to 0. The last check is exact because the
    // glide has to stop, not fade towards zero; halving twice would leave 2.5.
    history.DecayMomentum(0.0625f);
    EXPECT_NEAR(history.momentum().x, 5.0f, 1e-4f);
    history.DecayMomentum(0.0625f);
    EXPECT_EQ(history.momentum(), Vector3::zero);
}

TEST(Easer, ZeroDurationRunsAtItsEndValue) {
    PanFixture f;
    Easer easer;
    EXPECT_FALSE(easer.isRunning());
    EXPECT_EQ(easer.timeParam(), 0.0f);

    // Ends outside [0, 1]: only the blend is held to [0, 1], not the value.
    easer.StartFromTo(2.0f, 3.0f, 0.0f);
    // With no duration the blend is at 1 straight away, yet the easer still counts as running
    // until End is called, so a caller can read the end value first.
    EXPECT_TRUE(easer.isRunning());
    EXPECT_EQ(easer.timeParam(), 1.0f);
    EXPECT_FLOAT_EQ(easer.value(), 3.0f);

    easer.End();
    EXPECT_FALSE(easer.isRunning());
}

TEST(Easer, SnapCurveComesFromStoredData) {
    // The fixture is here for its constructor, which registers the camera types; the registry
    // lookup below depends on that.
    PanFixture f;
    const engine::TypeInfo* type = engine::TypeRegistry::FindFor<Easer>();
    ASSERT_NE(type, nullptr);
    Easer stored;
    // The curve ends at 0.5 and not at 1, so a loaded easer that fell back to an ordinary 0 to 1
    // curve would fail the check.
    stored.curve = engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 0.5f}});

    Easer loaded;
    engine::FromJson(&loaded, *type, engine::ToJson(&stored, *type));

    ASSERT_TRUE(loaded.curve.has_value());
    EXPECT_FLOAT_EQ(loaded.curve->Evaluate(1.0f), 0.5f);
}

TEST(CameraPanController, LeavingEndsCameraModeOnThirdStillFrame) {
    PanFixture f;
    f.pan->EnableCameraMode();
    // Leaving is a request that takes effect over frames: with the camera still, two frames keep
    // the mode on, and the third ends it and disables the component.
    f.pan->RestoreAndDisableCameraMode();

    f.world.Step(2);
    EXPECT_TRUE(f.pan->IsInCameraMode());
    f.world.Step();
    EXPECT_FALSE(f.pan->IsInCameraMode());
    EXPECT_FALSE(f.pan->Enabled());
}

struct WheelCase {
    const char* name;
    int width;
    int height;
    float expectedSize;
};

class WheelZoom : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelZoom, WheelZoomsInLandscapeOnly) {
    const WheelCase& c = GetParam();
    PanFixture f(c.width, c.height);
    f.pan->EnableCameraMode();
    // The pointer is put at the middle of whichever screen the case uses, so both orientations get
    // the same wheel turn at the same relative place.
    engine::Input::Device().MovePointer({c.width * 0.5f, c.height * 0.5f});
    engine::Input::Device().SetScroll({0.0f, 0.5f});

    f.world.Step();

    EXPECT_NEAR(f.camera->orthographicSize, c.expectedSize, 1e-4f);
}

// The same turn halves the size from 10 to 5 on the wide screen and leaves the tall one at 10.
INSTANTIATE_TEST_SUITE_P(CameraPanController, WheelZoom,
                         ::testing::Values(WheelCase{"Landscape", 1000, 500, 5.0f},
                                           WheelCase{"Portrait", 500, 1000, kRefSize}),
                         testkit::CaseName());

}  // namespace photomode
