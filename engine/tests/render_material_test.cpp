// Materials as property bags, renderer material slots and instances, shaders as data and globals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// Checks materials from the property level up to the renderers that hold them, then the shaders
// behind them. A property read looks at the material's own value first, then at the shader's
// default, then falls back to zero, and several tests rest on that chain. Renderer tests follow a
// shared material as it is replaced in its slot by a private instance on first access. Shader
// tests cover registering by name, property ids, and globals that live in static state and are
// cleared between test worlds. Colours are compared here per channel within 1e-6, as blending can
// leave rounding.
void ExpectColor(Color expected, Color actual) {
    EXPECT_NEAR(expected.r, actual.r, 1e-6f);
    EXPECT_NEAR(expected.g, actual.g, 1e-6f);
    EXPECT_NEAR(expected.b, actual.b, 1e-6f);
    EXPECT_NEAR(expected.a, actual.a, 1e-6f);
}

// Makes a new material on each call, so tests can change one without touching another from the
// same helper.
Material* Uber() {
    return Material::Create(Shader::Find(Shader::kUberName));
}

TEST(Material, LerpHalfwayGivesTheMidColoursAndFloats) {
    testkit::TestWorld world;
    Material* a = Uber();
    a->SetColor("_Color", Color::red);
    a->SetFloat("_GlowAmount", 0.0f);
    a->SetColor("_TintColor", Color(0, 0, 0, 0));  // not declared by the shader: lerped all the same
    a->SetVector("_Offset", Vector4(1, 1, 1, 1));
    Material* b = Uber();
    b->SetColor("_Color", Color::blue);
    b->SetFloat("_GlowAmount", 1.0f);
    b->SetFloat("_Fill", 0.5f);  // a reads the shader's default 0
    b->SetColor("_TintColor", Color(1, 1, 1, 1));
    Material* target = Uber();
    // Given a value that differs from a's, so that both copying and blending the vector would
    // show.
    target->SetVector("_Offset", Vector4(7, 7, 7, 7));

    target->Lerp(*a, *b, 0.5f);

    // Red (1, 0, 0, 1) and blue (0, 0, 1, 1) meet at (0.5, 0, 0.5, 1), alpha included.
    ExpectColor(Color(0.5f, 0, 0.5f, 1), target->GetColor("_Color"));
    ExpectColor(Color(0.5f, 0.5f, 0.5f, 0.5f), target->GetColor("_TintColor"));
    EXPECT_FLOAT_EQ(0.5f, target->GetFloat("_GlowAmount"));
    // a has no value of its own and reads 0, b holds 0.5, so the result is 0 + (0.5 - 0) * 0.5 =
    // 0.25.
    EXPECT_FLOAT_EQ(0.25f, target->GetFloat("_Fill"));
    EXPECT_EQ(Vector4(7, 7, 7, 7), target->GetVector("_Offset")) << "vectors are not lerped";

    // A t of 3 counts as 1 and gives b's value. Unclamped, the glow would come out as 0 + 3 * 1 =
    // 3.
    target->Lerp(*a, *b, 3.0f);
    EXPECT_FLOAT_EQ(1.0f, target->GetFloat("_GlowAmount")) << "t is clamped";
}

TEST(Material, UnsetPropertiesReadTheShaderDefaultOrZero) {
    testkit::TestWorld world;
    Material* m = Uber();
    Material* bare = Material::Create(nullptr);
    struct Case {
        const char* name;
        const Material* material;
        const char* property;
        bool has;
        Color color;
    };
    // The rows also read properties through the wrong type: a float read as a colour gives clear,
    // and a colour read as a float gives 0. Neither is an error.
    const Case cases[] = {
        {"declared colour", m, "_Color", true, Color::white},
        {"declared float", m, "_GlowInteractive", true, Color::clear},
        {"undeclared", m, "_NotAProperty", false, Color::clear},
        {"no shader", bare, "_Color", false, Color::clear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.has, c.material->HasProperty(c.property));
        ExpectColor(c.color, c.material->GetColor(c.property));
        // The same zero and null are expected for each row, whether the property is declared,
        // undeclared or without a shader.
        EXPECT_EQ(0.0f, c.material->GetFloat(c.property));
        EXPECT_EQ(nullptr, c.material->GetTexture(c.property));
    }
    m->SetFloat("_NotAProperty", 2.0f);
    EXPECT_TRUE(m->HasProperty("_NotAProperty")) << "a set property counts as present";
    // Set as a float by name and read as an int by id, so both the number and the key are
    // converted to reach one property.
    EXPECT_EQ(2, m->GetInt(Shader::PropertyToID("_NotAProperty")));
}

TEST(Material, TexturesKeepOffsetAndScaleAndColoursReadAsVectors) {
    testkit::TestWorld world;
    Material* m = Uber();
    Texture2D* texture = Texture2D::Create(2, 2);
    // Scale goes in before the texture and offset after it, so setting the texture must not reset
    // a scale already there.
    m->SetTextureScale("_MainTex", {2, 3});
    m->SetTexture("_MainTex", texture);
    m->SetTextureOffset("_MainTex", {0.5f, 0.25f});
    EXPECT_EQ(texture, m->mainTexture());
    EXPECT_EQ(Vector2(2, 3), m->GetTextureScale("_MainTex"));
    EXPECT_EQ(Vector2(0.5f, 0.25f), m->GetTextureOffset("_MainTex"));
    EXPECT_EQ(Vector2(1, 1), m->GetTextureScale("_GlowMask")) << "an unset texture has unit scale";

    m->SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Colours and vectors are two views of one value, with r, g, b, a read as x, y, z, w.
    EXPECT_EQ(Vector4(0.1f, 0.2f, 0.3f, 0.4f), m->GetVector("_Color"));

    // The material is not told to drop the texture. The getter has to notice that the object is
    // gone and answer null.
    Object::DestroyImmediate(texture);
    EXPECT_EQ(nullptr, m->mainTexture()) << "a destroyed texture reads as none";
}

TEST(Material, CopiesCarryPropertiesKeywordsAndQueue) {
    testkit::TestWorld world;
    Material* source = Uber();
    source->name = "Wall";
    source->SetColor(Color::green);
    source->SetFloat("_GlowInteractive", 1.0f);
    source->EnableKeyword("GLOW_ON");
    source->SetRenderQueue(2450);

    // Creating from a material takes everything over, the name and shader included, unlike
    // CopyPropertiesFromMaterial further down.
    Material* copy = Material::Create(*source);
    EXPECT_EQ("Wall", copy->name);
    EXPECT_EQ(source->shader(), copy->shader());
    ExpectColor(Color::green, copy->color());
    EXPECT_EQ(1.0f, copy->GetFloat("_GlowInteractive"));
    EXPECT_TRUE(copy->IsKeywordEnabled("GLOW_ON"));
    EXPECT_EQ(2450, copy->renderQueue());

    // Changes on the copy must stay there. If the two shared their property or keyword storage,
    // the source would turn blue and lose its keyword.
    copy->SetColor(Color::blue);
    copy->DisableKeyword("GLOW_ON");
    ExpectColor(Color::green, source->color());
    EXPECT_TRUE(source->IsKeywordEnabled("GLOW_ON"));

    // Starts from a different shader, so that a copy which also replaced the shader would be
    // caught.
    Material* other = Material::Create(Shader::Find(Shader::kUnlitColorName));
    other->CopyPropertiesFromMaterial(*source);
    EXPECT_EQ(Shader::Find(Shader::kUnlitColorName), other->shader()) << "the shader stays";
    ExpectColor(Color::green, other->color());
    EXPECT_TRUE(other->IsKeywordEnabled("GLOW_ON"));
}

TEST(Material, RenderQueueFollowsTheShaderUntilSet) {
    testkit::TestWorld world;
    ShaderDescription glass;
    glass.name = "Content/Glass";
    glass.renderQueue = RenderQueue::Transparent;
    Material* m = Material::Create(Shader::Register(glass));
    EXPECT_EQ(RenderQueue::Transparent, m->renderQueue());
    // Zero must be stored as a set value, so it cannot double as the mark for "not set".
    m->SetRenderQueue(0);
    EXPECT_EQ(0, m->renderQueue()) << "queue 0 is a real queue";
    // Minus one drops the material's own queue, and reads go back to the shader's Transparent
    // queue.
    m->SetRenderQueue(-1);
    EXPECT_EQ(RenderQueue::Transparent, m->renderQueue());
}

class MaterialRendererTest : public ::testing::Test {
  protected:
    // Leaves one renderer with a red shared material in its slot. No test instance exists yet, so
    // the first call to material() inside a test is the one that makes it.
    void SetUp() override {
        shared = Uber();
        shared->name = "Shared";
        shared->SetColor(Color::red);
        renderer = world.Spawn<MeshRenderer>("A");
        renderer->SetSharedMaterial(shared);
    }
    testkit::TestWorld world;
    Material* shared = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(MaterialRendererTest, MaterialIsOneStableInstanceAndLeavesTheSharedOneAlone) {
    MeshRenderer* other = world.Spawn<MeshRenderer>("B");
    other->SetSharedMaterial(shared);

    // The first access copies the shared material and puts the copy in the slot. The later calls
    // must return that same pointer, or each read would make another material and lose earlier
    // changes.
    Material* instance = renderer->material();
    ASSERT_NE(nullptr, instance);
    EXPECT_NE(shared, instance);
    EXPECT_EQ(instance, renderer->material());
    EXPECT_EQ(instance, renderer->sharedMaterial()) << "the instance takes the slot";
    EXPECT_EQ("Shared (Instance)", instance->name);
    instance->SetColor(Color::blue);
    ExpectColor(Color::red, shared->color());
    EXPECT_EQ(shared, other->sharedMaterial());

    // The second renderer still holds the shared material, so its own first access copies that
    // one. It comes out red, not the blue given to the first renderer's instance.
    Material* otherInstance = other->material();
    EXPECT_NE(instance, otherInstance);
    ExpectColor(Color::red, otherInstance->color());

    // A new shared material is copied afresh on the next access.
    Material* next = Uber();
    // Setting a shared material ends the use of the old instance. Without that, material() would
    // go on returning the blue copy and hide the new material.
    renderer->SetSharedMaterial(next);
    Material* nextInstance = renderer->material();
    EXPECT_NE(next, nextInstance);
    EXPECT_NE(instance, nextInstance);
}

TEST_F(MaterialRendererTest, SharedMaterialsCopyChangesNothingUntilSetBack) {
    Material* replacement = Uber();
    // Both slots hold the same material, so the change to slot 1 below can be told from slot 0.
    renderer->SetSharedMaterials({shared, shared});
    std::vector<Material*> slots = renderer->sharedMaterials();
    // Edits the returned vector only. The renderer's slots change when the vector is handed back
    // through SetSharedMaterials.
    slots[1] = replacement;
    EXPECT_EQ(shared, renderer->sharedMaterials()[1]);
    renderer->SetSharedMaterials(slots);
    EXPECT_EQ(replacement, renderer->sharedMaterials()[1]);

    std::vector<Material*> instances = renderer->materials();
    ASSERT_EQ(2u, instances.size());
    EXPECT_NE(shared, instances[0]);
    EXPECT_NE(replacement, instances[1]);
    // Compares pointers slot by slot, so a second call must return the same instances in the same
    // order.
    EXPECT_EQ(instances, renderer->materials());
}

TEST_F(MaterialRendererTest, PropertyBlockIsCopiedInAndOut) {
    MaterialPropertyBlock block;
    // With no block set on the renderer, the block passed in is left empty and no error is needed.
    renderer->GetPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat("_GlowAmount", 0.75f);
    block.SetVector("_Offset", Vector4(1, 2, 3, 4));
    renderer->SetPropertyBlock(&block);
    block.SetFloat("_GlowAmount", 0.0f);  // the renderer keeps its own copy

    MaterialPropertyBlock read;
    renderer->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(0.75f, read.GetFloat("_GlowAmount"));
    EXPECT_EQ(Vector4(1, 2, 3, 4), read.GetVector("_Offset"));
    // A name missing from the block reads as zero here. The block has no shader to take a default
    // from.
    EXPECT_EQ(0.0f, read.GetFloat("_Missing"));
    // Null removes the block, which is different from setting an empty one.
    renderer->SetPropertyBlock(nullptr);
    EXPECT_FALSE(renderer->HasPropertyBlock());
}

TEST(MaterialShader, FindsRegisteredShadersByNameOnly) {
    testkit::TestWorld world;
    Shader* uber = Shader::Find("Varrow/Uber");
    ASSERT_NE(nullptr, uber);
    for (const char* name : {"_Color", "_MainTex", "_GlowInteractive", "_GlowAmount", "_Fill"})
        EXPECT_TRUE(uber->HasProperty(name)) << name;
    EXPECT_EQ(nullptr, Shader::Find("Varrow/Missing"));

    ShaderDescription description;
    description.name = "Content/Fog";
    description.properties = {{"_FogColor", ShaderPropertyType::Color, Vector4(0.5f, 0.5f, 0.5f, 1)}};
    Shader* fog = Shader::Register(description);
    EXPECT_EQ(fog, Shader::Find("Content/Fog"));
    Material* m = Material::Create(fog);
    ExpectColor(Color(0.5f, 0.5f, 0.5f, 1), m->GetColor("_FogColor"));

    // Redeclaring keeps the object, so its materials see the new defaults.
    description.properties[0].defaultValue = Vector4(1, 0, 0, 1);
    // The name is the key: a second Register with "Content/Fog" updates the shader already there
    // and returns the same pointer.
    EXPECT_EQ(fog, Shader::Register(description));
    // The material never set _FogColor itself, so it reads through to the shader and turns from
    // grey to red without being touched.
    ExpectColor(Color::red, m->GetColor("_FogColor"));

    world.log().ExpectError("needs a name");
    // A default description has an empty name, which could not be found again. It is refused with
    // an error and null.
    EXPECT_EQ(nullptr, Shader::Register(ShaderDescription{}));
}

TEST(MaterialShader, PropertyIdsAreStableAcrossResets) {
    int id = 0;
    {
        // The inner scope ends this world before the next one starts, which puts a reset between
        // the two lookups of the same name.
        testkit::TestWorld world;
        id = Shader::PropertyToID("_mousePosition");
        EXPECT_NE(0, id);
        EXPECT_EQ(id, Shader::PropertyToID("_mousePosition"));
        // Names differ by case alone and still get separate ids.
        EXPECT_NE(id, Shader::PropertyToID("_MousePosition"));
    }
    testkit::TestWorld world;
    // Ids must outlive the reset, since code may keep one in a variable as this test does. A
    // renumbering would point it at another property.
    EXPECT_EQ(id, Shader::PropertyToID("_mousePosition"));
    EXPECT_EQ("_mousePosition", Shader::IDToName(id));
}

TEST(MaterialShader, GlobalsAreSetReadAndClearedByReset) {
    {
        testkit::TestWorld world;
        Shader::SetGlobalVector("_mousePosition", Vector4(1, 2, 3, 4));
        Shader::SetGlobalFloat("_Time", 2.5f);
        Shader::EnableKeyword("GLOBAL_MOUSE_CENTERED_GLOW_ON");
        // Set by name and read by id, which must reach the same global.
        EXPECT_EQ(Vector4(1, 2, 3, 4), Shader::GetGlobalVector(Shader::PropertyToID("_mousePosition")));
        EXPECT_FLOAT_EQ(2.5f, Shader::GetGlobalFloat("_Time"));
        EXPECT_TRUE(Shader::IsKeywordEnabled("GLOBAL_MOUSE_CENTERED_GLOW_ON"));
        Shader::DisableKeyword("GLOBAL_MOUSE_CENTERED_GLOW_ON");
        EXPECT_FALSE(Shader::IsKeywordEnabled("GLOBAL_MOUSE_CENTERED_GLOW_ON"));
        // Switched on again so that it is on when the world ends. Left off, the check after the
        // reset would pass even if keywords were never cleared.
        Shader::EnableKeyword("GLOBAL_MOUSE_CENTERED_GLOW_ON");
    }
    testkit::TestWorld world;
    // A global that is not set reads as zero, so the old (1, 2, 3, 4) must be gone.
    EXPECT_EQ(Vector4(0, 0, 0, 0), Shader::GetGlobalVector("_mousePosition"));
    EXPECT_FALSE(Shader::IsKeywordEnabled("GLOBAL_MOUSE_CENTERED_GLOW_ON"));
    EXPECT_NE(nullptr, Shader::Find(Shader::kUberName)) << "built-ins come back after a reset";
}

}  // namespace
