/*
 * Runs the eased moves and turns of a mover and checks where they are, frame by frame. A request
 * returns a routine that does nothing until its first MoveNext; after that the world's step moves
 * the mover along the curve and the routine reports when the motion is over. A newer request takes
 * the motion over: in the same direction it keeps the running clock, against it the mover first
 * coasts back. Timings are counted in frames of 1/60 second, with a few to spare for rounding.
 */
#include "game/mechanisms/drivers/ease_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/animation/register_animation_types.h"
#include "engine/core/routine.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "testkit/game/mover_scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct EaseScene {
    MoverScene scene{kFrame};
    Mover* mover = nullptr;
    EaseDriver* ease = nullptr;

    explicit EaseScene(bool rotate = false, bool glowing = false) {
        // The types are registered before any object is made. The test that looks routines up by
        // name relies on this as well.
        engine::RegisterAnimationTypes();
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterMaterialsTypes();
        mover = scene.AddMover("Mover", [&](Mover& m) {
            if (glowing) AddGlowingHandle(m);
            if (rotate) m.limits.motionType = MoverLimits::MotionType::Rotate;
            // Two full turns each way leave room for start angles such as 400, which narrower
            // limits would clamp.
            m.limits.maxAngle = 720.0f;
            m.limits.minAngle = -720.0f;
        });
        ease = mover->gameObject()->AddComponent<EaseDriver>();
        scene.world.Step();
    }
    void AddGlowingHandle(Mover& m) {
        engine::Material* material =
            engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
        material->SetFloat(InteractiveGlow::kGlowInteractiveProperty, 1.0f);
        material->EnableKeyword(InteractiveGlow::kGlowKeyword);
        scene.world.Spawn<engine::MeshRenderer>("Handle", m.gameObject())->SetSharedMaterials({material});
    }
    float Displacement() const { return mover->motionInfo.CurrentDisplacement; }
    float Angle() const { return mover->motionInfo.CurrentAngle; }
    /// Steps the world and the routine together, the routine after the frame's per-frame work.
    void Run(engine::Routine& routine, int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.world.Step();
            routine.MoveNext();
        }
    }
};

// Switches the replay flag on for one scope. The destructor clears it even when a failed ASSERT
// leaves the test early, so the global flag does not leak into later tests.
struct FastForward {
    FastForward() { GameStart::FASTFORWARD = true; }
    ~FastForward() { GameStart::FASTFORWARD = false; }
};

}  // namespace

TEST(EaseDriver, MoveToValueFollowsTheCurveAndStopsAtTheLimit) {
    // The second case asks for 9 on a slide that ends at 5. The value is clamped before the curve
    // is applied, so halfway through the mover stands at the curve's share of 5, not of 9.
    for (const auto& [value, end] : {std::pair{3.0f, 3.0f}, std::pair{9.0f, 5.0f}}) {
        SCOPED_TRACE(value);
        EaseScene s;
        engine::Routine routine = s.ease->MoveToValue(value, 1.0f);
        EXPECT_FLOAT_EQ(s.Displacement(), 0.0f);  // nothing moves before the first step
        s.scene.world.Step(3);
        EXPECT_FLOAT_EQ(s.Displacement(), 0.0f);
        // The three steps before this call moved nothing, so the clock starts here. 30 frames
        // later half of the one-second move is over.
        ASSERT_TRUE(routine.MoveNext());
        s.Run(routine, 30);
        EXPECT_NEAR(s.Displacement(), end * s.ease->animCurve.Evaluate(0.5f), 1e-3f);
        // One frame more: summed frame times may fall a hair short of the duration.
        s.Run(routine, 32);
        EXPECT_NEAR(s.Displacement(), end, 1e-4f);
        EXPECT_TRUE(routine.Done());
        EXPECT_EQ(s.ease->state(), EaseDriver::State::Rest);
        EXPECT_EQ(s.mover->translator.CurrentState(), MoverTranslator::State::Rest);
    }
}

TEST(EaseDriver, ZeroDurationOrReplayLandsWithinTheFirstStep) {
    {
        EaseScene s;
        engine::Routine routine = s.ease->MoveToMax(0.0f);
        // The very first MoveNext does the whole move and reports the end, with no world step
        // needed. A caller that waits on the routine loses no frame.
        EXPECT_FALSE(routine.MoveNext());
        EXPECT_FLOAT_EQ(s.Displacement(), 5.0f);
        EXPECT_EQ(s.ease->state(), EaseDriver::State::Rest);
    }
    // The flag stays on until the end of the test, so the three-second turn lands in its first
    // step too.
    FastForward replay;
    EaseScene s(true);
    engine::Routine turn = s.ease->TurnToValue(45.0f, 3.0f);
    EXPECT_FALSE(turn.MoveNext());
    EXPECT_FLOAT_EQ(s.Angle(), 45.0f);
    EXPECT_EQ(s.mover->rotator.CurrentState(), MoverRotator::State::Rest);
}

TEST(EaseDriver, ZeroDurationLandsAlsoWithoutFrameTime) {
    EaseScene s;
    s.scene.world.Step();
    engine::Routine routine = s.ease->MoveToMin(0.0f);
    // Called between frames, the frame time may read 0: the move still lands and ends.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_FLOAT_EQ(s.Displacement(), -5.0f);
    EXPECT_EQ(s.ease->state(), EaseDriver::State::Rest);
}

TEST(EaseDriver, AReversedRequestCoastsBackToTheRequestPointThenEasesToTheNewEnd) {
    EaseScene s;
    engine::Routine up = s.ease->MoveToMax(2.0f);
    up.MoveNext();
    // 60 frames are one second, half of the two-second move, so the mover is travelling upward
    // when the opposite request arrives.
    s.Run(up, 60);
    const float requestPoint = s.Displacement();
    engine::Routine down = s.ease->MoveToMin(1.0f);
    down.MoveNext();
    EXPECT_EQ(s.ease->state(), EaseDriver::State::Reversing);
    up.MoveNext();
    EXPECT_TRUE(up.Done());  // the earlier routine ends at the request

    float highest = requestPoint;
    // The reversal takes these 30 frames: the mover slows down above the request point and comes
    // back to it, and only then does the ease towards -5 begin. The 62 frames after the loop cover
    // that one-second move.
    for (int i = 0; i < 30; ++i) {
        s.scene.world.Step();
        down.MoveNext();
        highest = std::max(highest, s.Displacement());
    }
    EXPECT_GT(highest, requestPoint + 0.1f);  // went on upward first
    EXPECT_NEAR(s.Displacement(), requestPoint, 1e-3f);
    EXPECT_EQ(s.ease->state(), EaseDriver::State::Lerping);
    s.Run(down, 62);
    EXPECT_NEAR(s.Displacement(), -5.0f, 1e-4f);
    EXPECT_TRUE(down.Done());
}

TEST(EaseDriver, ASameDirectionRequestGoesOnWithTheRunningClock) {
    EaseScene s;
    engine::Routine first = s.ease->MoveToMax(2.0f);
    first.MoveNext();
    s.Run(first, 60);
    const float from = s.Displacement();
    // Only the start point and the duration change; the elapsed time is kept. After the next step
    // 61 / 60 = 1.017 of 1.5 seconds have passed, about 68 percent of the way along the curve.
    engine::Routine second = s.ease->MoveToMax(1.5f);
    second.MoveNext();
    EXPECT_EQ(s.ease->state(), EaseDriver::State::Lerping);
    s.scene.world.Step();
    // 61 frames into a 1.5 s move, from the new start.
    EXPECT_NEAR(s.Displacement(), from + s.ease->animCurve.Evaluate(61.0f * kFrame / 1.5f) * (5.0f - from),
                1e-3f);
    // The move needs 90 frames in all and 61 have gone, so 40 more are enough to finish it.
    s.Run(second, 40);
    EXPECT_TRUE(second.Done());
    EXPECT_NEAR(s.Displacement(), 5.0f, 1e-4f);
}

TEST(EaseDriver, AngleRoutinesPickTheirStartAndEnd) {
    struct Case {
        const char* name;
        float from;
        float first;  ///< value right after the first frame, near the start
        float end;
        std::function<engine::Routine(EaseDriver&)> request;
    };
    // The first three cases end at 10 plus a multiple of 180, choosing the nearest such angle
    // below the start. From 5 that is -170, although 10 is closer. Wrapping turns the start of 400
    // into 40, so the mover turns back 10 degrees; without it, it unwinds the full 370.
    const Case cases[] = {
        {"Hacked100", 100.0f, 100.0f, 10.0f, [](EaseDriver& e) { return e.ZAVHackedRotation(10.0f, 1.0f); }},
        {"Hacked200", 200.0f, 200.0f, 190.0f, [](EaseDriver& e) { return e.ZAVHackedRotation(10.0f, 1.0f); }},
        {"Hacked5", 5.0f, 5.0f, -170.0f, [](EaseDriver& e) { return e.ZAVHackedRotation(10.0f, 1.0f); }},
        {"Wrapped", 400.0f, 40.0f, 30.0f,
         [](EaseDriver& e) { return e.TurnToValueWrapped(30.0f, 1.0f, true); }},
        {"Unwrapped", 400.0f, 400.0f, 30.0f,
         [](EaseDriver& e) { return e.TurnToValueWrapped(30.0f, 1.0f, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EaseScene s(true);
        s.mover->rotator.SetRotationToAngle(c.from);
        engine::Routine routine = c.request(*s.ease);
        routine.MoveNext();
        s.Run(routine, 1);
        // One frame has already moved the mover a little, so a whole degree of tolerance is
        // allowed. That is still enough to tell a start at 40 from one at 400.
        EXPECT_NEAR(s.Angle(), c.first, 1.0f);
        s.Run(routine, 60);
        EXPECT_NEAR(s.Angle(), c.end, 1e-3f);
        EXPECT_TRUE(routine.Done());
    }
}

TEST(EaseDriver, AReplayRequestDuringAReversalStepsOnceAndGoesOn) {
    EaseScene s;
    engine::Routine up = s.ease->MoveToMax(2.0f);
    up.MoveNext();
    s.Run(up, 60);
    engine::Routine down = s.ease->MoveToMin(1.0f);
    down.MoveNext();
    ASSERT_EQ(s.ease->state(), EaseDriver::State::Reversing);
    const float before = s.Displacement();
    {
        FastForward replay;
        // During a reversal the replay flag does not make the move land at once. The first
        // MoveNext moves the mover a little, without a world step, and returns true because the
        // reversal is still running.
        engine::Routine again = s.ease->MoveToMin(1.0f);
        EXPECT_TRUE(again.MoveNext());
    }
    EXPECT_EQ(s.ease->state(), EaseDriver::State::Reversing);
    EXPECT_NE(s.Displacement(), before);
}

TEST(EaseDriver, FakeInteractionForcesTheGlowForTheMove) {
    EaseScene s(false, true);
    s.ease->fakeInteraction(true);
    EXPECT_TRUE(s.ease->fakeInteraction());
    // The move lasts 30 frames. After 20 the forced glow is still full; after 35 the move is over
    // and the glow has begun to fade.
    engine::Routine routine = s.ease->MoveToMax(0.5f);
    routine.MoveNext();
    s.Run(routine, 20);
    EXPECT_FLOAT_EQ(s.mover->glow.glowAmount(), InteractiveGlow::kFullAmount);
    s.Run(routine, 15);
    EXPECT_TRUE(routine.Done());
    EXPECT_LT(s.mover->glow.glowAmount(), InteractiveGlow::kFullAmount);
    // The translator was never held: the move ends without a snap.
    EXPECT_EQ(s.mover->translator.CurrentState(), MoverTranslator::State::Rest);
}

TEST(EaseDriver, RoutinesAreRegisteredByName) {
    EaseScene s;
    // Looks each routine up by its text name, so renaming a method without keeping its registered
    // name fails here. The scene is built for the registrations its constructor runs.
    const engine::TypeInfo* type = engine::TypeRegistry::FindFor<EaseDriver>();
    ASSERT_NE(type, nullptr);
    for (const char* name : {"MoveToMax", "MoveToMin", "MoveToValue", "TurnToMax", "TurnToMin", "TurnToValue",
                             "TurnToValueWrapped", "ZAVHackedRotation"})
        EXPECT_NE(type->FindMethod(name), nullptr) << name;
}

TEST(EaseDriver, ARepeatedRequestDuringAReversalKeepsTheDirectionOfTheMotion) {
    EaseScene s;
    engine::Routine up = s.ease->MoveToMax(2.0f);
    up.MoveNext();
    s.Run(up, 60);
    engine::Routine down = s.ease->MoveToMin(1.0f);
    down.MoveNext();
    s.Run(down, 10);
    // The same request comes again 10 frames into the reversal. It must not be read as a new
    // change of direction, or the stored direction would flip away from the way the mover is
    // heading.
    engine::Routine downAgain = s.ease->MoveToMin(1.0f);
    downAgain.MoveNext();
    // 40 frames outlast the reversal, so the mover is easing towards the minimum when its
    // direction is read.
    s.Run(downAgain, 40);
    ASSERT_EQ(s.ease->state(), EaseDriver::State::Lerping);
    EXPECT_EQ(s.ease->direction(), EaseDriver::Direction::ToMin);

    // Turning back up now needs a reversal; taken as a same-direction request it would jump.
    const float before = s.Displacement();
    engine::Routine upAgain = s.ease->MoveToMax(1.0f);
    upAgain.MoveNext();
    EXPECT_EQ(s.ease->state(), EaseDriver::State::Reversing);
    s.scene.world.Step();
    // A mover that turns round smoothly covers little ground in one frame. A jump along the curve
    // of the new move would exceed 0.2 units.
    EXPECT_LT(std::fabs(s.Displacement() - before), 0.2f);
}
