/*
 * Checks how the gear drivers turn a mover's displacement or angle into an animation time, first
 * on a clip player and then on an animator. AnimationGearScene builds the input and the player,
 * and AddDriver attaches a driver and runs one step. Tests then move the input, step the world and
 * read the last entry of the sample log or the animator's write log. Enabling a driver can already
 * write a time or log an error, so the expected counts include that moment as well as the steps.
 */
#include "game/mechanisms/drivers/animation_gear_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type_registry.h"
#include "game/mechanisms/drivers/mecanim_gear_driver.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/mover_scene.h"

namespace {

using Motion = MoverLimits::MotionType;

constexpr float kClipLength = 2.0f;

/// An input sliding over 0..2 and a clip player with a 2 s default clip; the driver is added by each
/// test (adding it runs its first enabling).
struct AnimationGearScene {
    MoverScene scene;
    testkit::AnimationFixture animation;
    Mover* input = nullptr;
    engine::Animation* player = nullptr;

    explicit AnimationGearScene(const std::function<void(Mover&)>& configureInput = {}) {
        input = scene.AddMover("Input", [&](Mover& m) {
            // A range of 0 to 2 on a 2 s clip makes displacement and plain clip time the same
            // number, which keeps expected values easy to read. The caller's changes come after
            // and can override it.
            m.limits.minDisplacement = 0.0f;
            m.limits.maxDisplacement = 2.0f;
            if (configureInput) configureInput(m);
        });
        player = scene.world.Spawn<engine::Animation>("Scenery");
        // The player must not start by itself, so that the logged samples come from the driver.
        player->playAutomatically = false;
        player->SetClip(testkit::MakeClip("Scenery", kClipLength, false));
        engine::AnimationClip::SetSampleLogEnabled(true);
    }

    /// A started driver on the scenery, configured before its first enabling.
    template <class Driver = AnimationGearDriver>
    Driver* AddDriver(const std::type_identity_t<std::function<void(Driver&)>>& configure = {}) {
        engine::GameObject* object = player->gameObject();
        // The object is inactive while the component is added, so the input and the test's
        // settings are in place before activation runs the first enabling. The step that follows
        // runs the driver's start.
        object->SetActive(false);
        auto* driver = object->AddComponent<Driver>();
        driver->moverInput = input;
        if (configure) configure(*driver);
        object->SetActive(true);
        scene.world.Step();
        return driver;
    }

    /// The time the scenery was last sampled at.
    float SampledTime() const {
        const auto& log = engine::AnimationClip::SampleLog();
        // -1 stands for no sample at all; it cannot be confused with 0, a valid clip time.
        return log.empty() ? -1.0f : log.back().time;
    }
};

}  // namespace

TEST(AnimationGearDriver, TurnsTheInputsPlaceIntoAClipTime) {
    using Configure = std::function<void(AnimationGearDriver&)>;
    // The plain rule is place in the input range times clip length: input 1 of 2 gives 0.5 x 2 s =
    // 1 s. Gearing doubles input 1.5 to 3 s, which is cut to 2 unless cycling. Reversing 0.5 gives
    // 0.75 x 2 = 1.5 s. The offset is added in seconds, and the part 0.5 to 1.5 gives 0.5 + 0.5 x
    // 1 = 1 s.
    const struct {
        const char* name;
        Configure configure;
        float input;
        float time;
    } cases[] = {
        {"half way", {}, 1.0f, 1.0f},
        {"geared past the end is clamped", [](auto& d) { d.gearingFactor = 2.0f; }, 1.5f, 2.0f},
        {"cycling is not clamped",
         [](auto& d) {
             d.gearingFactor = 2.0f;
             d.cycleAnimation = true;
         },
         1.5f, 3.0f},
        {"reversed", [](auto& d) { d.isReverse = true; }, 0.5f, 1.5f},
        {"offset", [](auto& d) { d.offset = 0.25f; }, 0.0f, 0.25f},
        {"part of the clip",
         [](auto& d) {
             d.rangeStart = 0.5f;
             d.rangeEnd = 1.5f;
         },
         1.0f, 1.0f},
        {"a range that ends before it starts is ignored",
         [](auto& d) {
             d.rangeStart = 1.0f;
             d.rangeEnd = 0.5f;
         },
         2.0f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationGearScene s;
        AnimationGearDriver* driver = s.AddDriver(c.configure);
        s.input->translator.SetDisplacement(c.input);
        s.scene.world.Step();
        // The sampled time and the driver's own time are compared separately, so a right value
        // that never reaches the clip still fails.
        EXPECT_NEAR(s.SampledTime(), c.time, 1e-5f);
        EXPECT_NEAR(driver->GetAnimationTime(), c.time, 1e-5f);
    }
}

TEST(AnimationGearDriver, ReadsATurningInputByItsAngleFromTheStartStepOn) {
    // Without limitRotation the angle is taken over 360 degrees, whatever the limits say: 90 / 360
    // x 2 s = 0.5 s. With it, the size of the range counts: 90 / 180 x 2 s = 1 s.
    const struct {
        const char* name;
        bool limitRotation;
        float minAngle, maxAngle;
        float angle;
        float time;
    } cases[] = {
        {"a whole turn", false, 0, 90, 90, 0.5f},
        {"over its angle range", true, 0, 180, 90, 1.0f},
        // The angle over the range's size, not from minAngle.
        {"a range away from 0", true, 90, 270, 90, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationGearScene s([&](Mover& m) {
            m.limits.motionType = Motion::Rotate;
            m.limits.limitRotation = c.limitRotation;
            m.limits.minAngle = c.minAngle;
            m.limits.maxAngle = c.maxAngle;
        });
        s.input->rotator.SetRotationToAngle(c.angle);
        // Angle and displacement are given different places on the clip, so the sampled time shows
        // which of the two was read: 1.5 s can only come from the slide.
        s.input->translator.SetDisplacement(1.5f);
        AnimationGearDriver* driver = s.AddDriver();
        // The first enabling came before the start step: the input was read as a slide.
        EXPECT_NEAR(engine::AnimationClip::SampleLog().front().time, 1.5f, 1e-5f);
        EXPECT_EQ(driver->inputMotionType(), Motion::Rotate);
        EXPECT_NEAR(s.SampledTime(), c.time, 1e-5f);
    }
}

TEST(AnimationGearDriver, SwitchingTheInputKeepsTheCachedMotionType) {
    AnimationGearScene s([](Mover& m) { m.limits.motionType = Motion::Rotate; });
    AnimationGearDriver* driver = s.AddDriver();
    Mover* slider = s.scene.AddMover("Slider", [](Mover& m) {
        m.limits.minDisplacement = 0.0f;
        m.limits.maxDisplacement = 2.0f;
    });
    // The slider is set to tell the two readings apart: its full displacement would give 2 s, its
    // angle gives 90 / 360 x 2 = 0.5 s.
    slider->translator.SetDisplacement(2.0f);
    slider->rotator.SetRotationToAngle(90.0f);
    const engine::TypeInfo* type = engine::TypeRegistry::Find("AnimationGearDriver");
    ASSERT_NE(type, nullptr);
    const std::vector<engine::Value> newMover{slider};
    // The switch goes through the registry by name, so the test also covers the registered method
    // and its argument.
    ASSERT_TRUE(type->Invoke("SwitchMover", driver, newMover));
    s.scene.world.Step();
    EXPECT_NEAR(s.SampledTime(), 0.5f, 1e-5f);  // 90 of 360 degrees, not the slider's full displacement
}

TEST(AnimationGearDriver, AnEmptyInputRangeStandsAtTheClipStart) {
    AnimationGearScene s([](Mover& m) {
        // Equal limits make the range's size 0, so a plain division would be 0 / 0.
        m.limits.minDisplacement = 1.0f;
        m.limits.maxDisplacement = 1.0f;
    });
    s.input->translator.SetDisplacement(1.0f);
    s.AddDriver();
    EXPECT_EQ(s.SampledTime(), 0.0f);  // not NaN
}

TEST(AnimationGearDriver, LazyFollowCoversItsShareOfTheRemainingDistanceEachFrame) {
    AnimationGearScene s;
    AnimationGearDriver* driver = s.AddDriver([](AnimationGearDriver& d) { d.lazyFollowFactor = 0.5f; });
    s.input->translator.SetDisplacement(2.0f);
    // The time starts at 0 with the input at 2 s, and factor 0.5 covers half of what is left: 0 to
    // 1, then 1.5, then 1.75.
    for (const float expected : {1.0f, 1.5f, 1.75f}) {
        s.scene.world.Step();
        EXPECT_NEAR(s.SampledTime(), expected, 1e-5f);
    }

    // Factor 0: enabling jumps to the input with no lag, then the time never moves.
    const std::vector<engine::Value> zero{0.0f};
    ASSERT_TRUE(
        engine::TypeRegistry::Find("AnimationGearDriver")->Invoke("SetLazyFollowFactor", driver, zero));
    // Disabling and enabling again is what makes the jump: input 1 gives 1 s although the factor
    // is 0. The later move to 0 is then ignored for three steps.
    driver->SetEnabled(false);
    s.input->translator.SetDisplacement(1.0f);
    driver->SetEnabled(true);
    EXPECT_NEAR(s.SampledTime(), 1.0f, 1e-5f);
    s.input->translator.SetDisplacement(0.0f);
    s.scene.world.Step(3);
    EXPECT_NEAR(s.SampledTime(), 1.0f, 1e-5f);
}

TEST(AnimationGearDriver, WithoutAPlayerOrADefaultClipItSaysSoEveryFrame) {
    {
        AnimationGearScene s;
        // Announced before the spawn, because enabling the driver already logs the error.
        s.scene.world.log().ExpectError(
            "DraggersRotators AnimationGearDriver (Gear) doesn't have an animationOutput animation: ");
        auto* driver = s.scene.world.Spawn<AnimationGearDriver>("Gear");  // enabling logs once
        driver->moverInput = s.input;
        s.scene.world.Step(3);
        // One error from enabling and one from each of the three steps.
        EXPECT_EQ(s.scene.world.log().Count(engine::LogLevel::Error, "animationOutput animation"), 4);
    }
    {
        AnimationGearScene s;
        s.player->SetClip(nullptr);
        s.scene.world.log().ExpectError(
            "AnimationGearDriver (Scenery) has been setup with an animationOutput (Scenery) that doesn't "
            "have "
            "a default animation. Please set the default animation in Animation: ");
        s.AddDriver();
        s.scene.world.Step(2);
        // One error from enabling, one from the step inside AddDriver and two from the steps here
        // make 4.
        EXPECT_EQ(s.scene.world.log().Count(engine::LogLevel::Error, "default animation"), 4);
        EXPECT_TRUE(engine::AnimationClip::SampleLog().empty());
    }
}

TEST(MecanimGearDriver, ForcesTheAnimatorsCurrentStateToTheInputsNormalisedTime) {
    AnimationGearScene s;
    engine::Animator* animator = s.animation.SpawnAnimator(s.scene.world, "Character");
    // The animator gets a step of its own before the write log is switched on, so the log starts
    // with the driver's work.
    s.scene.world.Step();
    engine::Animator::SetWriteLogEnabled(true);
    auto* driver = animator->gameObject()->AddComponent<MecanimGearDriver>();
    driver->moverInput = s.input;
    s.input->translator.SetDisplacement(1.0f);
    s.scene.world.Step();
    EXPECT_EQ(driver->animator.Get(), animator);  // found on its own object at the start step
    ASSERT_FALSE(engine::Animator::WriteLog().empty());
    const engine::AnimatorWrite& play = engine::Animator::WriteLog().back();
    EXPECT_EQ(play.kind, engine::AnimatorWriteKind::Play);
    EXPECT_EQ(play.name, "Idle");
    EXPECT_EQ(play.layer, 0);
    // Displacement 1 of 2 gives 0.5 directly, with no clip length to multiply by.
    EXPECT_NEAR(play.value, 0.5f, 1e-5f);  // no clip player: the time runs over 0..1

    // Without an animator it does nothing, and says nothing.
    auto* idle = s.scene.world.Spawn<MecanimGearDriver>("NoAnimator");
    idle->moverInput = s.input;
    engine::Animator::ClearWriteLog();
    // Calls the setter directly as well as through a step, so both ways are tried with no animator
    // present.
    idle->SetAnimationTime(0.25f);
    s.scene.world.Step();
    EXPECT_EQ(idle->animator.Get(), nullptr);
    // The first driver is still running and may write during the step, so the test looks at who
    // was written to instead of expecting an empty log.
    for (const engine::AnimatorWrite& write : engine::Animator::WriteLog())
        EXPECT_EQ(write.animator.Get(), animator);
}

TEST(MecanimGearDriver, AttachedAtRunTimeItFollowsTheInputItIsGivenLater) {
    // As a level script does it: attach (the set-up runs inside), give the animator, disable; later
    // give the input and enable.
    AnimationGearScene s;
    engine::Animator* animator = s.animation.SpawnAnimator(s.scene.world, "Character");
    engine::GameObject* plinth = s.scene.world.Create("Plinth");
    s.scene.world.Step();
    engine::Animator::SetWriteLogEnabled(true);
    auto* driver = plinth->AddComponent<MecanimGearDriver>();
    // The object is active, so the set-up has run before AddComponent returns, and the animator
    // assigned below comes after it.
    EXPECT_TRUE(driver->hasAwoken());
    driver->animator = animator;
    driver->SetEnabled(false);
    s.scene.world.Step(3);
    // Three steps with an animator but a disabled driver leave no write.
    EXPECT_TRUE(engine::Animator::WriteLog().empty());

    s.input->translator.SetDisplacement(0.5f);
    driver->moverInput = s.input;
    driver->SetEnabled(true);
    // No step has run since enabling, so this one write comes from the enabling itself. Its value
    // is 0.5 / 2 = 0.25.
    ASSERT_EQ(engine::Animator::WriteLog().size(), 1u);  // enabling jumps there at once
    EXPECT_NEAR(engine::Animator::WriteLog().back().value, 0.25f, 1e-5f);
    for (const float displacement : {1.0f, 1.5f, 2.0f}) {
        s.input->translator.SetDisplacement(displacement);
        s.scene.world.Step();
        EXPECT_NEAR(engine::Animator::WriteLog().back().value, displacement / 2.0f, 1e-5f);
        EXPECT_EQ(engine::Animator::WriteLog().back().animator.Get(), animator);
    }
    // The count is taken before disabling, so a write caused by the disabling or by the two steps
    // would show as a difference.
    const std::size_t writes = engine::Animator::WriteLog().size();
    driver->SetEnabled(false);
    s.scene.world.Step(2);
    EXPECT_EQ(engine::Animator::WriteLog().size(), writes);
}

TEST(MecanimGearDriver, StartedBeforeItHasAnInputItWaitsForOne) {
    AnimationGearScene s;
    engine::Animator* animator = s.animation.SpawnAnimator(s.scene.world, "Character");
    s.scene.world.Step();
    engine::Animator::SetWriteLogEnabled(true);
    auto* driver = s.scene.world.Create("Plinth")->AddComponent<MecanimGearDriver>();
    driver->animator = animator;
    // Unlike the driver attached and disabled above, this one stays enabled, so its start step
    // runs with no input to read a motion type from.
    s.scene.world.log().ExpectError(
        "AnimationGearDriver (Plinth) has no moverInput; the animation time holds");
    s.scene.world.Step(3);  // its start step runs with no input
    EXPECT_TRUE(driver->hasStarted());
    // Three steps but a single message: a driver waiting for its input does not repeat the error,
    // while one without a player does.
    EXPECT_EQ(s.scene.world.log().Count(engine::LogLevel::Error, "has no moverInput"), 1);
    EXPECT_TRUE(engine::Animator::WriteLog().empty());

    s.input->translator.SetDisplacement(1.5f);
    driver->moverInput = s.input;
    s.scene.world.Step();
    // The input arrived after the start step, yet its motion type is picked up; 1.5 of 2 then
    // gives 0.75.
    EXPECT_EQ(driver->inputMotionType(), Motion::Translate);
    ASSERT_FALSE(engine::Animator::WriteLog().empty());
    EXPECT_NEAR(engine::Animator::WriteLog().back().value, 0.75f, 1e-5f);
}

TEST(MecanimGearDriver, TheEditorResetFindsThePlayerAndTheAnimatorOnItsObject) {
    AnimationGearScene s;
    engine::Animator* animator = s.animation.SpawnAnimator(s.scene.world, "Character");
    engine::GameObject* object = animator->gameObject();
    auto* player = object->AddComponent<engine::Animation>();
    object->SetActive(false);  // no set-up, no enabling: only the reset runs
    auto* driver = object->AddComponent<MecanimGearDriver>();
    // Reset is called by hand on an inactive object, so both references can only have been found
    // by Reset, and hasAwoken stays false.
    driver->Reset();
    EXPECT_EQ(driver->animator.Get(), animator);
    EXPECT_EQ(driver->animationOutput.Get(), player);
    EXPECT_FALSE(driver->hasAwoken());
}
