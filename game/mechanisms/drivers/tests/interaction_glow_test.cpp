// The single-copy glows: InteractionGlow driven by its caller, and the older handle glow that follows
// its mover's hold, both on the copy made by the MaterialInstantiator on their object.

#include "game/mechanisms/drivers/interaction_glow.h"

#include <gtest/gtest.h>

#include "engine/animation/register_animation_types.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/materials/material_instantiator.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/deprecated_mover_handle_glow.h"
#include "game/mechanisms/mover/mover_glow.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "testkit/game/mover_scene.h"

namespace {

// A binary fraction, so repeated fade steps add up without rounding and the tests can compare the
// end values with EXPECT_EQ.
constexpr float kFrame = 1.0f / 64.0f;
// A fade of 2 per second is 1/32 a frame, so a full glow takes half a second, or 32 frames, to go
// out.
constexpr float kFadeStep = 2.0f * kFrame;

// Runs the mover world at kFrame and registers the component types that the glows and the material
// copies need before a test creates them.
struct HandleGlowScene : MoverScene {
    HandleGlowScene() : MoverScene(kFrame) {
        engine::RegisterAnimationTypes();
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterMaterialsTypes();
    }

    /// An object with a renderer of a fresh material and the instantiator that copies it; inactive, so
    /// the caller can add the glow before anything is set up.
    engine::GameObject* GlowObject(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = world.Create(name, parent);
        object->SetActive(false);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        engine::Material* material =
            engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
        material->name = "Handle";
        renderer->SetSharedMaterial(material);
        // The instantiator searches for this material, so it must be the same one that was just
        // given to the renderer.
        object->AddComponent<MaterialInstantiator>()->materialToSearchFor = material;
        return object;
    }
    // Reads the amount from the copy, not from the shared material or the glow's own field, so it
    // shows that the value really arrived there. The copy must exist by then.
    static float CopyAmount(engine::GameObject* object) {
        return object->GetComponent<MaterialInstantiator>()->instantiatedMaterial()->GetFloat(
            InteractiveGlow::GLOW_AMOUNT);
    }
};

}  // namespace

TEST(InteractionGlow, GlowFullAndGlowFadeDriveTheInstantiatedCopy) {
    HandleGlowScene scene;
    engine::GameObject* handle = scene.GlowObject("Handle");
    auto* glow = handle->AddComponent<InteractionGlow>();
    handle->SetActive(true);
    scene.world.Step();
    ASSERT_EQ(glow->materialInstantiator(), handle->GetComponent<MaterialInstantiator>());

    glow->GlowFull();
    EXPECT_EQ(HandleGlowScene::CopyAmount(handle), 1.0f);
    // Five idle frames would have taken 5/32 off if the glow faded by itself.
    scene.world.Step(5);
    EXPECT_EQ(glow->glowAmount(), 1.0f) << "its own per-frame step does nothing";

    glow->GlowFade();
    EXPECT_FLOAT_EQ(HandleGlowScene::CopyAmount(handle), 1.0f - kFadeStep);
    // After the first fade 31 more calls reach 0; making 40 shows that the amount stops there
    // instead of going negative.
    for (int i = 0; i < 40; ++i) glow->GlowFade();
    EXPECT_EQ(HandleGlowScene::CopyAmount(handle), 0.0f);
    EXPECT_EQ(glow->glowAmount(), 0.0f);
}

// One fade gives 1 - 1/32 = 0.96875, the same as with a copy, but here the glow's own field is the
// only place that holds it.
TEST(InteractionGlow, WithoutAnInstantiatorItKeepsItsAmountAlone) {
    HandleGlowScene scene;
    auto* glow = scene.world.Spawn<InteractionGlow>("Bare");
    scene.world.Step();
    glow->GlowFull();
    glow->GlowFade();
    EXPECT_FLOAT_EQ(glow->glowAmount(), 1.0f - kFadeStep);
}

TEST(DEPRECATED_MoverHandleGlow, FullWhileItsParentMoverIsHeldThenFades) {
    HandleGlowScene scene;
    engine::GameObject* handle = nullptr;
    DEPRECATED_MoverHandleGlow* glow = nullptr;
    // The handle is built inside the callback so that it hangs under the mover's object, which is
    // where the glow looks for its mover.
    Mover* lever = scene.AddMover("Lever", [&](Mover& m) {
        handle = scene.GlowObject("Handle", m.gameObject());
        glow = handle->AddComponent<DEPRECATED_MoverHandleGlow>();
        handle->SetActive(true);
    });
    EXPECT_EQ(glow->mover.Get(), lever);
    EXPECT_EQ(HandleGlowScene::CopyAmount(handle), 0.0f);

    lever->StartInteraction();
    scene.world.Step(3);
    EXPECT_EQ(HandleGlowScene::CopyAmount(handle), 1.0f);
    lever->EndInteraction();
    scene.world.Step();
    EXPECT_FLOAT_EQ(HandleGlowScene::CopyAmount(handle), 1.0f - kFadeStep);
    // Together with the step before, this makes 32 fade steps, exactly enough to go from 1 to 0.
    scene.world.Step(31);
    EXPECT_EQ(HandleGlowScene::CopyAmount(handle), 0.0f);
    EXPECT_FALSE(glow->glowing());
}

TEST(DEPRECATED_MoverHandleGlow, WithoutAMoverOnItsParentItSaysSoAndStaysDark) {
    HandleGlowScene scene;
    scene.world.log().ExpectError("found no mover on its parent object");
    engine::GameObject* handle = scene.GlowObject("Handle");
    auto* glow = handle->AddComponent<DEPRECATED_MoverHandleGlow>();
    handle->SetActive(true);
    // Three steps, to show that the missing mover is reported once and not each frame.
    scene.world.Step(3);
    EXPECT_EQ(glow->glowAmount(), 0.0f);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "found no mover"), 1);
}
