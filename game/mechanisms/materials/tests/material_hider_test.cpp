// The material hider: an exponential alpha fade of one colour property of the renderer's own material,
// which lands within 0.01, turns round from wherever it has got to, keeps red, green and blue, and
// disables the renderer once hidden.

#include "game/mechanisms/materials/material_hider.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "testkit/game/material_scene.h"

namespace {

// Three different channel values and an alpha of 1 let a test see when a fade touches anything but
// the alpha.
constexpr engine::Color kTint{0.2f, 0.4f, 0.6f, 1.0f};

struct HiderScene : MaterialScene {
    engine::Material* shared = Make("Veil");
    engine::MeshRenderer* renderer = nullptr;
    MaterialHider* hider = nullptr;

    // The colour is set on the shared material before the world steps, because the hider remembers
    // it in its start step. A colour set afterwards would not become the one the fade restores.
    explicit HiderScene(float frameTime = 1.0f / 60.0f, float startAlpha = 1.0f) : MaterialScene(frameTime) {
        shared->SetColor("_TintColor", engine::Color{kTint.r, kTint.g, kTint.b, startAlpha});
        renderer = Renderer("Veil", nullptr, {shared});
        hider = renderer->gameObject()->AddComponent<MaterialHider>();
        hider->objectRenderer = renderer;
        world.Step();  // start: the colour is remembered
    }
    // Reads the renderer's own material, which is the one that fades; the shared one is compared
    // separately.
    engine::Color tint() { return renderer->material()->GetColor("_TintColor"); }
};

}  // namespace

TEST(MaterialHider, AFinishedHideDisablesTheRendererUntilShowAndOnlyTheAlphaMoves) {
    HiderScene scene;
    scene.hider->Hide();
    scene.world.Step();
    EXPECT_NEAR(scene.tint().a, 1.0f - 5.0f / 60.0f, 1e-6f) << "(0 - 1) x clamp(frame time x speed)";

    // Whatever else writes the colour meanwhile, the fade puts the remembered channels back.
    scene.renderer->material()->SetColor("_TintColor", engine::Color{1.0f, 1.0f, 1.0f, scene.tint().a});
    // 0.917^n drops below 0.01 in the 53rd frame of the fade.
    scene.world.Step(51);
    // 52 frames have passed since Hide, and (55/60)^52 is about 0.0108, still outside the 0.01
    // limit. The next frame gives about 0.0099, so the alpha snaps to 0 and the renderer is
    // disabled in that same step.
    EXPECT_TRUE(scene.renderer->enabled());
    EXPECT_TRUE(scene.hider->isHiding());
    scene.world.Step();
    EXPECT_FALSE(scene.renderer->enabled());
    EXPECT_FALSE(scene.hider->isHiding());
    EXPECT_EQ(scene.tint(), (engine::Color{kTint.r, kTint.g, kTint.b, 0.0f}));
    EXPECT_EQ(scene.shared->GetColor("_TintColor"), kTint) << "the shared material is never faded";

    scene.world.Step(10);
    EXPECT_FALSE(scene.renderer->enabled()) << "hidden stays hidden";
    scene.hider->Show();
    EXPECT_TRUE(scene.renderer->enabled()) << "Show enables at once";
    // Fading in from 0 closes the gap to 1 at the same rate as the fade out, so it also lands in
    // the 53rd frame; 60 steps leave a margin.
    scene.world.Step(60);
    EXPECT_FALSE(scene.hider->isShowing());
    // An exact comparison works because landing writes the remembered colour itself, not a value
    // close to it.
    EXPECT_EQ(scene.tint(), kTint);
}

TEST(MaterialHider, AFadeTurnedRoundStartsBackFromWhereTheAlphaWas) {
    HiderScene scene;
    scene.hider->Hide();
    scene.world.Step(10);
    const float reached = scene.tint().a;
    // Ten frames leave about 0.42. The bounds make sure the turn happens mid-fade, as a fade near
    // either end could not tell a continued alpha from a restarted one.
    ASSERT_GT(reached, 0.3f);
    ASSERT_LT(reached, 0.7f);

    scene.hider->Show();
    EXPECT_FALSE(scene.hider->isHiding());
    scene.world.Step();
    // From about 0.419 the first frame back gives 0.419 + 0.581 x 5/60, about 0.467. Restarting
    // from 0 would give 0.083.
    EXPECT_NEAR(scene.tint().a, reached + (1.0f - reached) * 5.0f / 60.0f, 1e-6f);
    EXPECT_TRUE(scene.renderer->enabled());
}

// Each row runs a single frame of hiding. The rate is frame time x speed, capped at 1: 0.5 x 5 =
// 2.5 becomes 1, so the alpha stops at 0 instead of overshooting. The snap is judged after the
// step: 0.0105 x 55/60 is about 0.0096 and lands, while 0.012 x 55/60 = 0.011 does not.
TEST(MaterialHider, OneFadeStepClampsItsRateAndSnapsWithinOneHundredth) {
    const struct {
        const char* name;
        float frameTime;
        float speed;
        float startAlpha;
        float alphaAfterOneFrame;
        bool landed;
    } cases[] = {
        {"the usual step", 1.0f / 60.0f, 5.0f, 1.0f, 1.0f - 5.0f / 60.0f, false},
        {"a long frame covers the gap, no more", 0.5f, 5.0f, 1.0f, 0.0f, true},
        {"within 0.01 it snaps", 1.0f / 60.0f, 5.0f, 0.0105f, 0.0f, true},
        {"just outside 0.01 it does not", 1.0f / 60.0f, 5.0f, 0.012f, 0.011f, false},
        {"speed 0 holds", 1.0f / 60.0f, 0.0f, 0.5f, 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HiderScene scene(c.frameTime, c.startAlpha);
        // The scene has already had its start step, so the speed has to be read while fading and
        // not stored at start.
        scene.hider->speed = c.speed;
        scene.hider->Hide();
        scene.world.Step();
        EXPECT_NEAR(scene.tint().a, c.alphaAfterOneFrame, 1e-6f);
        // With speed 0 the hide never lands, so the hider goes on hiding and the renderer stays
        // enabled.
        EXPECT_EQ(scene.hider->isHiding(), !c.landed);
        EXPECT_EQ(scene.renderer->enabled(), !c.landed);
    }
}

// Calls Hide and Show by name through the type registry, as scene logic does. Without a renderer
// the requests still change the hider's state, and the error appears once although four frames and
// two requests pass.
TEST(MaterialHider, SceneLogicShowsAndHidesByNameAndAMissingRendererIsReported) {
    MaterialScene scene;
    const engine::TypeInfo* type = engine::TypeRegistry::Find("MaterialHider");
    // Stops the test here, since type is dereferenced below.
    ASSERT_NE(type, nullptr);
    auto* hider = scene.world.Spawn<MaterialHider>("Empty");
    scene.world.log().ExpectError("has no renderer with a material to fade");
    scene.world.Step();
    ASSERT_TRUE(type->Invoke("Hide", hider, {}));
    EXPECT_TRUE(hider->isHiding());
    scene.world.Step(3);
    ASSERT_TRUE(type->Invoke("Show", hider, {}));
    EXPECT_TRUE(hider->isShowing());
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "has no renderer"), 1) << "reported once";
}
