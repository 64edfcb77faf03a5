/*
 * Runs pairs of movers joined by a gear in a small test world and checks where the output ends up.
 * MakePair wires input, output and gear, then takes one step so the gear has started; Drive places
 * the input, takes another step and reads the output back in the unit its gear type gives. State
 * carries over between Drive calls on a pair, so for a ratchet the order of the inputs decides the
 * result. Other tests cover the lasting hold on the output, locking, missing movers, calls by name
 * and the editor drawing.
 */
#include "game/mechanisms/drivers/gear_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/gizmo_recorder.h"
#include "game/devtools/editor_style.h"
#include "game/mechanisms/drivers/ratchet_gear_driver.h"
#include "testkit/game/gear_scene.h"
#include "testkit/game/mover_scene.h"

namespace {

using Motion = MoverLimits::MotionType;

// True means the input is placed by displacement, false by angle; a type not listed here, such as
// RotateToRotate, counts as an angle.
bool SlideInput(GearType type) {
    return type == GearType::TranslateToTranslate || type == GearType::TranslateToRotate;
}
bool SlideOutput(GearType type) {
    return type == GearType::TranslateToTranslate || type == GearType::RotateToTranslate;
}

/// The input placed by the value its gear type reads; one frame runs the gear.
template <class Gear>
float Drive(MoverScene& scene, const GearPair<Gear>& pair, float inputValue) {
    if (SlideInput(pair.gear->gearType))
        pair.input->translator.SetDisplacement(inputValue);
    else
        pair.input->rotator.SetRotationToAngle(inputValue);
    // The input has to be placed before the step, since the gear reads it during the frame; the
    // output is read only afterwards.
    scene.world.Step();
    const Mover& output = *pair.output;
    return SlideOutput(pair.gear->gearType) ? output.motionInfo.CurrentDisplacement
                                            : output.motionInfo.CurrentAngle;
}

/// A started pair; the output's limits are `outMin`..`outMax` as a displacement or an angle range.
template <class Gear = GearDriver>
GearPair<Gear> MakePair(MoverScene& scene, GearType type, float multiplier, float outMin, float outMax,
                        bool pellamHack = false) {
    GearPair<Gear> pair = AddGearPair<Gear>(scene.world, "Gear", [&](GearPair<Gear>& p) {
        p.input->limits.motionType = SlideInput(type) ? Motion::Translate : Motion::Rotate;
        MoverLimits& out = p.output->limits;
        out.motionType = SlideOutput(type) ? Motion::Translate : Motion::Rotate;
        // Both ranges get the same numbers, so whichever one the motion type uses holds the
        // caller's limits.
        out.minDisplacement = out.minAngle = outMin;
        out.maxDisplacement = out.maxAngle = outMax;
        p.gear->gearType = type;
        p.gear->gearedMultiplier = multiplier;
        p.gear->pellamHack = pellamHack;
    });
    // The gear takes hold of its output in this step, so the test receives a pair that is already
    // running.
    scene.world.Step();
    return pair;
}

}  // namespace

// Each input is one frame on the same pair, checked against the output at the same index. A full
// turn counts as one unit of slide: sliding 3 at multiplier 0.5 gives 1.5 turns, or 540 degrees,
// and turning 450 degrees at multiplier 2 gives 2.5, which folds at the upper end 2 to 1.5. The
// 540 also passes the outMax of 90, because this gear doesn't hold a turn output to its range.
TEST(GearDriver, TheOutputFollowsTheInputByGearType) {
    const struct {
        const char* name;
        GearType type;
        float multiplier;
        float outMin, outMax;
        bool pellamHack;
        std::vector<float> inputs;
        std::vector<float> outputs;
    } cases[] = {
        // A slide output folds back and forth between its ends.
        {"slide folds",
         GearType::TranslateToTranslate,
         1,
         0,
         2,
         false,
         {0, 1, 2, 3, 4, 5},
         {0, 1, 2, 1, 0, 1}},
        {"zero range", GearType::TranslateToTranslate, 1, 3, 3, false, {0, 1.7f, -4}, {3, 3, 3}},
        {"pellam hack", GearType::TranslateToTranslate, 1, 0, 2, true, {0.5f}, {0.5f}},
        {"slide to turn", GearType::TranslateToRotate, 0.5f, 0, 90, false, {3}, {540}},
        {"turn to slide", GearType::RotateToTranslate, 2, 0, 2, false, {90, 270, 450}, {0.5f, 1.5f, 1.5f}},
        {"turn to turn, not limited", GearType::RotateToRotate, 2, 0, 90, false, {200, -30}, {400, -60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoverScene scene;
        const GearPair<> pair = MakePair(scene, c.type, c.multiplier, c.outMin, c.outMax, c.pellamHack);
        for (std::size_t i = 0; i < c.inputs.size(); ++i)
            EXPECT_NEAR(Drive(scene, pair, c.inputs[i]), c.outputs[i], 1e-4f) << "input " << c.inputs[i];
    }
}

// The output adds up the input's forward steps instead of mapping its position. From 10 to 40 is
// an advance of 30, so the output goes from 30 to 60 though the input stands at 40. The next
// advance of 160 would pass 90 and is cut there, and the retreat to 100 changes nothing.
TEST(GearDriver, ARatchetFollowsOnlyTheInputsAdvances) {
    {
        MoverScene scene;
        const GearPair<RatchetGearDriver> ratchet =
            MakePair<RatchetGearDriver>(scene, GearType::RotateToRotate, 1, 0, 90);
        // Rules out the mover's own limit as the reason the output stops at 90.
        ASSERT_FALSE(ratchet.output->limits.limitRotation);
        const float inputs[] = {0, 30, 10, 40, 200, 100};
        // The retreat to 10 is dropped and never made up; a turn output stops at its angle range even
        // without limitRotation.
        const float outputs[] = {0, 30, 30, 60, 90, 90};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(Drive(scene, ratchet, inputs[i]), outputs[i], 1e-4f) << inputs[i];
    }
    {
        MoverScene slides;
        const GearPair<RatchetGearDriver> folding =
            MakePair<RatchetGearDriver>(slides, GearType::TranslateToTranslate, 1, 0, 2);
        const float slideInputs[] = {1, 0.5f, 3.5f};
        const float slideOutputs[] = {1, 1, 0};  // 1 + 3 = 4 folds back to the lower end
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Drive(slides, folding, slideInputs[i]), slideOutputs[i], 1e-4f);
    }
}

TEST(GearDriver, TakesHoldOfItsOutputForGoodAtItsStartStep) {
    MoverScene scene;
    // Moves the clock off zero, so a lastInputTime that was never written can't match the start
    // step's time by chance.
    scene.world.Step(5);
    const GearPair<> pair = MakePair(scene, GearType::TranslateToTranslate, 1, 0, 2);
    EXPECT_EQ(pair.gear->moverOutput.Get(), pair.output);           // unset: the mover on its own object
    EXPECT_EQ(pair.output->lastInputTime(), engine::Time::time());  // the start step's frame
    EXPECT_GT(pair.output->lastInputTime(), 0.0f);
    EXPECT_TRUE(pair.output->moverAudio.mute);

    engine::Routine rested = pair.output->WaitUntilRested();
    // Alternating 1 and 0 keeps the output in motion. The last frame, 119, is odd, so the output
    // ends at 0, which the check on the inactive gear below relies on.
    for (int frame = 0; frame < 120; ++frame) Drive(scene, pair, frame % 2 == 0 ? 1.0f : 0.0f);
    EXPECT_EQ(pair.output->translator.CurrentState(), MoverTranslator::State::Controlled);
    EXPECT_EQ(pair.output->rotator.CurrentState(), MoverRotator::State::Controlled);
    EXPECT_TRUE(pair.output->IsMoving());
    EXPECT_TRUE(rested.MoveNext()) << "a gear output never rests";

    // Switching the gear off stops the following but doesn't hand the output back: it stays
    // controlled, and the next active frame goes straight to the input's 1.5.
    pair.gear->SetActive(false);
    EXPECT_NEAR(Drive(scene, pair, 1.5f), 0.0f, 1e-6f);  // left where it was
    EXPECT_TRUE(pair.output->IsControlled());
    pair.gear->SetActive(true);
    EXPECT_NEAR(Drive(scene, pair, 1.5f), 1.5f, 1e-6f);
}

// The lock passes backwards, from output to input, and only if the input's lockIfGearIsLocked is
// set. The input's answer changes at once when the output is locked or unlocked, with no step in
// between.
TEST(GearDriver, ALockedOutputLocksItsInputWhenTheInputAsks) {
    for (const bool lockIfGearIsLocked : {true, false}) {
        SCOPED_TRACE(lockIfGearIsLocked);
        MoverScene scene;
        const GearPair<> pair = MakePair(scene, GearType::TranslateToTranslate, 1, 0, 2);
        pair.input->limits.lockIfGearIsLocked = lockIfGearIsLocked;
        ASSERT_EQ(pair.input->gears().size(), 1u);
        EXPECT_FALSE(pair.input->Locked());
        pair.output->Lock();
        EXPECT_EQ(pair.input->Locked(), lockIfGearIsLocked);
        pair.output->Unlock();
        EXPECT_FALSE(pair.input->Locked());
    }
}

TEST(GearDriver, AGearWithoutAMoverSaysSoOnceAndMovesNothing) {
    MoverScene scene;
    scene.world.log().ExpectError("has no moverOutput and no Mover on its object");
    auto* lonely = scene.world.Spawn<GearDriver>("Lonely");
    lonely->moverInput = scene.AddMover("Input");
    scene.world.Step(3);
    // Counted after three steps, so an error repeated each frame would fail here.
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "Lonely"), 1);

    scene.world.log().ExpectError("has no moverInput; its output stays where it is");
    const GearPair<> pair = MakePair(scene, GearType::TranslateToTranslate, 1, 0, 2);
    // The input is taken away after the start step, so the error comes from a running gear and not
    // from its start.
    pair.gear->moverInput = nullptr;
    pair.output->translator.SetDisplacement(0.5f);
    scene.world.Step(3);
    EXPECT_FLOAT_EQ(pair.output->motionInfo.CurrentDisplacement, 0.5f);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "has no moverInput"), 1);

    // An input given later is followed from the next frame.
    pair.gear->moverInput = pair.input;
    EXPECT_NEAR(Drive(scene, pair, 1.25f), 1.25f, 1e-6f);
}

TEST(GearDriver, SceneLogicCallsItsOperationsByName) {
    MoverScene scene;
    const GearPair<> pair = MakePair(scene, GearType::TranslateToTranslate, 1, 0, 4);
    const engine::TypeInfo* type = engine::TypeRegistry::Find("GearDriver");
    ASSERT_NE(type, nullptr);
    const std::vector<engine::Value> two{2.0f};
    ASSERT_TRUE(type->Invoke("SetGearedMultiplier", pair.gear, two));
    // An input of 1 at multiplier 2 gives 2, inside the range 0 to 4, so nothing folds yet.
    EXPECT_NEAR(Drive(scene, pair, 1.0f), 2.0f, 1e-6f);
    ASSERT_TRUE(type->Invoke("EnablePellamHack", pair.gear, {}));
    EXPECT_NEAR(Drive(scene, pair, 1.0f), 2.0f, 1e-6f);  // -2 folds to 2
    EXPECT_NEAR(Drive(scene, pair, 0.5f), 1.0f, 1e-6f);  // the other way from the lower end: -1 folds to 1
    ASSERT_TRUE(type->Invoke("DisablePellamHack", pair.gear, {}));
    EXPECT_FALSE(pair.gear->pellamHack);
    const std::vector<engine::Value> off{false};
    ASSERT_TRUE(type->Invoke("SetActive", pair.gear, off));
    EXPECT_FALSE(pair.gear->isActive);
}

TEST(GearDriver, TheEditorViewLinksTheInputToTheOutputWithTheGearIcon) {
    MoverScene scene;
    const GearPair<> pair = MakePair(scene, GearType::TranslateToTranslate, 1, 0, 2);
    pair.input->transform()->SetPosition({1, 2, 3});
    pair.output->transform()->SetPosition({4, 5, 6});
    // A colour other than the link's, so the last check can tell whether drawing left its own
    // colour behind.
    engine::GizmoRecorder::SetColor(engine::Color(0, 1, 0, 1));
    pair.gear->OnDrawGizmos();
    ASSERT_EQ(engine::GizmoRecorder::lines().size(), 1u);
    EXPECT_EQ(engine::GizmoRecorder::lines()[0].from, engine::Vector3(1, 2, 3));
    EXPECT_EQ(engine::GizmoRecorder::lines()[0].to, engine::Vector3(4, 5, 6));
    EXPECT_EQ(engine::GizmoRecorder::lines()[0].colour, EditorStyle::Colour::OrangeLink);
    ASSERT_EQ(engine::GizmoRecorder::icons().size(), 1u);
    EXPECT_EQ(engine::GizmoRecorder::icons()[0].name, "cogs.png");
    EXPECT_EQ(engine::GizmoRecorder::icons()[0].position, engine::Vector3(4, 5, 6));
    EXPECT_EQ(engine::GizmoRecorder::color(), engine::Color(0, 1, 0, 1));  // the caller's colour is kept

    engine::GizmoRecorder::Clear();
    pair.gear->moverInput = nullptr;
    pair.gear->OnDrawGizmos();
    EXPECT_TRUE(engine::GizmoRecorder::lines().empty());
    EXPECT_TRUE(engine::GizmoRecorder::icons().empty());
}
