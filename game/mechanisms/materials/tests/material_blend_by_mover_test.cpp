/*
 * Places a mover within its limits, steps the world and checks the colour the blender then shows.
 * The position becomes a fraction of the range, the curve reshapes that fraction, and the result
 * mixes the low material into the high one. Each move is followed by a step because the blender
 * picks up the mover's position there.
 */
#include "game/mechanisms/materials/material_blend_by_mover.h"

#include <gtest/gtest.h>

#include "game/mechanisms/materials/register_materials_types.h"
#include "testkit/game/blend_scene.h"
#include "testkit/game/mover_scene.h"

namespace {

using blendtest::ExpectColourNear;
using blendtest::Mix;
using blendtest::Shown;
using engine::Color;

const Color kLow{0.0f, 0.2f, 0.4f, 1.0f};
const Color kHigh{1.0f, 0.6f, 0.0f, 1.0f};

struct MoverBlendScene {
    MoverScene scene;
    engine::Material* low = blendtest::MakeMaterial("Low", kLow);
    engine::Material* high = blendtest::MakeMaterial("High", kHigh);
    Mover* mover = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    MaterialBlendByMover* blender = nullptr;

    /// A mover over minLimit..maxLimit (displacement, or angle when turning) and a started blender.
    MoverBlendScene(float minLimit, float maxLimit, bool turning = false,
                    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1)) {
        RegisterMaterialsTypes();
        mover = scene.AddMover("Lift", [&](Mover& m) {
            m.limits.motionType =
                turning ? MoverLimits::MotionType::Rotate : MoverLimits::MotionType::Translate;
            // Both kinds of limit get the same numbers, so the motion type alone decides whether
            // they mean distance or angle.
            m.limits.minDisplacement = m.limits.minAngle = minLimit;
            m.limits.maxDisplacement = m.limits.maxAngle = maxLimit;
        });
        renderer = blendtest::SpawnRenderer(scene.world, "Glass", low);
        engine::GameObject* object = scene.world.Create("Blender");
        // The object stays inactive while the component is added and filled in, so its set-up
        // first runs with all fields in place.
        object->SetActive(false);
        blender = object->AddComponent<MaterialBlendByMover>();
        blender->inputMover = mover;
        blender->materialMin = low;
        blender->materialMax = high;
        blender->targetRenderers = {renderer};
        blender->curve = curve;
        object->SetActive(true);
        // This step starts the blender, which applies the first blend before a test moves
        // anything.
        scene.world.Step();
    }

    void Slide(float displacement) {
        mover->translator.SetDisplacement(displacement);
        scene.world.Step();
    }
};

}  // namespace

TEST(MaterialBlendByMover, TheLookFollowsWhereTheMoverStandsInItsRange) {
    {
        MoverBlendScene s(0.0f, 2.0f);
        ExpectColourNear(Shown(*s.renderer), kLow);  // applied at the start step
        // 0.5 within 0..2 is a quarter of the range.
        s.Slide(0.5f);
        ExpectColourNear(Shown(*s.renderer), Mix(kLow, kHigh, 0.25f));
        s.Slide(2.0f);
        ExpectColourNear(Shown(*s.renderer), kHigh);
        EXPECT_EQ(s.low->color(), kLow);  // the renderer's own copy is blended
    }
    MoverBlendScene turning(0.0f, 180.0f, /*turning=*/true);
    // 45 degrees of 180 is the same quarter, now read from the angle.
    turning.mover->rotator.SetRotationToAngle(45.0f);
    turning.scene.world.Step();
    ExpectColourNear(Shown(*turning.renderer), Mix(kLow, kHigh, 0.25f));
}

TEST(MaterialBlendByMover, TheCurveShapesTheBlendAndAnEmptyRangeReadsAsTheEnd) {
    {
        MoverBlendScene curved(0.0f, 2.0f, false, engine::AnimationCurve::Linear(0, 1, 1, 0));
        ExpectColourNear(Shown(*curved.renderer), kHigh);
        // 1.5 of 2 is 0.75, which the falling curve turns into 0.25; at the low limit the same
        // curve gave 1, the high material.
        curved.Slide(1.5f);
        ExpectColourNear(Shown(*curved.renderer), Mix(kLow, kHigh, 0.25f));
    }

    // Equal limits leave no length to divide by, so the fraction is taken as 1. This curve ends at
    // 0.5, which gives an even mix wherever the mover stands.
    MoverBlendScene empty(1.0f, 1.0f, false, engine::AnimationCurve::Linear(0, 0, 1, 0.5f));
    ExpectColourNear(Shown(*empty.renderer), Mix(kLow, kHigh, 0.5f));  // t = 1, read through the curve
    empty.Slide(0.0f);
    ExpectColourNear(Shown(*empty.renderer), Mix(kLow, kHigh, 0.5f));
}

TEST(MaterialBlendByMover, ReblendsOnlyWhenTheValueMovedByMoreThanAHundredth) {
    MoverBlendScene s(0.0f, 1.0f);
    s.Slide(0.5f);
    const Color sentinel{0.3f, 0.3f, 0.3f, 1.0f};
    // Painted over the blended colour, the sentinel survives only as long as no new blend is
    // applied.
    s.renderer->material()->SetColor(sentinel);
    // These two slides lie 0.005 and 0.01 from the applied 0.5. The later one to 0.52 is 0.02 away
    // and so blends again.
    s.Slide(0.505f);
    s.Slide(0.51f);
    EXPECT_EQ(Shown(*s.renderer), sentinel);  // within 0.01 of the value last applied
    s.Slide(0.52f);
    ExpectColourNear(Shown(*s.renderer), Mix(kLow, kHigh, 0.52f));
}
