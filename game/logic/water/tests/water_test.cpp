// The water puzzle: sections' levels and shader value, ponds, falls that fill under their sources and
// hang down to the block they land on, and the cascade of sources and blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader.h"
#include "game/logic/water/register_water_types.h"
#include "game/logic/water/water_blocker.h"
#include "game/logic/water/water_fall.h"
#include "game/logic/water/water_level.h"
#include "game/logic/water/water_section.h"
#include "game/logic/water/water_source.h"
#include "game/mechanisms/materials/material_instantiator.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "testkit/test_world.h"

using engine::Vector3;
using GameLogic::WaterBlocker;
using GameLogic::WaterFall;
using GameLogic::WaterLevel;
using GameLogic::WaterSection;
using GameLogic::WaterSource;

namespace {

// At the default rate of 0.4 a second, a section's level changes by 0.04 per step, which is where
// the 0.08 and 0.92 below come from.
constexpr float kFrame = 0.1f;

// Builds the water pieces in a world with a fixed step. Objects whose components need fields set
// before they start are created inactive and switched on last.
struct WaterScene {
    testkit::TestWorld world{kFrame};

    WaterScene() {
        // SectionWithMaterial adds a MaterialInstantiator, so the materials' types are needed
        // besides the water ones.
        RegisterMaterialsTypes();
        RegisterWaterTypes();
    }

    static engine::Material* MakeMaterial(const char* name) {
        engine::Material* material =
            engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
        material->name = name;
        return material;
    }

    /// A section whose own renderer's material is copied by an instantiator on its object.
    WaterSection* SectionWithMaterial(engine::Material*& copy) {
        engine::GameObject* object = world.Create("Section");
        // The renderer, instantiator and section must all be present before activation, since the
        // instantiator looks for the material given to it here.
        object->SetActive(false);
        engine::Material* material = MakeMaterial("Water");
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({material});
        object->AddComponent<MaterialInstantiator>()->materialToSearchFor = material;
        auto* section = object->AddComponent<WaterSection>();
        object->SetActive(true);
        // Read straight after activation, without a step, so the copy has to exist by then. Tests
        // check this copy and not the material passed in.
        copy = object->GetComponent<MaterialInstantiator>()->instantiatedMaterial();
        return section;
    }

    /// A block of unit size at the point, carrying a source just below its underside.
    WaterBlocker* Block(Vector3 centre, WaterSource** carried = nullptr) {
        engine::GameObject* object = world.Create("Block");
        object->transform()->SetPosition(centre);
        object->AddComponent<engine::BoxCollider>()->size = Vector3(1, 1, 1);
        if (carried != nullptr) {
            engine::GameObject* spout = world.Create("Spout", object);
            // The block's underside is at -0.5, so at -0.6 the spout's downward ray starts outside
            // its own block and cannot hit it.
            spout->transform()->SetLocalPosition(Vector3(0, -0.6f, 0));
            *carried = spout->AddComponent<WaterSource>();
        }
        // The blocker is added after the spout because its Start collects the sources among its
        // children.
        return object->AddComponent<WaterBlocker>();
    }

    WaterSource* Source(Vector3 at, bool on) {
        auto* source = world.Spawn<WaterSource>("Source");
        source->transform()->SetPosition(at);
        source->ActivateWaterFlow = on;
        return source;
    }

    // The fall together with the pieces a test inspects, so that it need not search for them.
    struct Fall {
        WaterFall* fall = nullptr;
        engine::GameObject* tile = nullptr;
        engine::Material* tileMaterial = nullptr;
        engine::ParticleSystem* particle = nullptr;
    };

    /// A fall hanging below the source (or on its own without one), with a tile and a particle system.
    Fall MakeFall(WaterSource* source) {
        Fall made;
        // Parenting to the source matters: the fall finds its source by looking up the hierarchy.
        // With a null source it has none and can only drain.
        engine::GameObject* object = world.Create("Fall", source != nullptr ? source->gameObject() : nullptr);
        object->SetActive(false);
        made.tile = world.Create("Tile", object);
        made.tileMaterial = MakeMaterial("FallTile");
        made.tile->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({made.tileMaterial});
        // A child of the fall, where its Start looks for the first particle system.
        made.particle = world.Spawn<engine::ParticleSystem>("Splash", object);
        made.fall = object->AddComponent<WaterFall>();
        made.fall->tile = made.tile;
        // Starting empty lets the tests measure filling from 0.
        made.fall->beginEmpty = true;
        object->SetActive(true);
        return made;
    }
};

}  // namespace

TEST(WaterSection, StartFlagsSetLevelAndRateWithEmptyWinning) {
    struct Case {
        bool filled, empty;
        float level, rate;
    };
    // With neither flag the section is full and still. With both, the empty flag decides the level
    // and the rate. After one step, 1 + 0.04 is held at 1 and 0 - 0.04 at 0.
    const Case cases[] = {{false, false, 1.0f, 0.0f},
                          {true, false, 1.0f, 0.4f},
                          {false, true, 0.0f, -0.4f},
                          {true, true, 0.0f, -0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filled " << c.filled << " empty " << c.empty);
        WaterScene s;
        engine::GameObject* object = s.world.Create("Section");
        object->SetActive(false);
        auto* section = object->AddComponent<WaterSection>();
        section->beginFilled = c.filled;
        section->beginEmpty = c.empty;
        object->SetActive(true);
        s.world.Step();
        EXPECT_FLOAT_EQ(section->_fillIncrements, c.rate);
        // The first step already moves the level at the start rate, clamped to 0..1.
        EXPECT_FLOAT_EQ(section->fillAmount, std::clamp(c.level + c.rate * kFrame, 0.0f, 1.0f));
    }
}

TEST(WaterSection, LevelMovesByRateClampedAndReachesTheMaterialOnTheNextStep) {
    WaterScene s;
    engine::Material* copy = nullptr;
    WaterSection* section = s.SectionWithMaterial(copy);
    ASSERT_NE(copy, nullptr);
    // The section is already active, but the flag still counts because it is set before the first
    // step, in which Start runs.
    section->beginEmpty = true;
    s.world.Step();
    EXPECT_FLOAT_EQ(copy->GetFloat("_FillAmount"), 0.0f);

    section->StartFlow();
    EXPECT_FLOAT_EQ(copy->GetFloat("_FillAmount"), 0.0f) << "the operations leave the material to the step";
    // Two steps of 0.04 give 0.08, and the material shows the level of the same step, not the one
    // before.
    s.world.Step(2);
    EXPECT_NEAR(section->fillAmount, 0.08f, 1e-5f);
    EXPECT_NEAR(copy->GetFloat("_FillAmount"), 0.08f, 1e-5f);

    // At the old rate three more steps would only reach 0.2, so a full level shows that StartFlow
    // took up the new speed, and exactly 1 shows the upper clamp.
    section->fillSpeed = 5.0f;
    section->StartFlow();
    s.world.Step(3);
    EXPECT_FLOAT_EQ(section->fillAmount, 1.0f);

    // The level drops at once, but the material keeps its old 1 until the next step writes it.
    section->BeginEmpty();
    EXPECT_FLOAT_EQ(copy->GetFloat("_FillAmount"), 1.0f);
    s.world.Step();
    EXPECT_FLOAT_EQ(copy->GetFloat("_FillAmount"), 0.0f);
    EXPECT_TRUE(section->IsEmpty());
}

TEST(WaterSection, WithoutAnInstantiatorTheLevelStillMoves) {
    WaterScene s;
    // No renderer and no instantiator, so there is no material to write to. Two draining steps
    // take the full level from 1 to 0.92.
    auto* section = s.world.Spawn<WaterSection>("Bare");
    s.world.Step();
    section->StopFlow();
    s.world.Step(2);
    EXPECT_NEAR(section->fillAmount, 0.92f, 1e-5f);
}

TEST(WaterLevel, PondFlagTogglesAndEmptinessFollowsTheSection) {
    WaterScene s;
    auto* pond = s.world.Spawn<WaterLevel>("Pond");
    // The section reference is still unset, and a pond without one does not count as empty.
    EXPECT_FALSE(pond->IsWaterEmpty()) << "without a section";
    pond->waterSection = s.world.Spawn<WaterSection>("PondWater");
    s.world.Step();

    // PondIsFilled is the toggle and IsPondFilled the query, so two calls bring the flag back to
    // false.
    pond->PondIsFilled();
    EXPECT_TRUE(pond->IsPondFilled());
    pond->PondIsFilled();
    EXPECT_FALSE(pond->IsPondFilled());

    EXPECT_FALSE(pond->IsWaterEmpty());
    // No step follows, so the pond must ask its section anew on each call.
    pond->waterSection->fillAmount = 0.0f;
    EXPECT_TRUE(pond->IsWaterEmpty());
}

TEST(WaterFall, FillsUnderItsSourceAndDrainsWithParticlesStoppedWithoutOne) {
    WaterScene s;
    WaterSource* source = s.Source({0, 10, 0}, true);
    WaterScene::Fall under = s.MakeFall(source);
    WaterScene::Fall alone = s.MakeFall(nullptr);
    // MakeFall asked for an empty start; both flags are turned round before the first step so that
    // this fall has water to lose.
    alone.fall->beginEmpty = false;
    alone.fall->beginFilled = true;

    s.world.Step();
    EXPECT_TRUE(under.particle->isPlaying());
    EXPECT_FLOAT_EQ(under.fall->_fillIncrements, 0.4f);
    // The first step only sets the rate, because the level moves before the flow is chosen. Two
    // further steps therefore give 0.08, not 0.12 for all three.
    s.world.Step(2);
    EXPECT_NEAR(under.fall->fillAmount, 0.08f, 1e-5f);

    // Without a source among its parents the fall stops its particles and drains, even though it
    // began filled.
    EXPECT_FALSE(alone.particle->isPlaying());
    EXPECT_FLOAT_EQ(alone.fall->_fillIncrements, -0.4f);
    EXPECT_LT(alone.fall->fillAmount, 1.0f);

    // The fall reads its source's flag in every update, so one step is enough to turn it to
    // draining.
    source->StopWaterfall();
    s.world.Step();
    EXPECT_FALSE(under.particle->isPlaying());
    EXPECT_FLOAT_EQ(under.fall->_fillIncrements, -0.4f);
}

TEST(WaterFall, WaitsForHalfFullParentsButKeepsFillingOnceStarted) {
    WaterScene s;
    WaterSource* source = s.Source({0, 10, 0}, true);
    // The parent's own source is off, so it stays at level 0 and holds the child back. It stands 5
    // units aside, away from the child's column.
    WaterScene::Fall parent = s.MakeFall(s.Source({5, 10, 0}, false));
    WaterScene::Fall child = s.MakeFall(source);
    child.fall->parentWaterFall = {parent.fall};

    s.world.Step(3);
    // The child's source is on, so only the parent can be what holds it back. The rate is still
    // the one from its empty start.
    EXPECT_FLOAT_EQ(child.fall->_fillIncrements, -0.4f) << "parent below half: not started";
    EXPECT_FLOAT_EQ(child.fall->fillAmount, 0.0f);

    // The parent's source is still off, so it soon drains again, but one step takes at most 0.04.
    // It is well above half whichever fall updates first.
    parent.fall->BeginFilled();
    s.world.Step();
    EXPECT_FLOAT_EQ(child.fall->_fillIncrements, 0.4f);

    // The parent drains below half; the child keeps filling until its own source stops.
    parent.fall->fillAmount = 0.1f;
    s.world.Step(3);
    EXPECT_FLOAT_EQ(child.fall->_fillIncrements, 0.4f);
    // The source is checked before the parents, so its stop ends the filling whatever their level.
    source->StopWaterfall();
    s.world.Step();
    EXPECT_FLOAT_EQ(child.fall->_fillIncrements, -0.4f);
}

TEST(WaterFall, ColumnHangsDownToTheBlockOrToItsFullHeight) {
    WaterScene s;
    WaterSource* source = s.Source({0, 10, 0}, true);
    WaterScene::Fall made = s.MakeFall(source);
    // Uneven x and z values would reveal a resize that overwrites the whole scale or position in
    // place of y alone.
    made.tile->transform()->SetLocalScale({2, 1, 3});
    made.tile->transform()->SetLocalPosition({4, 0, 5});

    // Checks one height in three places. For 6, the tile's y scale is 6, its local y is -3 and its
    // texture repeats 6 times vertically, while the other axes keep their values.
    auto expectHeight = [&](float h) {
        const Vector3 scale = made.tile->transform()->localScale();
        const Vector3 position = made.tile->transform()->localPosition();
        EXPECT_FLOAT_EQ(scale.x, 2.0f);
        EXPECT_FLOAT_EQ(scale.y, h);
        EXPECT_FLOAT_EQ(scale.z, 3.0f);
        EXPECT_FLOAT_EQ(position.x, 4.0f);
        EXPECT_FLOAT_EQ(position.y, -h / 2.0f);
        EXPECT_FLOAT_EQ(position.z, 5.0f);
        EXPECT_FLOAT_EQ(made.tileMaterial->GetTextureScale("_MainTex").y, h);
        EXPECT_FLOAT_EQ(made.tileMaterial->GetTextureScale("_MainTex").x, 1.0f);
    };

    // With nothing under the source the column has its default full height of 20.
    s.world.Step(2);
    SCOPED_TRACE("nothing below");
    expectHeight(20.0f);

    // The source is at 10 and the block's centre at 4, so the height is 6. It is measured to the
    // centre, not to the top face at 4.5.
    WaterBlocker* block = s.Block({0, 4, 0});
    // Two steps leave room for the fall to update before its source has found the block.
    s.world.Step(2);
    EXPECT_EQ(source->currentBlocker(), block->gameObject());
    {
        SCOPED_TRACE("block below");
        expectHeight(6.0f);
    }

    // The block is still there, but the flag makes the fall ignore it and return to full height.
    made.fall->doNotScale = true;
    s.world.Step();
    {
        SCOPED_TRACE("doNotScale");
        expectHeight(20.0f);
    }
}

// Follows one block through wet and dry, checking the flag set by the source, the sensor state and
// the spout that the block carries.
TEST(WaterSource, WetsTheBlockBelowAndReleasesItWhenTheRayMissesOrTheFlowStops) {
    WaterScene s;
    WaterSource* source = s.Source({0, 10, 0}, true);
    WaterSource* carried = nullptr;
    WaterBlocker* block = s.Block({0, 4, 0}, &carried);
    // The source has to wet the block and the block then has to switch its spout on, which can
    // take a second step if the block updates first.
    s.world.Step(2);
    EXPECT_TRUE(block->TheresWaterHere);
    EXPECT_TRUE(block->AreConditionsMet());
    EXPECT_TRUE(carried->ActivateWaterFlow);

    // The block moves away: the ray misses, the block dries and its sources switch off.
    block->transform()->SetPosition({8, 4, 0});
    // At x = 8 the unit block is far from the ray at x = 0, so the source must let go of the block
    // it held.
    s.world.Step(2);
    EXPECT_EQ(source->currentBlocker(), nullptr);
    EXPECT_FALSE(block->TheresWaterHere);
    EXPECT_FALSE(block->AreConditionsMet());
    EXPECT_FALSE(carried->ActivateWaterFlow);
}

TEST(WaterSource, AnObjectWithoutABlockStopsTheWaterAndWetsNothing) {
    WaterScene s;
    WaterSource* source = s.Source({0, 10, 0}, true);
    WaterScene::Fall made = s.MakeFall(source);
    engine::GameObject* wall = s.world.Create("Wall");
    // The wall lies between the source at 10 and the block at 2, on the same vertical line, so the
    // ray meets it first.
    wall->transform()->SetPosition({0, 7, 0});
    wall->AddComponent<engine::BoxCollider>()->size = Vector3(1, 1, 1);
    WaterBlocker* hidden = s.Block({0, 2, 0});
    s.world.Step(2);
    EXPECT_EQ(source->currentBlocker(), nullptr);
    EXPECT_FALSE(hidden->TheresWaterHere);
    // The wall carries no WaterBlocker, so the source reports none and the column keeps its full
    // height instead of ending at the wall.
    EXPECT_FLOAT_EQ(made.tile->transform()->localScale().y, 20.0f);
}

TEST(WaterBlocker, ACascadeFillsFromTheTopDownAndEmptiesTheSameWay) {
    WaterScene s;
    WaterSource* top = s.Source({0, 12, 0}, true);
    std::array<WaterSource*, 3> carried{};
    std::array<WaterBlocker*, 3> blocks{};
    // The centres are at 9, 6 and 3 and the spouts at 8.4, 5.4 and 2.4, so each spout pours onto
    // the next block down and only the first is under the top source.
    for (int i = 0; i < 3; ++i) blocks[i] = s.Block({0, 9.0f - 3.0f * i, 0}, &carried[i]);

    // Steps the world 12 times and notes for each block the first step, counted from 0, at which
    // its sensor has the wanted state. A block that never gets there keeps -1, which the
    // assertions below catch.
    auto firstFrames = [&](bool wet) {
        std::array<int, 3> frames{-1, -1, -1};
        for (int frame = 0; frame < 12; ++frame) {
            s.world.Step();
            for (int i = 0; i < 3; ++i)
                if (frames[i] < 0 && blocks[i]->AreConditionsMet() == wet) frames[i] = frame;
        }
        return frames;
    };

    const std::array<int, 3> filled = firstFrames(true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(filled[i], 0);
        EXPECT_TRUE(carried[i]->ActivateWaterFlow);
    }
    // Strict order matters: equal numbers would mean that two blocks changed in the same step and
    // not one after the other.
    EXPECT_LT(filled[0], filled[1]);
    EXPECT_LT(filled[1], filled[2]);
    EXPECT_LE(filled[2], 6) << "each link takes at most two steps";

    // Only the top source is stopped by hand; the lower ones must go off through their blocks.
    top->StopWaterfall();
    // The count starts again from 0 here, with all three blocks still wet from the first run.
    const std::array<int, 3> emptied = firstFrames(false);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(emptied[i], 0);
        EXPECT_FALSE(carried[i]->ActivateWaterFlow);
        EXPECT_FALSE(blocks[i]->TheresWaterHere);
    }
    EXPECT_LT(emptied[0], emptied[1]);
    EXPECT_LT(emptied[1], emptied[2]);
}
