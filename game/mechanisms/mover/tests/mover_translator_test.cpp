/*
 * Steps a mover through a test scene and checks how its sliding part behaves once it is let go. A
 * typical case places the slider with SetDisplacement, starts a snap through Release or a wobble
 * through Wobble, then steps the world and reads back the state and the displacement. The frame
 * time given to the scene matters, because a snap advances in fixed sub-steps and carries the
 * unused time over, while a wobble takes one fixed step per frame.
 */
#include "game/mechanisms/mover/mover_translator.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/mechanisms/mover/mechanisms_constants.h"
#include "testkit/game/mover_scene.h"

namespace {

using TranslatorState = MoverTranslator::State;
using RotatorState = MoverRotator::State;

/// Sub-steps each of the next frames runs, read from the carried remainder.
std::vector<int> SubStepsPerFrame(MoverScene& scene, const SnapMotion& snap, float frameTime, int frames) {
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
        // The remainder before the step plus the frame time equals the sub-steps run plus the
        // remainder after it, so the count follows without a counter in the snap. At 1/240 s the
        // first frame goes from 0 to 1/240 and gives 0; the second goes from 1/240 to 0 and gives
        // 1. Rounding absorbs the float error of the division.
        const float before = snap.timeRemainder;
        scene.world.Step();
        steps.push_back(engine::Mathf::RoundToInt((before + frameTime - snap.timeRemainder) / kSnapSubStep));
    }
    return steps;
}

}  // namespace

// The sub-step loop also pays out a remainder of exactly one sub-step (two 1/240 s frames sum to
// exactly 1/120 s in 32-bit floats), so the snap keeps 120 sub-steps a second from the first frame.
TEST(MoverTranslator, SubStepsPerFrameCarryTheRemainder) {
    const struct {
        float frameTime;
        std::vector<int> expected;
    } cases[] = {
        {1.0f / 240.0f, {0, 1, 0, 1, 0, 1}},
        {1.0f / 60.0f, {2, 2, 2, 2}},
        {1.0f / 30.0f, {4, 4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameTime);
        MoverScene scene(c.frameTime);
        Mover* mover = scene.AddMover("Slider");
        mover->translator.SetDisplacement(2.5f);  // half-way: the snap takes many frames
        MoverScene::Release(*mover);
        // The length of the expected list sets how many frames are run. The snap has to be still
        // under way in the last of them, or the remainder would stop telling the sub-steps.
        EXPECT_EQ(SubStepsPerFrame(scene, mover->translator.snapMotion, c.frameTime,
                                   static_cast<int>(c.expected.size())),
                  c.expected);
    }
}

// Being on the notch with no rate is not enough to rest: the state changes only when a sub-step
// runs, and at 1/240 s that is the second frame.
TEST(MoverTranslator, ReleaseOnANotchRestsInTheTickOfItsFirstSubStep) {
    MoverScene scene(1.0f / 240.0f);
    Mover* mover = scene.AddMover("Slider");
    mover->translator.SetDisplacement(2.0f);
    MoverScene::Release(*mover);
    scene.world.Step();  // 1/240 s: no sub-step yet
    EXPECT_EQ(mover->translator.CurrentState(), TranslatorState::Snapping);
    scene.world.Step();
    EXPECT_EQ(mover->translator.CurrentState(), TranslatorState::Rest);
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 2.0f);
}

TEST(MoverTranslator, TheRemainderCarriesIntoTheNextSnap) {
    MoverScene scene(1.0f / 240.0f);
    Mover* mover = scene.AddMover("Slider");
    mover->translator.SetDisplacement(2.0f);
    MoverScene::Release(*mover);
    scene.world.Step();  // half a sub-step is left over
    // Forcing the rest ends the snap but must leave its remainder alone, which the next check
    // compares exactly.
    mover->ForceRestAndLock();
    const float carried = mover->translator.snapMotion.timeRemainder;
    EXPECT_EQ(carried, 1.0f / 240.0f);

    mover->Unlock();
    MoverScene::Release(*mover);
    EXPECT_EQ(mover->translator.snapMotion.timeRemainder, carried);
    // 1/240 s carried plus 1/240 s of this frame makes one full sub-step. Had the release cleared
    // the remainder, the slider would still be snapping after this step.
    scene.world.Step();  // the carried half makes this frame's sub-step
    EXPECT_EQ(mover->translator.CurrentState(), TranslatorState::Rest);
}

// The mover only turns, yet its translator has to follow the rotator into Controlled and then go
// through Snapping to Rest, so code that reads either state sees the same sequence.
TEST(MoverTranslator, BothSubMoversPassThroughControlAndSnapWhateverTheMotionType) {
    MoverScene scene;
    Mover* mover =
        scene.AddMover("Wheel", [](Mover& m) { m.limits.motionType = MoverLimits::MotionType::Rotate; });
    mover->StartInteraction();
    EXPECT_EQ(mover->translator.CurrentState(), TranslatorState::Controlled);
    EXPECT_EQ(mover->rotator.CurrentState(), RotatorState::Controlled);
    mover->EndInteraction();
    EXPECT_EQ(mover->translator.CurrentState(), TranslatorState::Snapping);
    EXPECT_EQ(mover->translator.snapMotion.vel, 0.0f);
    scene.world.Step();
    EXPECT_EQ(mover->translator.CurrentState(), TranslatorState::Rest);
    EXPECT_FALSE(mover->IsMoving());
}

// Kept as the rules give it: the idle axis snaps too, so a turning mover whose (unused) slide range
// leaves out 0 is pulled to the nearest end of that range on release.
TEST(MoverTranslator, TheIdleAxisSnapsIntoItsOwnRange) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Wheel", [](Mover& m) {
        m.limits.motionType = MoverLimits::MotionType::Rotate;
        m.limits.minDisplacement = 1.0f;
        m.limits.maxDisplacement = 3.0f;
    });
    MoverScene::Release(*mover);
    // Requires that the mover did come to rest, so the exact comparison below reads a final
    // displacement and not one still on its way to 1.
    ASSERT_GT(scene.StepUntilRest(*mover), 0);
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 1.0f);
    ExpectVectorNear(mover->transform()->localPosition(), {1.0f, 0.0f, 0.0f});
}

TEST(MoverTranslator, ASnapWithoutUsableNotchesRestsWhereItWasReleased) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Slider", [](Mover& m) { m.limits.notchSeparation = 0.0f; });
    mover->translator.SetDisplacement(2.4f);
    // The expected error is announced before the release that triggers it. With a separation of 0
    // there is no notch to pick, so 2.4 must stay 2.4 and not become 2.
    scene.world.log().ExpectError("Slider cannot snap: its notchSeparation");
    MoverScene::Release(*mover);
    EXPECT_EQ(scene.StepUntilRest(*mover), 1);
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 2.4f);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "cannot snap"), 1);
}

TEST(MoverTranslator, PlacementRefusesValuesThatAreNotFinite) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Slider");
    mover->translator.SetDisplacement(1.5f);
    mover->rotator.SetRotationToAngle(30.0f);
    // Both poses are taken after the valid placements, so the checks below show that a refused
    // value leaves the transform untouched as well as the stored displacement and angle.
    const engine::Vector3 position = mover->transform()->localPosition();
    const engine::Quaternion rotation = mover->transform()->localRotation();
    scene.world.log().ExpectError("was given");
    mover->translator.SetDisplacement(engine::Mathf::Infinity);
    mover->rotator.SetRotationToAngle(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(mover->motionInfo.CurrentDisplacement, 1.5f);
    EXPECT_EQ(mover->motionInfo.CurrentAngle, 30.0f);
    EXPECT_EQ(mover->transform()->localPosition(), position);
    EXPECT_EQ(mover->transform()->localRotation(), rotation);
}

TEST(MoverTranslator, WobbleTargetsTheNearestWholeUnitInsideTheLimits) {
    const struct {
        float from, maxDisplacement, target;
    } cases[] = {{2.4f, 5.0f, 2.0f}, {4.7f, 4.5f, 4.5f}, {-2.5f, 5.0f, -2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        MoverScene scene;
        Mover* mover =
            scene.AddMover("Slider", [&](Mover& m) { m.limits.maxDisplacement = c.maxDisplacement; });
        mover->translator.SetDisplacement(c.from);
        mover->translator.Wobble();
        EXPECT_EQ(mover->translator.CurrentState(), TranslatorState::Wobbling);
        EXPECT_EQ(mover->translator.wobbleMotion.targetDisplacement, c.target);
        // Read before any step, since the first advance overwrites the rate. It is +3 in every
        // case, even from 2.4, where the target 2 lies the other way.
        EXPECT_EQ(mover->translator.wobbleMotion.previousVelocity(), 3.0f);
        ASSERT_GT(scene.StepUntilRest(*mover), 0);
        // The wobble counts as over within 0.05 of its target, so exact equality holds only if the
        // translator puts the slider on the target when it ends.
        EXPECT_EQ(mover->motionInfo.CurrentDisplacement, c.target);
    }
}

TEST(MoverTranslator, WobbleAdvancesByTheFixedStepNotTheFrameTime) {
    int frames[2] = {0, 0};
    const float frameTimes[2] = {1.0f / 30.0f, 1.0f / 60.0f};
    for (int i = 0; i < 2; ++i) {
        MoverScene scene(frameTimes[i]);
        // Both runs share this step, so they pass through the same displacements frame by frame
        // and differ only in how long a frame lasts.
        engine::Time::SetFixedDeltaTime(1.0f / 50.0f);
        Mover* mover = scene.AddMover("Slider");
        mover->translator.SetDisplacement(2.4f);
        mover->translator.Wobble();
        frames[i] = scene.StepUntilRest(*mover);
        ASSERT_GT(frames[i], 0);
    }
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_GT(frames[0] * frameTimes[0], frames[1] * frameTimes[1]);  // twice as long in real time at 30
}
