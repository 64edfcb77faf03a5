/*
 * Drives a blend service frame by frame in a test world and checks the colours, textures and slot
 * states that result. Most tests build a BlendScene, request a blend with BlendMaterial, advance
 * the world with Step and compare what the lamp shows with a mix of the start and target colours.
 * The number a request returns is a slot index, which later goes to HasBlendOperationFinished,
 * while runningCount tells how many slots are busy. Progress comes from game time, so the expected
 * fractions depend on the frame length and on the number of steps since the request. The overload
 * that takes a destination, two materials and a factor is tested without any service in the scene.
 */
#include "game/mechanisms/materials/material_blend_service.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/texture_2d.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "testkit/game/blend_scene.h"

namespace {

using blendtest::ExpectColourNear;
using blendtest::Mix;
using blendtest::Shown;
using engine::Color;

// At 0.05 s a frame, a 0.2 s blend advances by 0.25 per step and a 1 s blend by 0.05. The
// fractions expected below follow from this, so changing it means recomputing them.
constexpr float kFrame = 0.05f;
// The gap to kOn differs per channel (0.8, 0.6 and 0.4), so a swapped or skipped channel would
// show up in a comparison.
const Color kOff{0.1f, 0.1f, 0.1f, 1.0f};
const Color kOn{0.9f, 0.7f, 0.5f, 1.0f};

/// One renderer showing an "off" material, an "on" material, and the service, started.
struct BlendScene {
    // Members are initialised in declaration order, so the world exists before the materials below
    // are made.
    testkit::TestWorld world{kFrame};
    engine::Material* off = blendtest::MakeMaterial("Off", kOff);
    engine::Material* on = blendtest::MakeMaterial("On", kOn);
    MaterialBlendService* service = nullptr;
    engine::MeshRenderer* lamp = nullptr;

    // The types are registered before the service is spawned. With start true, one step has
    // already run, so a test's first own Step is the first frame of its blend; passing false lets
    // a test make a request before the service has had its start step.
    explicit BlendScene(bool start = true) {
        RegisterMaterialsTypes();
        service = world.Spawn<MaterialBlendService>("Blends");
        lamp = blendtest::SpawnRenderer(world, "Lamp", off);
        if (start) world.Step();
    }
};

// The texture is handed to DestroyAtReset, so callers keep a plain pointer and don't destroy it.
// Tests compare textures by pointer, so the 2 by 2 content doesn't matter.
engine::Texture2D* MakeTexture(const char* name) {
    engine::Texture2D* texture = engine::Texture2D::Create(2, 2);
    texture->name = name;
    testkit::DestroyAtReset(texture);
    return texture;
}

}  // namespace

TEST(MaterialBlendService, InstanceFindsTheScenesServiceWhenNoneIsRegistered) {
    testkit::TestWorld world;
    RegisterMaterialsTypes();
    EXPECT_FALSE(MaterialBlendService::Instance());  // no service in the scene: none, and no error line
    auto* first = world.Spawn<MaterialBlendService>("First");
    auto* second = world.Spawn<MaterialBlendService>("Second");
    // Destroying at once, rather than at a later step, matters because the next line already
    // expects the registration to be empty while the first service is still alive.
    engine::Object::DestroyImmediate(second->gameObject());  // clears the registration
    ASSERT_FALSE(MaterialBlendService::IsValid());
    // This lookup finds the remaining service and registers it again, which is why IsValid turns
    // true on the next line. The check that it was false has to come before this call.
    EXPECT_EQ(MaterialBlendService::Instance().Get(), first);
    EXPECT_TRUE(MaterialBlendService::IsValid());
}

TEST(MaterialBlendService, TheStartStepMakesSixtyFourFinishedSlotsWithTheirOwnStartMaterials) {
    BlendScene s;
    std::set<const engine::Material*> materials;
    for (int i = 0; i < MaterialBlendService::MAX_NUM_BLENDERS; ++i) {
        const MaterialBlendService::BlendOperation& slot = s.service->blendOperation(i);
        EXPECT_TRUE(slot.hasFinished);
        // An assertion that stops the test, because the next line dereferences the material.
        ASSERT_NE(slot.startMaterial.Get(), nullptr);
        EXPECT_EQ(slot.startMaterial->shader(), engine::Shader::Find("Varrow/Uber"));
        materials.insert(slot.startMaterial.Get());
    }
    // The set drops duplicates, so a size of 64 proves that no two slots share a start material.
    // Sharing one would let a blend overwrite the start state of another.
    EXPECT_EQ(materials.size(), 64u);
    // Valid indices run from 0 to 63. The values just outside on either side read as finished, so
    // a caller polling such an index doesn't wait forever.
    EXPECT_TRUE(s.service->HasBlendOperationFinished(-1));
    EXPECT_TRUE(s.service->HasBlendOperationFinished(64));
}

TEST(MaterialBlendService, ATimedBlendRunsOnScaledGameTimeToItsTarget) {
    BlendScene s;
    const int slot = s.service->BlendMaterial(s.lamp, s.on, 0.2f);
    ASSERT_EQ(slot, 0);
    EXPECT_FALSE(s.service->HasBlendOperationFinished(slot));
    EXPECT_EQ(s.service->runningCount(), 1);
    s.world.Step();
    ExpectColourNear(Shown(*s.lamp), Mix(kOff, kOn, 0.25f));
    EXPECT_EQ(s.off->color(), kOff);  // the renderer's own copy is blended, never the shared material

    // A blend running on unscaled time would gain 5 x 0.25 here and be over before the scale is
    // restored.
    engine::Time::SetTimeScale(0.0f);
    s.world.Step(5);
    ExpectColourNear(Shown(*s.lamp), Mix(kOff, kOn, 0.25f));
    engine::Time::SetTimeScale(1.0f);
    s.world.Step(2);
    ExpectColourNear(Shown(*s.lamp), Mix(kOff, kOn, 0.75f));
    s.world.Step();
    ExpectColourNear(Shown(*s.lamp), kOn);
    EXPECT_TRUE(s.service->HasBlendOperationFinished(slot));
    EXPECT_EQ(s.service->runningCount(), 0);
}

TEST(MaterialBlendService, ABlendOfNoDurationShowsTheTargetAtOnceAndFreesItsSlot) {
    BlendScene s(/*start=*/false);  // asked before the service's start step
    const int slot = s.service->BlendMaterial(s.lamp, s.on, 0.0f);
    ASSERT_EQ(slot, 0);
    ExpectColourNear(Shown(*s.lamp), kOn);
    EXPECT_TRUE(s.service->HasBlendOperationFinished(slot));
    EXPECT_EQ(s.service->runningCount(), 0);
    // The service's start step comes only now, after the blend is done. It must not put the old
    // colour back.
    s.world.Step();
    ExpectColourNear(Shown(*s.lamp), kOn);
}

TEST(MaterialBlendService, AnInstantBlendLeavesNoEntryToSteerTheNextRenderersSlot) {
    // After a resume every blend is instant: the lamp's slot goes straight to the wall, and a later
    // request for the lamp must take a slot of its own, not the wall's.
    BlendScene s;
    engine::MeshRenderer* wall = blendtest::SpawnRenderer(s.world, "Wall", s.off);
    ASSERT_EQ(s.service->BlendMaterial(s.lamp, s.on, 0.0f), 0);
    // Slot 0 is free again because the instant blend finished inside the call, so the wall
    // receives the same index the lamp just had.
    ASSERT_EQ(s.service->BlendMaterial(wall, s.on, 0.2f), 0);
    s.world.Step();
    ExpectColourNear(Shown(*wall), Mix(kOff, kOn, 0.25f));

    // The lamp now shows the "on" colour, so its fade starts there. An entry still tying the lamp
    // to slot 0 would return 0 here and re-target the wall's blend.
    EXPECT_EQ(s.service->BlendMaterial(s.lamp, s.off, 0.2f), 1);
    s.world.Step();
    ExpectColourNear(Shown(*wall), Mix(kOff, kOn, 0.5f));
    ExpectColourNear(Shown(*s.lamp), Mix(kOn, kOff, 0.25f));
    // The wall has now had four steps and is done, while the lamp, asked one step later, has had
    // three of its four. That leaves one blend running.
    s.world.Step(2);
    ExpectColourNear(Shown(*wall), kOn);
    EXPECT_EQ(s.service->runningCount(), 1);
}

// Turning round at 0.5 keeps the progress already made: the way back goes 0.5, 0.25, 0 in two
// frames, half of the 0.2 s asked for. A fresh blend from the half-way colour would still stand at
// 0.375 after one frame.
TEST(MaterialBlendService, ALampTurnedOffMidFadeFadesBackFromWhereItWas) {
    BlendScene s;
    const int slot = s.service->BlendMaterial(s.lamp, s.on, 0.2f);
    s.world.Step(2);
    ExpectColourNear(Shown(*s.lamp), Mix(kOff, kOn, 0.5f));

    EXPECT_EQ(s.service->BlendMaterial(s.lamp, s.off, 0.2f), slot);  // the same slot, re-targeted
    // One frame later the light has faded one frame's worth back: no jump.
    const float back[] = {0.25f, 0.0f};
    for (const float p : back) {
        s.world.Step();
        ExpectColourNear(Shown(*s.lamp), Mix(kOff, kOn, p));
    }
    s.world.Step();  // the game clock's rounding may leave the end a hair short of 1 one frame earlier
    EXPECT_TRUE(s.service->HasBlendOperationFinished(slot));
    ExpectColourNear(Shown(*s.lamp), kOff);
}

// A renderer left with its lerp factor above 0.99 is showing the lerp texture, so a new blend has
// to start from that one. Factors 1 and 0.995 take this path; 0.5 keeps the main texture as the
// start.
TEST(MaterialBlendService, ARendererShowingItsLerpTextureStartsFromThatTexture) {
    for (const float factor : {1.0f, 0.995f, 0.5f}) {
        SCOPED_TRACE(factor);
        BlendScene s;
        engine::Texture2D* main = MakeTexture("Main");
        engine::Texture2D* shown = MakeTexture("Shown");
        engine::Texture2D* third = MakeTexture("Third");
        // This is the renderer's own copy. The same pointer is read after the blend, so the test
        // also relies on the service writing into this copy rather than replacing it.
        engine::Material* own = s.lamp->material();
        // Both this material and the target carry the keyword; without it on both sides the
        // textures would not cross-fade.
        own->EnableKeyword("TEXTURE_ON");
        own->SetTexture("_MainTex", main);
        own->SetTexture("_MainTexLerpTex", shown);
        own->SetTextureOffset("_MainTexLerpTex", {0.5f, 0.25f});
        own->SetFloat("_MainTexLerpValue", factor);
        engine::Material* target = blendtest::MakeMaterial("Third", kOn);
        target->EnableKeyword("TEXTURE_ON");
        target->SetTexture("_MainTex", third);

        s.service->BlendMaterial(s.lamp, target, 1.0f);
        s.world.Step();
        const bool showsLerp = factor > 0.99f;
        EXPECT_EQ(own->GetTexture("_MainTex"), showsLerp ? shown : main);
        // The offset must travel with its texture. When the lerp texture becomes the main one its
        // offset of (0.5, 0.25) comes along; otherwise the main texture keeps its zero offset.
        EXPECT_EQ(own->GetTextureOffset("_MainTex"),
                  showsLerp ? engine::Vector2(0.5f, 0.25f) : engine::Vector2());
        EXPECT_EQ(own->GetTexture("_MainTexLerpTex"), third);
        // One 0.05 s frame of a 1 s blend gives 0.05, so the factor restarts from 0 whatever it
        // was before the request.
        EXPECT_NEAR(own->GetFloat("_MainTexLerpValue"), 0.05f, 1e-5f);
    }
}

TEST(MaterialBlendService, TexturesAndGlowMasksCrossFadeOnlyWhenBothMaterialsCarryTheirKeyword) {
    const struct {
        const char* name;
        bool startKeyword, endKeyword;
    } cases[] = {{"both", true, true}, {"start only", true, false}, {"end only", false, true}};
    const struct {
        const char* keyword;
        const char* texture;
        const char* lerpTexture;
        const char* factor;
    } features[] = {{"TEXTURE_ON", "_MainTex", "_MainTexLerpTex", "_MainTexLerpValue"},
                    {"GLOW_ON", "_GlowMask", "_GlowMaskLerp", "_GlowMaskLerpValue"}};
    for (const auto& feature : features) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(feature.keyword) + " " + c.name);
            testkit::TestWorld world;
            engine::Texture2D* before = MakeTexture("Before");
            engine::Texture2D* from = MakeTexture("From");
            engine::Texture2D* to = MakeTexture("To");
            // Glow amounts of 0 and 1 make the blended amount equal the factor itself, 0.3.
            engine::Material* start = blendtest::MakeMaterial("Start", kOff, 0.0f);
            engine::Material* end = blendtest::MakeMaterial("End", kOn, 1.0f);
            engine::Material* destination = blendtest::MakeMaterial("Destination", Color::clear);
            start->SetTexture(feature.texture, from);
            start->SetTextureOffset(feature.texture, {0.25f, 0.0f});
            start->SetTextureScale(feature.texture, {2.0f, 2.0f});
            end->SetTexture(feature.texture, to);
            end->SetTextureScale(feature.texture, {3.0f, 1.0f});
            // A third texture in the destination tells "left untouched" apart from "set to the
            // start or end texture".
            destination->SetTexture(feature.texture, before);
            if (c.startKeyword) start->EnableKeyword(feature.keyword);
            if (c.endKeyword) end->EnableKeyword(feature.keyword);

            MaterialBlendService::BlendMaterial(destination, start, end, 0.3f);
            // Colour and glow amount blend in all three keyword cases; only the texture part below
            // depends on the keywords.
            ExpectColourNear(destination->color(), Mix(kOff, kOn, 0.3f));
            EXPECT_NEAR(destination->GetFloat("_GlowAmount"), 0.3f, 1e-6f);
            if (c.startKeyword && c.endKeyword) {
                // The start material's texture, offset and scale go into the main slot and the end
                // material's into the lerp slot, with the factor stored beside them. The mixing
                // itself is then left to the shader.
                EXPECT_EQ(destination->GetTexture(feature.texture), from);
                EXPECT_EQ(destination->GetTextureOffset(feature.texture), engine::Vector2(0.25f, 0.0f));
                EXPECT_EQ(destination->GetTextureScale(feature.texture), engine::Vector2(2.0f, 2.0f));
                EXPECT_EQ(destination->GetTexture(feature.lerpTexture), to);
                EXPECT_EQ(destination->GetTextureScale(feature.lerpTexture), engine::Vector2(3.0f, 1.0f));
                EXPECT_FLOAT_EQ(destination->GetFloat(feature.factor), 0.3f);
            } else {
                EXPECT_EQ(destination->GetTexture(feature.texture), before);
                EXPECT_EQ(destination->GetTexture(feature.lerpTexture), nullptr);
            }
        }
    }
}

TEST(MaterialBlendService, RefusedRequestsSayWhyAndReadAsFinished) {
    BlendScene s;
    std::vector<engine::MeshRenderer*> renderers;
    for (int i = 0; i < MaterialBlendService::MAX_NUM_BLENDERS; ++i) {
        renderers.push_back(blendtest::SpawnRenderer(s.world, "Renderer" + std::to_string(i), s.off));
        // The world isn't stepped while the slots fill, so none finishes and the indices come out
        // in order from 0 to 63.
        ASSERT_EQ(s.service->BlendMaterial(renderers.back(), s.on, 1.0f), i);
    }
    s.world.log().ExpectError("MaterialBlendService: all 64 blends are running; the blend of Lamp to On");
    const int refused = s.service->BlendMaterial(s.lamp, s.on, 1.0f);
    EXPECT_EQ(refused, MaterialBlendService::kNoBlendOperation);
    EXPECT_TRUE(s.service->HasBlendOperationFinished(refused));
    EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "blends are running"), 1);
    // A renderer already blending is re-targeted in its own slot, full or not.
    EXPECT_EQ(s.service->BlendMaterial(renderers[7], s.off, 1.0f), 7);

    s.world.log().ExpectError("needs a renderer and a target material");
    // All slots are still taken here, yet the expected message is the one about missing arguments.
    // A null renderer and a null material share that message.
    EXPECT_EQ(s.service->BlendMaterial(nullptr, s.on, 1.0f), MaterialBlendService::kNoBlendOperation);
    EXPECT_EQ(s.service->BlendMaterial(s.lamp, nullptr, 1.0f), MaterialBlendService::kNoBlendOperation);
    s.world.log().ExpectError("Bare has no material to blend");
    EXPECT_EQ(s.service->BlendMaterial(s.world.Spawn<engine::MeshRenderer>("Bare"), s.on, 1.0f),
              MaterialBlendService::kNoBlendOperation);
}

TEST(MaterialBlendService, ABlendWhoseRendererIsDestroyedGivesItsSlotBack) {
    BlendScene s;
    const int slot = s.service->BlendMaterial(s.lamp, s.on, 1.0f);
    // The renderer goes away in the middle of a 1 s blend. The next step has to notice this and
    // free the slot long before the duration is over, or the slot would stay busy with nothing to
    // blend.
    engine::Object::DestroyImmediate(s.lamp->gameObject());
    s.world.Step();
    EXPECT_TRUE(s.service->HasBlendOperationFinished(slot));
    EXPECT_EQ(s.service->runningCount(), 0);
}
