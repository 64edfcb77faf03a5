// The material instantiator: one named copy replaces the searched material on the active renderers
// below its root and nowhere else; without a material or a root it makes nothing.

#include "game/mechanisms/materials/material_instantiator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/register_animation_types.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/foundation/services/register_services_types.h"
#include "game/logic/register_logic_types.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "testkit/test_world.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using Slots = std::vector<Material*>;

// Holds a world and two plain materials, glass to be searched for and iron to be left alone.
// Renderers get the materials themselves, so comparing pointers tells whether a slot was replaced.
struct Scene {
    testkit::TestWorld world;
    Material* glass = nullptr;
    Material* iron = nullptr;

    // Types are registered before the materials are made and before a test adds any component.
    Scene() {
        engine::RegisterAnimationTypes();
        RegisterServicesTypes();
        RegisterLogicTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterMaterialsTypes();
        glass = Make("Glass", {0.2f, 0.4f, 0.6f, 1.0f});
        iron = Make("Iron", {0.3f, 0.3f, 0.3f, 1.0f});
    }
    static Material* Make(const char* name, engine::Color color) {
        Material* material = Material::Create(engine::Shader::Find(engine::Shader::kUberName));
        material->name = name;
        material->SetColor(color);
        return material;
    }
    // Assigns the slots as shared materials, so no per-renderer copy is made and each slot still
    // points to the asset until the instantiator replaces it.
    MeshRenderer* Renderer(const char* name, engine::GameObject* parent, Slots slots) {
        auto* renderer = world.Spawn<MeshRenderer>(name, parent);
        renderer->SetSharedMaterials(slots);
        return renderer;
    }
    /// Set up with its fields in place, as a loaded scene sets them.
    MaterialInstantiator* Instantiator(engine::GameObject* object, Material* material,
                                       engine::Transform* root = nullptr) {
        // The object is switched off while the component is added and its fields are set, because
        // set-up runs on activation. Added to an active object, the component would search before
        // it knew its material. Once the object is active again the copy has been made, so callers
        // can read it straight after this returns.
        object->SetActive(false);
        auto* instantiator = object->AddComponent<MaterialInstantiator>();
        instantiator->materialToSearchFor = material;
        // A null root leaves the field as the component has it, which is the case where it
        // searches its own object. A root that was set and later destroyed is a different case and
        // gives an error.
        if (root != nullptr) instantiator->parentTransformToSearch = root;
        object->SetActive(true);
        return instantiator;
    }
};

}  // namespace

// Pane, Frame and Hidden lie below the root, and the component sits on another object, Fx. The two
// active renderers get the same copy, including both glass slots of Frame, while Hidden and Fx's
// own renderer keep the asset.
TEST(MaterialInstantiator, ReplacesTheMaterialWithOneCopyOnActiveRenderersBelowItsRoot) {
    Scene scene;
    engine::GameObject* window = scene.world.Create("Window");
    MeshRenderer* pane = scene.Renderer("Pane", window, {scene.glass, scene.iron});
    MeshRenderer* frame = scene.Renderer("Frame", window, {scene.iron, scene.glass, scene.glass});
    engine::GameObject* shutter = scene.world.Create("Shutter", window);
    MeshRenderer* hidden = scene.Renderer("Hidden", shutter, {scene.glass});
    // This has to happen before the instantiator is set up, since the search looks at which
    // objects are active at that moment.
    shutter->SetActive(false);
    engine::GameObject* fx = scene.world.Create("Fx");
    MeshRenderer* own = scene.Renderer("Own", fx, {scene.glass});

    MaterialInstantiator* instantiator = scene.Instantiator(fx, scene.glass, window->transform());

    Material* copy = instantiator->instantiatedMaterial();
    // Stops the test on null, as the copy is dereferenced from here on.
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, scene.glass);
    EXPECT_EQ(copy->name, "Glass_MaterialInstantiator");
    EXPECT_EQ(copy->color(), scene.glass->color());
    // Slot order and the iron entries stay as they were; only the slots that held glass change.
    EXPECT_EQ(pane->sharedMaterials(), (Slots{copy, scene.iron}));
    EXPECT_EQ(frame->sharedMaterials(), (Slots{scene.iron, copy, copy}));
    EXPECT_EQ(hidden->sharedMaterial(), scene.glass) << "inactive renderers are not searched";
    EXPECT_EQ(own->sharedMaterial(), scene.glass) << "its own object lies outside the root";

    // Writing to the copy after the replacement shows that it has its own property values and
    // doesn't pass them on to the asset.
    copy->SetFloat("_GlowAmount", 1.0f);
    EXPECT_EQ(scene.glass->GetFloat("_GlowAmount"), 0.0f) << "the asset stays untouched";
}

TEST(MaterialInstantiator, WithoutARootItSearchesItsOwnObjectAndBelow) {
    Scene scene;
    engine::GameObject* lamp = scene.world.Create("Lamp");
    MeshRenderer* own = scene.Renderer("Own", lamp, {scene.glass});
    MeshRenderer* shade = scene.Renderer("Shade", lamp, {scene.glass});
    // The component goes on Own's object, not on Lamp. Shade hangs below the same parent but not
    // below Own, so it is out of reach.
    MaterialInstantiator* instantiator = scene.Instantiator(own->gameObject(), scene.glass);
    EXPECT_EQ(own->sharedMaterial(), instantiator->instantiatedMaterial());
    EXPECT_EQ(shade->sharedMaterial(), scene.glass) << "a sibling is not below it";
}

// Covers both ways set-up can fail, no material and a root that no longer exists. Each leaves the
// copy null and logs one error.
TEST(MaterialInstantiator, WithoutAMaterialOrRootItMakesNoCopy) {
    Scene scene;
    MeshRenderer* pane = scene.Renderer("Pane", nullptr, {scene.glass});

    scene.world.log().ExpectError("has no material to search for");
    EXPECT_EQ(scene.Instantiator(pane->gameObject(), nullptr)->instantiatedMaterial(), nullptr);

    scene.world.log().ExpectError("searches below a transform that is gone");
    auto* fx = scene.world.Create("Fx");
    // Built by hand rather than with the Instantiator helper, because the root must be destroyed
    // between setting the field and activating the object. The helper does both in one call.
    fx->SetActive(false);
    auto* component = fx->AddComponent<MaterialInstantiator>();
    component->materialToSearchFor = scene.glass;
    component->parentTransformToSearch = pane->transform();
    engine::Object::Destroy(pane->gameObject());
    // This step lets the destruction go through before the object wakes. The component then finds
    // a root that was set but is gone, and must not fall back to searching its own object.
    scene.world.Step();
    fx->SetActive(true);
    EXPECT_EQ(component->instantiatedMaterial(), nullptr);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "has no material to search for"), 1);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "searches below a transform that is gone"), 1);

    // The static function accepts a null root or a null material and returns null, so callers have
    // to check the result.
    EXPECT_EQ(MaterialInstantiator::InstantiateMaterial(nullptr, scene.glass), nullptr);
    EXPECT_EQ(MaterialInstantiator::InstantiateMaterial(fx->transform(), nullptr), nullptr);
}
