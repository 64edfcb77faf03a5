// Overrides as scene data carries them, and the include-inactive scene search.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/io/file_system.h"
#include "engine/physics/box_collider.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/scene/engine_types.h"
#include "engine/scene/scene_file.h"
#include "tavik-common/orientation-override/i_orientation_override.h"
#include "tavik-common/orientation-override/orientation_box_collider_override.h"
#include "tavik-common/orientation-override/orientation_material_float_property_override.h"
#include "tavik-common/orientation-override/orientation_material_override.h"
#include "tavik-common/orientation-override/orientation_transform_override.h"
#include "tavik-common/orientation-override/orientation_utils.h"
#include "tavik-common/orientation-override/orientation_visibility_override.h"
#include "tavik-common/orientation-override/register_orientation_override_types.h"
#include "testkit/test_world.h"

namespace orientationtest {

using namespace TavikCommon;

/// Names assets by their name both ways, as a scene file does.
class AssetRefs final : public engine::IRefResolver, public engine::IRefWriter {
  public:
    // The records read through this resolver refer only to assets by name, so a local id resolves
    // to nothing.
    engine::Object* ResolveLocal(std::int64_t, const engine::TypeInfo*) override { return nullptr; }
    engine::Object* ResolveAsset(std::string_view name, const engine::TypeInfo* target) override {
        // Finds only what was added to Resources beforehand, which is why the test calls Asset()
        // before anything is read.
        return engine::Resources::LoadObject(name, target);
    }
    nlohmann::ordered_json WriteRef(const engine::Object& target, const engine::TypeInfo*) override {
        // The double braces build an object with one key: the material named Day becomes {"asset":
        // "Day"}, the same form that kOverrideScene uses. ResolveAsset can therefore read back
        // what this writes.
        return {{"asset", target.name}};
    }
};

// The order of the objects matters, since the test expects the overrides to be found in this
// order. The values matter too: the Box collider has the portrait size but not the portrait
// centre, while Camera and Posed already hold their portrait values. Sphere has an explicit null
// for landscape.
const char* kOverrideScene = R"({"objects": [
  {"name": "Box", "components": [
     {"type": "engine.BoxCollider", "fields": {"size": {"x": 2, "y": 1, "z": 1}}},
     {"type": "TavikCommon.OrientationBoxColliderOverride", "fields": {
        "_portrait": {"center": {"x": 0, "y": 0.5, "z": 0}, "size": {"x": 2, "y": 1, "z": 1}},
        "_landscape": {"center": {"x": 0, "y": 0, "z": 0}, "size": {"x": 4, "y": 1, "z": 1}},
        "_saveDirectlyOnPrefab": true}}]},
  {"name": "Sphere", "components": [
     {"type": "engine.SphereCollider"},
     {"type": "TavikCommon.OrientationSphereColliderOverride", "fields": {
        "_portrait": {"center": {"x": 1, "y": 0, "z": 0}, "radius": 0.5}, "_landscape": null}}]},
  {"name": "Camera", "components": [
     {"type": "engine.Camera", "fields": {"nearClipPlane": 0.1, "farClipPlane": 40}},
     {"type": "TavikCommon.OrientationCameraOverride", "fields": {
        "_portrait": {"nearClipPlane": 0.1, "farClipPlane": 40},
        "_landscape": {"nearClipPlane": 0.2, "farClipPlane": 60}}}]},
  {"name": "Material", "components": [
     {"type": "TavikCommon.OrientationMaterialOverride", "fields": {
        "_portrait": {"asset": "Day"}, "_landscape": {"asset": "Night"}}}]},
  {"name": "Floats", "components": [
     {"type": "TavikCommon.OrientationMaterialFloatPropertyOverride", "fields": {
        "_material": {"asset": "Day"},
        "_propertyPairsPortrait": [{"propertyName": "_Fill", "propertyValue": 0.1}],
        "_propertyPairsLandscape": [{"propertyName": "_Fill", "propertyValue": 0.9}]}}]},
  {"name": "Vectors", "components": [
     {"type": "TavikCommon.OrientationMaterialVector3PropertyOverride", "fields": {
        "_material": {"asset": "Night"},
        "_propertyPairsPortrait": [{"propertyName": "_Offset", "propertyValue": {"x": 1, "y": 2, "z": 3}}],
        "_propertyPairsLandscape": [{"propertyName": "_Offset", "propertyValue": {"x": 0, "y": 0, "z": 0}}]}}]},
  {"name": "Posed", "transform": {"p": [1, 2, 3]}, "components": [
     {"type": "TavikCommon.OrientationTransformOverride", "fields": {
        "_portrait": {"localPosition": {"x": 1, "y": 2, "z": 3}},
        "_landscape": {"localPosition": {"x": 3, "y": 2, "z": 1}, "localScale": {"x": 2, "y": 2, "z": 2}}}}]},
  {"name": "Shown", "components": [
     {"type": "TavikCommon.OrientationVisibilityOverride", "fields": {
        "_visibleInPortrait": true, "_visibleInLandscape": false}}]}
]})";

// Gives each test its own world, with the engine and override types registered, plus helpers that
// turn scene text into a loaded scene.
class OrientationSceneTest : public ::testing::Test {
  protected:
    // Scene text names component types by string, so both sets are registered before a test body
    // can load a scene.
    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterOrientationOverrideTypes();
    }

    // Writes the scene into a content folder under the world's data folder and loads it from
    // there, so the data takes the route through real files. The ASSERT macros return from the
    // function they stand in, so this has to stay void.
    void LoadScene(const std::string& name, const char* text) {
        const std::filesystem::path content = world.dataFolder() / "content";
        engine::File::CreateDirectory((content / "scenes").string());
        engine::File::WriteAllText((content / "scenes" / (name + ".json")).string(), text);
        // The name is spliced between two raw strings: "Overrides" gives {"scenes":
        // ["scenes/Overrides.json"]}, which matches the path written just above.
        engine::File::WriteAllText((content / "build.json").string(),
                                   R"({"scenes": ["scenes/)" + name + R"(.json"]})");
        // Installing comes after both files are written and before the load, which asks for the
        // scene by name alone.
        ASSERT_TRUE(engine::SceneFiles::Install(content.string()));
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(name));
    }

    // The material's own name and its Resources key are kept equal. AssetRefs writes the name and
    // looks up by the key, so a difference would break the round trip.
    static engine::Material* Asset(const char* name) {
        engine::Material* material = engine::Material::Create(nullptr);
        material->name = name;
        engine::Resources::Add(name, material);
        return material;
    }

    testkit::TestWorld world;
};

TEST_F(OrientationSceneTest, ASceneCarryingEveryKindLoadsItsFieldsAndWritesThemBackUnchanged) {
    // Both materials exist before the load because the scene refers to them by name. Only Day is
    // kept in a variable, as the target of a later copy.
    engine::Material* day = Asset("Day");
    Asset("Night");
    LoadScene("Overrides", kOverrideScene);

    // Searching by the interface collects the different override types in one list.
    const auto overrides = OrientationUtils::FindObjectsOfTypeIncludingInactive<IOrientationOverride>();
    std::vector<std::string_view> names;
    for (IOrientationOverride* o : overrides) names.push_back(o->GetShortName());
    // "[MP]" appears twice because the float and the vector property overrides share one short
    // name.
    EXPECT_EQ(names,
              (std::vector<std::string_view>{"[BC]", "[SC]", "[C]", "[M]", "[MP]", "[MP]", "[T]", "[V]"}));

    // What the loaded data means, read through the components' own queries.
    auto* box = engine::GameObject::Find("Box")->GetComponent<OrientationBoxColliderOverride>();
    EXPECT_TRUE(box->IsSaveDirectlyInPrefab());
    EXPECT_FALSE(box->IsDataPortrait()) << "the collider's centre is not the portrait one";
    // Portrait and collider sizes are both (2, 1, 1), so the centre is the only difference.
    // Copying the portrait record onto the collider removes it, and the same query then turns
    // true.
    box->CopyPortraitData(box, engine::GameObject::Find("Box")->GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(box->IsDataPortrait());
    // The scene lists the override second, and index 2 allows for one component ahead of the
    // listed ones. Adding a component before it in the scene text would shift this index.
    auto* sphere = dynamic_cast<IOrientationOverride*>(engine::GameObject::Find("Sphere")->components()[2]);
    EXPECT_TRUE(sphere->IsPortraitDataValid());
    EXPECT_FALSE(sphere->IsLandscapeDataValid()) << "a null record stays absent";
    EXPECT_TRUE(dynamic_cast<IOrientationOverride*>(engine::GameObject::Find("Camera")->components()[2])
                    ->IsDataPortrait());
    auto* floats =
        engine::GameObject::Find("Floats")->GetComponent<OrientationMaterialFloatPropertyOverride>();
    EXPECT_TRUE(floats->HasMaterial());
    // The landscape list sets _Fill to 0.9 where the portrait list has 0.1, so the value read back
    // shows which list was applied.
    floats->CopyLandscapeData(floats, day);
    EXPECT_FLOAT_EQ(day->GetFloat("_Fill"), 0.9f);
    // The object's position (1, 2, 3) equals the portrait position, so this holds without a copy
    // first, unlike Box.
    EXPECT_TRUE(
        engine::GameObject::Find("Posed")->GetComponent<OrientationTransformOverride>()->IsDataPortrait());
    EXPECT_TRUE(engine::GameObject::Find("Shown")
                    ->GetComponent<OrientationVisibilityOverride>()
                    ->IsVisibleInPortrait());

    // Each component's fields, written out, read into a fresh one and written again, give the same text.
    AssetRefs refs;
    // Both option sets point at the same AssetRefs, so material references go out as names and
    // come back through Resources.
    engine::JsonWriteOptions write;
    write.refs = &refs;
    engine::JsonReadOptions read;
    read.refs = &refs;
    for (IOrientationOverride* o : overrides) {
        auto* component = dynamic_cast<engine::Component*>(o);
        // Adds the object's name to any failure below, which would otherwise not tell which pass
        // of the loop it came from.
        SCOPED_TRACE(component->gameObject()->name);
        const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(*component);
        ASSERT_NE(type, nullptr);
        const engine::Json first = engine::WriteFields(type->FromObject(component), *type, write);
        engine::Object* copy = type->NewObject();
        // The copy gets a game object before its fields are read. The overrides list was filled
        // earlier, so these copies don't join the loop.
        world.Create("Copy")->AttachComponent(static_cast<engine::Component*>(copy));
        ASSERT_TRUE(engine::ReadFields(type->FromObject(copy), *type, first, read));
        // Comparing dumped text makes key order and number formatting count, as well as the
        // values.
        EXPECT_EQ(engine::WriteFields(type->FromObject(copy), *type, write).dump(), first.dump());
        // Two empty records would also compare equal, so this requires at least two keys to have
        // been written.
        EXPECT_GT(first.size(), 1u) << first.dump();
    }
}

TEST(OrientationUtils, FindsEveryComponentOfTheActiveSceneRootByRootInactiveOnesIncluded) {
    testkit::TestWorld world;
    // Roots in creation order; within each, depth first in child order.
    engine::GameObject* first = world.Create("First");
    // Puts a child below HiddenChild and a sibling after it, so that depth-first order
    // (Grandchild, then SecondChild) differs from breadth-first order.
    engine::GameObject* hiddenChild = world.Create("HiddenChild", first);
    engine::GameObject* grandchild = world.Create("Grandchild", hiddenChild);
    engine::GameObject* secondChild = world.Create("SecondChild", first);
    engine::GameObject* inactiveRoot = world.Create("InactiveRoot");
    engine::GameObject* kept = world.Create("Kept");
    // Braced initialisers run left to right, so the components are added in the same order in
    // which the search should return them.
    std::vector<OrientationVisibilityOverride*> expected{
        first->AddComponent<OrientationVisibilityOverride>(),
        hiddenChild->AddComponent<OrientationVisibilityOverride>(),
        grandchild->AddComponent<OrientationVisibilityOverride>(),
        secondChild->AddComponent<OrientationVisibilityOverride>(),
        inactiveRoot->AddComponent<OrientationVisibilityOverride>(),
    };
    // A component of another type on the same object, which the first search must leave out and
    // the last one must find.
    first->AddComponent<engine::BoxCollider>();
    // Grandchild is not switched off itself; it is inactive only through this parent, so the
    // search has to pass through inactive objects as well as return them.
    hiddenChild->SetActive(false);
    inactiveRoot->SetActive(false);
    kept->AddComponent<OrientationVisibilityOverride>();
    // Kept carries a matching component but is absent from the expected list, because this call
    // takes it out of the active scene.
    engine::GameObject::DontDestroyOnLoad(kept);

    EXPECT_EQ(OrientationUtils::FindObjectsOfTypeIncludingInactive<OrientationVisibilityOverride>(), expected)
        << "the persistent object is not in the active scene";
    EXPECT_EQ(OrientationUtils::FindObjectsOfTypeIncludingInactive<engine::BoxCollider>().size(), 1u);
}

}  // namespace orientationtest
