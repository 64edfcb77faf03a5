/*
 * Drags a handle on a slide through simulated touches and checks how the slide follows. The finger
 * sets a desired displacement, clamped to the travel; the driver's current displacement chases it
 * at a bounded speed, and the mover is held to that until the finger lets go or strays too far.
 * After that the mover's translator moves on by itself, coasting, snapping or wobbling. Each touch
 * call runs one frame, so the expected distances are counted in frames. Settings and limits are
 * changed before input starts.
 */
#include "game/mechanisms/drivers/drag_touch_driver.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/foundation/input/game_touch.h"
#include "testkit/case_name.h"
#include "testkit/game/driver_scene.h"

using engine::TouchPhase;
using inputtest::Pixel;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The default top speed is 35 units a second, which is about 0.583 units in one frame. Three
// frames of catching up make 1.75.
constexpr float kStepAt60 = 35.0f * kFrame;

// Widens the travel well past the default -5 to 5, so a target 10 units away is not clamped and
// the chase lasts many frames.
void WideSlide(Mover& mover) {
    mover.limits.minDisplacement = -20.0f;
    mover.limits.maxDisplacement = 20.0f;
}

// Reads where the mover really stands. The driver's own currentDisplacement() is the point its
// chase has reached, and the two may differ once the slide is released.
float Displacement(const DragTouchDriver& driver) {
    return driver.mover->motionInfo.CurrentDisplacement;
}

}  // namespace

TEST(DragTouchDriver, FollowsAJumpAtBoundedSpeedAndKeepsCatchingUp) {
    DriverScene s;
    auto* drag = s.AddHandle<DragTouchDriver>(WideSlide);
    s.scene.StartInput();
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    ASSERT_TRUE(drag->touching());
    s.scene.Touch(TouchPhase::Moved, Pixel(10.0f, 0.0f));
    EXPECT_NEAR(drag->desiredDisplacement(), 10.0f, 1e-3f);
    EXPECT_NEAR(Displacement(*drag), kStepAt60, 1e-4f);
    s.scene.Touch(TouchPhase::Stationary, Pixel(10.0f, 0.0f));
    s.scene.Touch(TouchPhase::Stationary, Pixel(10.0f, 0.0f));
    EXPECT_NEAR(Displacement(*drag), 3.0f * kStepAt60, 1e-3f);

    // Released before it caught up: the slide lets go from where the catch-up stood.
    const float reached = drag->currentDisplacement();
    s.scene.Touch(TouchPhase::Ended, Pixel(10.0f, 0.0f));
    EXPECT_FALSE(drag->touching());
    EXPECT_NEAR(drag->currentDisplacement(), reached, 1e-6f);
    EXPECT_LT(Displacement(*drag), reached + kStepAt60);
    EXPECT_TRUE(drag->mover->translator.IsMoving());
    EXPECT_FALSE(drag->mover->translator.IsControlled());
}

TEST(DragTouchDriver, TargetIsClampedToTheTravel) {
    DriverScene s;
    auto* drag = s.AddHandle<DragTouchDriver>(nullptr);
    // Released only far beyond the end, so the finger stays held.
    s.dragConfig->onAxisReleaseDist = 100.0f;
    s.scene.StartInput();
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    s.scene.Touch(TouchPhase::Moved, Pixel(9.0f, 0.0f));
    EXPECT_FLOAT_EQ(drag->desiredDisplacement(), 5.0f);
    // Covering 5 units at 0.583 a frame takes 9 frames, so 30 leave plenty of room.
    s.scene.Hold(30);
    EXPECT_NEAR(Displacement(*drag), 5.0f, 1e-4f);
}

TEST(DragTouchDriver, HandedOverAfterTapRejectionCatchesUpWithTheTravelMade) {
    DriverScene s;
    auto* drag = s.AddHandle<DragTouchDriver>(WideSlide);
    // A walkable face under the finger makes the tap recogniser watch the touch first.
    s.scene.nav.hasCandidates = true;
    s.scene.StartInput();
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    EXPECT_FALSE(drag->touching());
    float fingerX = 0.0f;
    // Moves the finger on by half a unit a frame until the tap is ruled out and the drag is handed
    // over, and gives up at 3 units so that a failure cannot loop forever.
    while (fingerX < 3.0f && !drag->touching()) {
        fingerX += 0.5f;
        s.scene.Touch(TouchPhase::Moved, Pixel(fingerX, 0.0f));
    }
    ASSERT_TRUE(drag->touching());
    // The target counts from where the finger first went down, not from where the hand-over
    // happened. Otherwise the slide would lag behind the finger by the distance spent on the tap
    // check.
    EXPECT_NEAR(drag->desiredDisplacement(), fingerX, 1e-3f);
    EXPECT_GT(drag->desiredDisplacement(), 0.4f);
}

// The finger field is where the drag ends up, and lets tells whether the driver is expected to
// have dropped the finger by then.
struct ReleaseCase {
    const char* name;
    engine::Vector2 finger;  ///< world units on the z = 0 plane
    bool releaseOverDistance;
    bool lets;
};

class DragRelease : public testing::TestWithParam<ReleaseCase> {};

// The unit handle on a -5..5 slide covers x -5.5..5.5 and y -0.5..0.5.
INSTANTIATE_TEST_SUITE_P(DragTouchDriver, DragRelease,
                         testing::Values(ReleaseCase{"AcrossWithin", {0.0f, 1.9f}, true, false},
                                         ReleaseCase{"AcrossBeyond", {0.0f, 2.1f}, true, true},
                                         ReleaseCase{"AlongWithin", {8.3f, 0.0f}, true, false},
                                         ReleaseCase{"AlongBeyond", {8.7f, 0.0f}, true, true},
                                         ReleaseCase{"NeverWhenOff", {0.0f, 6.0f}, false, false}),
                         testkit::CaseName());

// The distance is measured from the edge of the covered area. Across the slide the border is 0.5 +
// 1.5 = 2.0, tested at 1.9 and 2.1; along it the border is 5.5 + 3 = 8.5, tested at 8.3 and 8.7.
TEST_P(DragRelease, LetsGoOnlyBeyondTheStrayingDistance) {
    const ReleaseCase& c = GetParam();
    DriverScene s;
    auto* drag = s.AddHandle<DragTouchDriver>(nullptr);
    s.dragConfig->releaseOverDistance = c.releaseOverDistance;
    s.scene.StartInput();
    s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
    // The halfway point lies inside the border in each case that can let go, so the check after it
    // proves that the drag was running and that the second move ended it.
    s.scene.Touch(TouchPhase::Moved, Pixel(c.finger.x * 0.5f, c.finger.y * 0.5f));
    ASSERT_TRUE(drag->touching());
    s.scene.Touch(TouchPhase::Moved, Pixel(c.finger.x, c.finger.y));
    EXPECT_EQ(!drag->touching(), c.lets);
    if (!c.lets) return;
    EXPECT_FALSE(drag->mover->IsControlled());
    // Later phases of the finger reach no driver: coming back over the handle grabs nothing.
    s.scene.Touch(TouchPhase::Moved, Pixel(0.0f, 0.0f));
    EXPECT_FALSE(drag->touching());
}

TEST(DragTouchDriver, ShortLightTouchWobblesARestingSlideAndSnapsAMovingOne) {
    for (const bool wasSnapping : {false, true}) {
        SCOPED_TRACE(wasSnapping ? "snapping when touched" : "at rest when touched");
        DriverScene s;
        auto* drag = s.AddHandle<DragTouchDriver>(nullptr);
        Mover& mover = *drag->mover;
        // Starting and ending an interaction off a whole unit, at 0.45, leaves the mover snapping
        // before the finger arrives. The brief touch then has to resume the snap; on a resting
        // slide it only causes a wobble.
        if (wasSnapping) {
            mover.translator.SetDisplacement(0.45f);
            mover.StartInteraction();
            mover.EndInteraction();
        }
        s.scene.StartInput();
        s.scene.Touch(TouchPhase::Began, Pixel(0.0f, 0.0f));
        s.scene.Touch(TouchPhase::Ended, Pixel(0.0f, 0.0f));
        EXPECT_EQ(mover.translator.CurrentState(),
                  wasSnapping ? MoverTranslator::State::Snapping : MoverTranslator::State::Wobbling);
    }
}

TEST(DragTouchDriver, IsATouchDriverThatRefusesTapsAndFollowsTheLock) {
    DriverScene s;
    auto* drag = s.AddHandle<DragTouchDriver>(nullptr);
    GameTouch touch;
    EXPECT_EQ(drag->GetDriverName(), "DragHandle");
    EXPECT_FALSE(drag->CanHandleTap(touch));
    EXPECT_TRUE(drag->CanHandleDrag(touch));
    EXPECT_TRUE(drag->Enabled());
    // Locking the mover does turn Enabled() off, unlike disabling the older drivers, which still
    // answer true.
    drag->mover->Lock();
    EXPECT_FALSE(drag->Enabled());
    EXPECT_EQ(drag->config.Get(), s.dragConfig);
    auto& list = s.scene.collector->GetListOfBehavioursForInterface<ITouchDriver>();
    // Counts the entries because a driver registered twice would still be found by a plain search.
    // It has to be in the list exactly once.
    int entries = 0;
    for (const auto& entry : list) entries += entry.Get() == drag ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST(DragTouchDriver, WithoutSettingsUsesTheDefaultTuning) {
    // The scene is built without drag settings, so the driver's config is empty and each getter
    // falls back to its own default. The release cases above rely on the same 1.5 and 3.
    DriverScene s(kFrame, false);
    auto* drag = s.AddHandle<DragTouchDriver>(nullptr);
    EXPECT_FALSE(drag->config);
    EXPECT_FLOAT_EQ(drag->MaxSpeed(), 35.0f);
    EXPECT_TRUE(drag->ReleaseOverDistance());
    EXPECT_FLOAT_EQ(drag->OffAxisReleaseDist(), 1.5f);
    EXPECT_FLOAT_EQ(drag->OnAxisReleaseDist(), 3.0f);
}

// The camera looks along +z; a slide along an axis without a drag plane, or a plane seen edge-on, is
// never met by the finger's ray, and the slide must not move.
TEST(DragTouchDriver, AMissedTouchPlaneLeavesTheTargetWhereItWas) {
    for (const bool edgeOn : {false, true}) {
        SCOPED_TRACE(edgeOn ? "plane seen edge-on" : "axis without a drag plane");
        DriverScene s;
        auto* drag = s.AddHandle<DragTouchDriver>([edgeOn](Mover& mover) {
            if (edgeOn)
                mover.limits.translateAxis = {0.0f, 0.0f, 1.0f};  // drag plane y = const, parallel to the ray
            else
                mover.limits.translateAxis = engine::Vector3(1.0f, 1.0f, 0.0f).normalized();
        });
        s.scene.StartInput();
        // Off the pivot, so that reading a missed ray as the local origin would give a target.
        s.scene.Touch(TouchPhase::Began, Pixel(0.3f, 0.3f));
        // The finger still hits the handle's collider, so the drag does begin; only the ray's
        // meeting with the touch plane fails. Both the target and the mover then have to stay at
        // 0.
        ASSERT_TRUE(drag->touching());
        EXPECT_FLOAT_EQ(drag->desiredDisplacement(), 0.0f);
        s.scene.Touch(TouchPhase::Moved, Pixel(0.4f, 0.1f));
        s.scene.Hold(5);
        EXPECT_FLOAT_EQ(drag->desiredDisplacement(), 0.0f);
        EXPECT_NEAR(drag->mover->motionInfo.CurrentDisplacement, 0.0f, 1e-5f);
    }
}

TEST(DragTouchDriver, HoverLightsTheMoverAtHalfStrengthForTheFrame) {
    DriverScene s;
    auto* drag = s.AddHandle<DragTouchDriver>([](Mover& mover) {
        // Gives the mover's object a renderer whose material has the glow property and keyword
        // switched on, so there is something for the glow to light.
        engine::Material* material =
            engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
        material->SetFloat(InteractiveGlow::kGlowInteractiveProperty, 1.0f);
        material->EnableKeyword(InteractiveGlow::kGlowKeyword);
        auto* renderer = mover.gameObject()->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterials({material});
    });
    drag->OnHover();
    s.scene.Hold();
    EXPECT_FLOAT_EQ(drag->mover->glow.glowAmount(), InteractiveGlow::kHoverAmount);
}
