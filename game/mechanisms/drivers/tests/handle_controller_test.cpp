// The older handles: one clip played forwards to retract and backwards from its end to expand, a
// sound for each change but none in the first two frames, nothing for a repeated request, and which
// handles a touch driver takes as its own.

#include "game/mechanisms/drivers/handle_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "game/mechanisms/drivers/deprecated_dragger_linear_actuator.h"
#include "testkit/game/older_driver_scene.h"

namespace {

using olddrivers::kHandleClipLength;
using olddrivers::OlderDriverScene;
using Posts = std::vector<std::string>;

// The state is dereferenced unchecked, so call this only on a handle whose clip exists; the test
// without a clip stays away from it.
engine::AnimationState& Clip(const HandleController& handle) {
    return *handle.handleAnimation->GetState(HandleController::_animationName);
}

float Height(const HandleController& handle) {
    return handle.transform()->localPosition().y;
}

TEST(HandleController, RetractsForwardsFromWhereItIsAndExpandsBackwardsFromTheEnd) {
    OlderDriverScene s;
    HandleController* handle = s.AddHandle(nullptr);
    s.scene.world.Step(3);
    ASSERT_TRUE(handle->handlesOpen());

    // True asks for a retraction. The clip starts at time 0 because the handle is fully open, and
    // 30 frames are enough to bring its height to -1.
    handle->UpdateVisuals(true);
    EXPECT_FALSE(handle->handlesOpen());
    EXPECT_TRUE(Clip(*handle).playing);
    EXPECT_EQ(Clip(*handle).speed, 1.0f);
    EXPECT_EQ(Clip(*handle).time, 0.0f);
    s.scene.world.Step(30);
    EXPECT_NEAR(Height(*handle), -1.0f, 1e-5f);

    // The clip has run out by now, so playing it backwards has to begin at its full length;
    // starting at 0 would leave nothing to play.
    handle->UpdateVisuals(false);
    EXPECT_TRUE(handle->handlesOpen());
    EXPECT_EQ(Clip(*handle).speed, -1.0f);
    EXPECT_EQ(Clip(*handle).time, kHandleClipLength);
    EXPECT_TRUE(Clip(*handle).playing);
    // Half way out, retracting again carries on from there rather than jumping.
    s.scene.world.Step(8);
    // The asserts make sure the clip is really part way: at time 0, carrying on and starting over
    // would look the same.
    const float halfway = Clip(*handle).time;
    ASSERT_GT(halfway, 0.0f);
    ASSERT_LT(halfway, kHandleClipLength);
    handle->UpdateVisuals(true);
    EXPECT_EQ(Clip(*handle).time, halfway);
    EXPECT_EQ(Clip(*handle).speed, 1.0f);
    EXPECT_EQ(OlderDriverScene::PostsOn("Handle"),
              (Posts{"handle_default_retract", "handle_default_expand", "handle_default_retract"}));
}

// Both directions are tried, an expand while open and a retract while closed. Only the real change
// in between posts a sound, so the list holds a single lever_in and no lever_out.
TEST(HandleController, ARepeatedRequestDoesNothingAndPostsNothing) {
    OlderDriverScene s;
    HandleController* handle = s.AddHandle(nullptr);
    handle->expandAudioEvent = "lever_out";
    handle->retractAudioEvent = "lever_in";
    s.scene.world.Step(3);
    handle->UpdateVisuals(false);  // open already
    EXPECT_FALSE(Clip(*handle).playing);
    handle->UpdateVisuals(true);
    s.scene.world.Step(30);
    handle->UpdateVisuals(true);  // closed already
    EXPECT_FALSE(Clip(*handle).playing);
    EXPECT_EQ(OlderDriverScene::PostsOn("Handle"), Posts{"lever_in"});
}

TEST(HandleController, StaysSilentWhileItsLateStepCountIsOneOrLess) {
    OlderDriverScene s;
    HandleController* handle = s.AddHandle(nullptr);
    s.scene.world.Step();  // start and the first late step
    EXPECT_EQ(handle->frameCount(), 1);
    handle->UpdateVisuals(true);
    EXPECT_FALSE(handle->handlesOpen());
    EXPECT_TRUE(Clip(*handle).playing) << "the clip still plays";
    // Puts the handle back to open, so the retraction after the second step is a real change and
    // is not dropped as a repeat.
    handle->UpdateVisuals(false);
    EXPECT_TRUE(OlderDriverScene::PostsOn("Handle").empty());
    s.scene.world.Step();
    EXPECT_EQ(handle->frameCount(), 2);
    handle->UpdateVisuals(true);
    EXPECT_EQ(OlderDriverScene::PostsOn("Handle"), Posts{"handle_default_retract"});
    // Ten more steps would take a count of 2 to 12; it stays at 5.
    s.scene.world.Step(10);
    EXPECT_EQ(handle->frameCount(), 5) << "the count stops once past four";
}

// Two handles fail in different ways: the first has a player without the clip, the second has no
// player at all. Each gives one error over the three steps and the later request, which makes two
// in total.
TEST(HandleController, WithoutItsClipItNamesItOnceAndStillChangesStateAndSounds) {
    OlderDriverScene s;
    s.scene.world.log().ExpectError("has no clip state HandleAnimation");
    s.scene.world.log().ExpectError("has no handleAnimation");
    engine::GameObject* object = s.scene.world.Create("Handle");
    auto* player = object->AddComponent<engine::Animation>();
    auto* handle = object->AddComponent<HandleController>();
    handle->handleAnimation = player;
    s.scene.world.Spawn<HandleController>("Bare Handle");
    s.scene.world.Step(3);
    handle->UpdateVisuals(true);
    EXPECT_FALSE(handle->handlesOpen());
    EXPECT_EQ(OlderDriverScene::PostsOn("Handle"), Posts{"handle_default_retract"});
    EXPECT_EQ(s.scene.world.log().Count(engine::LogLevel::Error, "HandleController"), 2);
}

// Four handles are set up and one qualifies: the grandchild is a level too deep, one has its
// object inactive and one has its component disabled. They are added before the touch driver, so
// they are in place when it runs its first step.
TEST(OlderTouchDrivers, TakeOnlyActiveHandlesOnTheirDirectChildren) {
    OlderDriverScene s;
    auto slide = s.AddRig<DEPRECATED_DraggerDriver, DEPRECATED_DraggerLinearActuator>("Slide");
    HandleController* own = s.AddHandle(slide.object);
    s.AddHandle(own->gameObject(), "Grandchild Handle");
    s.AddHandle(slide.object, "Hidden Handle")->gameObject()->SetActive(false);
    s.AddHandle(slide.object, "Switched Off Handle")->SetEnabled(false);
    auto* touch = s.AddTouch<DEPRECATED_DraggerTouchDriver>(slide);
    s.scene.world.Step();
    ASSERT_EQ(touch->handles().size(), 1u);
    EXPECT_EQ(touch->handles()[0].Get(), own);
}

}  // namespace
