/*
 * Turns a wheel and checks the colour of the single material that the blender makes for all of its
 * target renderers. The angle is brought into one full turn, the materials divide that turn
 * evenly, and the two on either side of the angle are mixed. A blender that cannot work makes no
 * common material and leaves its renderers as they were.
 */
#include "game/mechanisms/materials/material_blend_by_rotator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mechanisms/materials/register_materials_types.h"
#include "testkit/game/blend_scene.h"
#include "testkit/game/mover_scene.h"

namespace {

using blendtest::ExpectColourNear;
using blendtest::Mix;
using engine::Color;

// Four clearly different colours, so a mix shows which pair was used and in which order. The scene
// indexes this array by material number, so it can make at most four.
const Color kColours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

struct RotatorBlendScene {
    MoverScene scene;
    std::vector<engine::Ref<engine::Material>> materials;
    Mover* mover = nullptr;
    std::vector<engine::MeshRenderer*> renderers;
    MaterialBlendByRotator* blender = nullptr;

    explicit RotatorBlendScene(float startAngle = 0.0f, bool turning = true, int materialCount = 4) {
        RegisterMaterialsTypes();
        for (int i = 0; i < materialCount; ++i)
            materials.emplace_back(blendtest::MakeMaterial("M" + std::to_string(i), kColours[i]));
        mover = scene.AddMover("Wheel", [&](Mover& m) {
            m.limits.motionType =
                turning ? MoverLimits::MotionType::Rotate : MoverLimits::MotionType::Translate;
        });
        // The angle is set before the blender's object is switched on, so the very first blend
        // already uses it.
        mover->rotator.SetRotationToAngle(startAngle);
        engine::Material* plain = blendtest::MakeMaterial("Plain", Color::white);
        engine::GameObject* object = scene.world.Create("Dial");
        // Kept inactive until the mover, materials and renderers are assigned, because the blender
        // checks them when it starts.
        object->SetActive(false);
        for (const char* name : {"Rim", "Hub"})
            renderers.push_back(blendtest::SpawnRenderer(scene.world, name, plain, object));
        blender = object->AddComponent<MaterialBlendByRotator>();
        blender->inputMover = mover;
        blender->materials = materials;
        blender->targetRenderers = {renderers[0], renderers[1]};
        object->SetActive(true);
        scene.world.Step();
    }

    // Usable only when the blender started properly, as there is no common material to read
    // otherwise.
    Color Shown() const { return blender->commonMaterial()->color(); }
    void Turn(float angle) {
        mover->rotator.SetRotationToAngle(angle);
        scene.world.Step();
    }
};

}  // namespace

TEST(MaterialBlendByRotator, TheMaterialsSitAtEqualAnglesAroundTheTurn) {
    RotatorBlendScene s;
    ASSERT_NE(s.blender->commonMaterial(), nullptr);
    EXPECT_EQ(s.blender->commonMaterial()->name, "BlendByRotatorMaterial_Dial");
    // Both renderers must hold the same material object, so one colour change reaches them
    // together.
    for (engine::MeshRenderer* renderer : s.renderers)
        EXPECT_EQ(renderer->sharedMaterial(), s.blender->commonMaterial());
    ExpectColourNear(s.Shown(), kColours[0]);
    // Four materials sit 90 degrees apart. 45 is halfway from the first to the second, 315 is
    // halfway from the fourth at 270 to the first at 360, and 765 is two full turns plus 45.
    const struct {
        float angle;
        Color shown;
    } cases[] = {
        {45, Mix(kColours[0], kColours[1], 0.5f)},
        {180, kColours[2]},
        {315, Mix(kColours[3], kColours[0], 0.5f)},  // the last blends back into the first
        {720 + 45, Mix(kColours[0], kColours[1], 0.5f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        s.Turn(c.angle);
        ExpectColourNear(s.Shown(), c.shown);
    }
    // Moves of 0.01 or less are not re-blended.
    s.blender->commonMaterial()->SetColor(Color::black);
    // This is 0.005 beyond the 765 that the last case left, so the black painted over the blend
    // stays.
    s.Turn(765.005f);
    EXPECT_EQ(s.Shown(), Color::black);
}

TEST(MaterialBlendByRotator, ANegativeAngleReadsAsTheSamePlaceOnTheTurnBeforeAndAfterItMoves) {
    // -45 is the same place as 315, halfway between the fourth material and the first. -45.9 is
    // 314.1, and (314.1 - 270) / 90 gives 0.49.
    RotatorBlendScene s(-45.0f);
    ExpectColourNear(s.Shown(), Mix(kColours[3], kColours[0], 0.5f));
    s.Turn(-45.9f);
    ExpectColourNear(s.Shown(), Mix(kColours[3], kColours[0], 0.49f));
}

TEST(MaterialBlendByRotator, WithASlidingMoverOrNoMaterialsItSaysSoAndStaysIdle) {
    const struct {
        const char* name;
        bool turning;
        int materials;
        const char* message;
    } cases[] = {
        {"sliding", false, 4,
         "Shader Blending materials using MaterialBlendByRotator using a mover that is a dragger: Dial"},
        {"no materials", true, 0,
         "Shader Blending materials using MaterialBlendByRotator with no materials: Dial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene's closing step starts the blender, so the error is already logged when the
        // constructor returns and can be counted right after.
        RotatorBlendScene s(30.0f, c.turning, c.materials);
        s.scene.world.log().ExpectError(c.message);  // checked when the world ends
        EXPECT_EQ(s.scene.world.log().Count(engine::LogLevel::Error, "MaterialBlendByRotator"), 1);
        EXPECT_FALSE(s.blender->isCorrect());
        EXPECT_EQ(s.blender->commonMaterial(), nullptr);
        // Turning the wheel after a failed start must change nothing: both renderers keep the
        // plain material.
        s.Turn(90.0f);
        for (engine::MeshRenderer* renderer : s.renderers)
            EXPECT_EQ(renderer->sharedMaterial()->name, "Plain");
    }
}
