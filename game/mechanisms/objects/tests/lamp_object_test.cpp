/*
 * Checks that a lamp and the lamp face below it follow their triggers and direct calls, in play
 * and outside it. LampScene wires everything up but takes no step, so a test can still change the
 * triggers before the lamp first runs. In play, a change of look appears as operations in the
 * blend service, which BlendOf finds by renderer and ExpectLook compares with the on or off
 * materials. With the play flag cleared by EditMode, the shared materials change directly and no
 * blend is made. Trigger changes are read back only after a world step.
 */
#include "game/mechanisms/objects/lamp_object.h"

#include <gtest/gtest.h>

#include "engine/io/application.h"
#include "engine/render/particle_system.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/trigger.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/objects/lamp_face.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "testkit/game/blend_scene.h"

namespace {

using blendtest::Shown;
using engine::Color;

// Four frames make up the 0.2 s blend, so two steps land in its middle and five go past its end.
constexpr float kFrame = 0.05f;
const Color kOff{0.1f, 0.1f, 0.1f, 1.0f};
const Color kOn{0.9f, 0.7f, 0.5f, 1.0f};

/// A lamp with its box, light and glow, one lamp face below it with its frame, glow and motes, and one
/// trigger; the blend service. Not started.
struct LampScene {
    // Declared before the materials, so the world already exists when their initialisers run.
    testkit::TestWorld world{kFrame};
    engine::Material* boxOff = blendtest::MakeMaterial("BoxOff", kOff);
    engine::Material* boxOn = blendtest::MakeMaterial("BoxOn", kOn);
    // The light has its own pair of materials with the same colours as the box's. The looks are
    // compared by pointer, so mixing up the two pairs would still show.
    engine::Material* lightOff = blendtest::MakeMaterial("LightOff", kOff);
    engine::Material* lightOn = blendtest::MakeMaterial("LightOn", kOn);
    engine::Material* faceOff = blendtest::MakeMaterial("FaceOff", kOff);
    engine::Material* faceOn = blendtest::MakeMaterial("FaceOn", kOn);
    MaterialBlendService* blends = nullptr;
    GameLogic::Trigger* trigger = nullptr;
    LampObject* lamp = nullptr;
    LampFace* face = nullptr;
    engine::ParticleSystem* glow = nullptr;
    engine::ParticleSystem* motes = nullptr;

    LampScene() {
        RegisterMaterialsTypes();
        RegisterLogicTypes();
        RegisterObjectsTypes();
        blends = world.Spawn<MaterialBlendService>("Blends");
        trigger = world.Spawn<GameLogic::Trigger>("Trigger");
        lamp = world.Spawn<LampObject>("Lamp");
        engine::GameObject* root = lamp->gameObject();
        lamp->triggers = {trigger};
        lamp->box = blendtest::SpawnRenderer(world, "Box", boxOff, root);
        lamp->sphereLight = blendtest::SpawnRenderer(world, "Light", lightOff, root);
        lamp->boxOffMaterial = boxOff;
        lamp->boxOnMaterial = boxOn;
        lamp->lightOffMaterial = lightOff;
        lamp->lightOnMaterial = lightOn;
        glow = world.Spawn<engine::ParticleSystem>("Glow", root);
        // Stopped here, so that if it plays later, the lamp started it. The motes are stopped for
        // the same reason.
        glow->Stop();
        lamp->glowParticles = glow;
        // The face hangs below a holder, not directly below the lamp, and nothing hands it to the
        // lamp. The lamp has to find it deeper in its hierarchy.
        face = world.Spawn<LampFace>("Face", world.Create("Holder", root));
        face->frame = blendtest::SpawnRenderer(world, "Frame", faceOff, face->gameObject());
        face->glow = blendtest::SpawnRenderer(world, "FaceGlow", faceOff, face->gameObject());
        face->frameOffMaterial = face->glowOffMaterial = faceOff;
        face->frameOnMaterial = face->glowOnMaterial = faceOn;
        motes = world.Spawn<engine::ParticleSystem>("Motes", face->gameObject());
        motes->Stop();
        face->moteParticles = motes;
    }

    // Scans all the service's slots and returns the first one that names this renderer, or null if
    // there is none. The pointer leads into the service's own slot, so read it before stepping the
    // world again.
    const MaterialBlendService::BlendOperation* BlendOf(const engine::Renderer* renderer) const {
        for (int i = 0; i < MaterialBlendService::MAX_NUM_BLENDERS; ++i)
            if (blends->blendOperation(i).renderer.Get() == renderer) return &blends->blendOperation(i);
        return nullptr;
    }
    /// Every renderer of the lamp and its face is blending to its on (or off) look over 0.2 s.
    void ExpectLook(bool on) const {
        const struct {
            const engine::Renderer* renderer;
            const engine::Material* off;
            const engine::Material* on;
        } rows[] = {{lamp->box.Get(), boxOff, boxOn},
                    {lamp->sphereLight.Get(), lightOff, lightOn},
                    {face->frame.Get(), faceOff, faceOn},
                    {face->glow.Get(), faceOff, faceOn}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.renderer->gameObject()->name);
            const MaterialBlendService::BlendOperation* blend = BlendOf(row.renderer);
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_NE(blend, nullptr);
            // Compares the material the blend is heading for, so the look can be checked one step
            // after the change, without waiting for the blend to finish.
            EXPECT_EQ(blend->endMaterial.Get(), on ? row.on : row.off);
            EXPECT_FLOAT_EQ(blend->duration, 0.2f);
        }
        EXPECT_EQ(glow->isPlaying(), on);
        EXPECT_EQ(motes->isPlaying(), on);
    }
};

/// Puts the play flag back whatever the test does.
struct EditMode {
    EditMode() { engine::Application::SetPlaying(false); }
    ~EditMode() { engine::Application::SetPlaying(true); }
};

}  // namespace

TEST(LampObject, ADisabledTriggerLightsTheLampUntilEnabledThenTheFiringDoes) {
    LampScene s;
    s.trigger->triggerEnabled = false;
    s.world.Step();
    ASSERT_EQ(s.lamp->lampFaces().size(), 1u);
    EXPECT_TRUE(s.lamp->isOn());
    s.ExpectLook(true);

    // Enabling is enough to turn the lamp off, because an enabled trigger counts only once it
    // fires. The forced on and off below then switch it both ways.
    s.trigger->EnableTrigger();
    s.world.Step();
    EXPECT_FALSE(s.lamp->isOn());
    s.ExpectLook(false);

    s.trigger->ForceOnAction();
    s.world.Step();
    EXPECT_TRUE(s.lamp->isOn());
    s.ExpectLook(true);

    s.trigger->ForceOffAction();
    s.world.Step();
    EXPECT_FALSE(s.lamp->isOn());
}

TEST(LampObject, TurningBackWithinTheBlendContinuesFromWhereItWas) {
    LampScene s;
    s.lamp->triggers.clear();  // scene logic alone turns it
    s.world.Step();
    s.lamp->TurnOn();
    s.world.Step(2);  // 0.1 s of the 0.2 s blend
    const Color halfway = Shown(*s.lamp->box);
    // Red runs from 0.1 to 0.9, so this accepts 0.2 to 0.8: clearly under way, without pinning the
    // exact frame at which the blend began.
    EXPECT_GT(halfway.r, kOff.r + 0.1f);
    EXPECT_LT(halfway.r, kOn.r - 0.1f);
    s.lamp->TurnOff();
    s.world.Step();
    // Heading back to off from the halfway colour, not from the on look.
    const Color back = Shown(*s.lamp->box);
    // Restarting from the on look would put red above the halfway value, and jumping straight to
    // off would leave it at 0.1. Both are ruled out.
    EXPECT_LT(back.r, halfway.r);
    EXPECT_GT(back.r, kOff.r);
    s.world.Step(5);
    blendtest::ExpectColourNear(Shown(*s.lamp->box), kOff);
}

TEST(LampObject, OutsidePlayTheLampAndItsFacesSetTheSharedMaterials) {
    LampScene s;
    // One step in play lets the lamp start and find its face before the flag is cleared.
    s.world.Step();
    // Declared after the scene, so it is destroyed first and play is back on before the scene is
    // torn down.
    EditMode edit;
    s.lamp->TurnOn();
    // Checked with no step in between, since outside play the change must be complete when TurnOn
    // returns.
    EXPECT_EQ(s.lamp->box->sharedMaterial(), s.boxOn);
    EXPECT_EQ(s.lamp->sphereLight->sharedMaterial(), s.lightOn);
    EXPECT_EQ(s.face->frame->sharedMaterial(), s.faceOn);
    EXPECT_EQ(s.face->glow->sharedMaterial(), s.faceOn);
    EXPECT_EQ(s.BlendOf(s.lamp->box.Get()), nullptr);
    EXPECT_FALSE(s.glow->isPlaying());
    s.lamp->TurnOff();
    EXPECT_EQ(s.lamp->box->sharedMaterial(), s.boxOff);
    EXPECT_EQ(s.face->glow->sharedMaterial(), s.faceOff);
}
