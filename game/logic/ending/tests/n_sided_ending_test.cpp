// The colour ending: the blend of colour sets the rotator's angle picks, written to the camera and the
// frame material.

#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/logic/ending/n_sided_ending_color_set.h"
#include "game/logic/ending/n_sided_ending_material_controller.h"
#include "game/logic/ending/register_ending_types.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "testkit/test_world.h"

using engine::Color;
using GameLogic::NSidedEndingColorSet;
using GameLogic::NSidedEndingMaterialController;

namespace {

struct ColourScene {
    testkit::TestWorld world;
    DEPRECATED_RotatorDriver* rotator = nullptr;
    engine::Camera* camera = nullptr;
    engine::Material* frame = nullptr;
    NSidedEndingMaterialController* controller = nullptr;

    /// Set k carries the value k in one channel of each of its four colours, so a blend reads as an index.
    explicit ColourScene(int sets) {
        RegisterDriversTypes();
        RegisterEndingTypes();
        rotator = world.Spawn<DEPRECATED_RotatorDriver>("Rotator");
        camera = world.Spawn<engine::Camera>("Camera");
        frame = engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
        auto* renderer = world.Spawn<engine::MeshRenderer>("Frame");
        renderer->SetSharedMaterials({frame});
        controller = world.Spawn<NSidedEndingMaterialController>("Ending");
        controller->rotator = rotator;
        controller->mainCamera = camera;
        controller->frameRenderer = renderer;
        for (int k = 0; k < sets; ++k) {
            auto* set = world.Spawn<NSidedEndingColorSet>("Set");
            const float v = static_cast<float>(k);
            set->clearColor = Color(v, 0, 0, 1);
            set->frameColorX = Color(0, v, 0, 1);
            set->frameColorY = Color(0, 0, v, 1);
            set->frameColorZ = Color(v, v, v, 1);
            controller->colorSets.emplace_back(set);
        }
    }

    /// The set index shown, read back as the blend of the four outputs (which must agree).
    float Shown(float angle) {
        rotator->currentAngle(angle);
        world.Step();
        const float shown = camera->backgroundColor.r;
        EXPECT_FLOAT_EQ(frame->GetColor("_XColor").g, shown);
        EXPECT_FLOAT_EQ(frame->GetColor("_YColor").b, shown);
        EXPECT_FLOAT_EQ(frame->GetColor("_ZColor").r, shown);
        return shown;
    }
};

}  // namespace

TEST(NSidedEndingMaterialController, AngleBlendsTheColourSets) {
    struct Case {
        int sets;
        float angle;
        float shown;  // the set index, fractional for a blend
    };
    const Case cases[] = {
        {2, 0.0f, 0.0f},   {2, 90.0f, 0.5f},   {2, 180.0f, 1.0f},  {2, 270.0f, 1.0f},
        {2, -90.0f, 0.0f}, {2, -180.0f, 0.0f}, {2, -400.0f, 0.0f}, {3, 270.0f, 1.5f},
        {3, 360.0f, 2.0f}, {3, 900.0f, 2.0f},  {1, 90.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sets << " sets at " << c.angle);
        ColourScene s(c.sets);
        EXPECT_FLOAT_EQ(s.Shown(c.angle), c.shown);
    }
}

TEST(NSidedEndingMaterialController, ASetPreviewsThroughTheSceneController) {
    ColourScene s(2);
    s.controller->rotator = nullptr;  // nothing else writes the colours
    s.world.Step();
    s.controller->colorSets[1]->Preview();
    EXPECT_FLOAT_EQ(s.camera->backgroundColor.r, 1.0f);
    EXPECT_FLOAT_EQ(s.frame->GetColor("_ZColor").g, 1.0f);
}
