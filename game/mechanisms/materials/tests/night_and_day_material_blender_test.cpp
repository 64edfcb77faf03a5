/*
 * Puts a day-and-night blender on one renderer and checks the colour the renderer shows for a
 * given time. The scene starts the renderer black and gives the blender one sky material per
 * colour, dawn, noon and dusk by default. A new time goes in through the type registry, a world
 * step follows, and only then are the shown colour and the error log read.
 */
#include "game/mechanisms/materials/night_and_day_material_blender.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/reflect/type_registry.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "testkit/game/blend_scene.h"

namespace {

using blendtest::ExpectColourNear;
using blendtest::Mix;
using blendtest::Shown;
using engine::Color;

const Color kDawn{1.0f, 0.6f, 0.4f, 1.0f};
const Color kNoon{1.0f, 1.0f, 0.9f, 1.0f};
const Color kDusk{0.3f, 0.2f, 0.5f, 1.0f};

struct SkyScene {
    testkit::TestWorld world;
    engine::MeshRenderer* sky = nullptr;
    NightAndDayMaterialBlender* blender = nullptr;

    // The renderer and the whole material list are set before the first step, so the blender never
    // runs half filled.
    explicit SkyScene(std::vector<Color> colours = {kDawn, kNoon, kDusk}) {
        RegisterMaterialsTypes();
        sky = blendtest::SpawnRenderer(world, "Sky", blendtest::MakeMaterial("Night", Color::black));
        blender = sky->gameObject()->AddComponent<NightAndDayMaterialBlender>();
        blender->meshRenderer = sky;
        for (const Color& colour : colours)
            blender->materials.emplace_back(blendtest::MakeMaterial("Sky", colour));
        world.Step();
    }

    void Show(float time) {
        const std::vector<engine::Value> argument{time};
        // A failed call by name leaves only this helper; the calling test carries on.
        ASSERT_TRUE(
            engine::TypeRegistry::Find("NightAndDayMaterialBlender")->Invoke("SetTime", blender, argument));
        world.Step();
    }
};

}  // namespace

// The whole part of the time picks the pair and the fraction weights its second colour: 1.25 is a
// quarter of the way from noon to dusk.
TEST(NightAndDayMaterialBlender, TheTimePicksThePairAndTheBlendBetweenThem) {
    SkyScene s;
    const struct {
        float time;
        Color shown;
    } cases[] = {
        {0.5f, Mix(kDawn, kNoon, 0.5f)},
        {1.25f, Mix(kNoon, kDusk, 0.25f)},
        {2.5f, Mix(kNoon, kDusk, 0.5f)},  // past the last pair: its whole part stops at the last pair
        {0.0f, kDawn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        s.Show(c.time);
        ExpectColourNear(Shown(*s.sky), c.shown);
        EXPECT_EQ(s.blender->time(), c.time);
    }
    // An unchanged time writes nothing.
    s.sky->material()->SetColor(Color::black);
    // The last case already set 0, so the black painted over the blend must survive this step.
    s.Show(0.0f);
    EXPECT_EQ(Shown(*s.sky), Color::black);
}

TEST(NightAndDayMaterialBlender, ANegativeTimeOrTooFewMaterialsIsRefusedOnce) {
    {
        SkyScene s;
        s.Show(0.5f);
        // The refused time leaves the blend for 0.5 on show, and the extra steps must not log the
        // error again.
        s.Show(-0.5f);
        s.world.Step(2);
        ExpectColourNear(Shown(*s.sky), Mix(kDawn, kNoon, 0.5f));
        s.world.log().ExpectError("cannot show time -0.5 with 3 materials");
        EXPECT_EQ(s.world.log().Count(engine::LogLevel::Error, "cannot show time"), 1);
    }
    {
        // One material makes no pair, so the renderer keeps its starting black.
        SkyScene single({kNoon});
        single.Show(0.5f);
        single.world.Step(2);
        EXPECT_EQ(Shown(*single.sky), Color::black);
        single.world.log().ExpectError("cannot show time 0.5 with 1 materials");
        EXPECT_EQ(single.world.log().Count(engine::LogLevel::Error, "cannot show time"), 1);
    }
}
