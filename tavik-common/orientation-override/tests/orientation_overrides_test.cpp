// The override components: their data tests against the target, the copies in both directions, the
// property-list synchronisation and the descriptive queries.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/engine_types.h"
#include "tavik-common/orientation-override/orientation_box_collider_override.h"
#include "tavik-common/orientation-override/orientation_camera_override.h"
#include "tavik-common/orientation-override/orientation_material_float_property_override.h"
#include "tavik-common/orientation-override/orientation_material_override.h"
#include "tavik-common/orientation-override/orientation_material_vector3_property_override.h"
#include "tavik-common/orientation-override/orientation_sphere_collider_override.h"
#include "tavik-common/orientation-override/orientation_transform_override.h"
#include "tavik-common/orientation-override/orientation_visibility_override.h"
#include "tavik-common/orientation-override/register_orientation_override_types.h"
#include "testkit/test_world.h"

namespace orientationtest {

using namespace TavikCommon;
using engine::Vector3;

using FloatOverride = OrientationMaterialFloatPropertyOverride;
using VectorOverride = OrientationMaterialVector3PropertyOverride;

// Fill and Field reach private fields by name through the type registry, so both groups of types
// must be registered before a test uses them. The engine's colliders, camera and renderer have
// their own call, because RegisterOrientationOverrideTypes covers only the orientation package.
class OrientationOverridesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        RegisterOrientationOverrideTypes();
    }

    /// Sets designer fields the way scene data does.
    static void Fill(engine::Object& component, std::string_view json) {
        // ASSERT_TRUE returns from Fill alone: after a JSON error the test is marked failed but
        // the caller carries on with the fields as they are.
        ASSERT_TRUE(engine::ObjectFromJson(component, json)) << json;
    }

    /// A designer field read back through the registry.
    template <class X>
    static X& Field(engine::Object& component, std::string_view name) {
        // The type comes from the object at run time, so a plain engine::Object reference is
        // enough. X is the field's whole type, with the std::optional where there is one. The
        // returned reference points into the component, so writing through it changes the
        // component, as the tests do to empty a list or set a material.
        const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(component);
        X* value = type->FieldValue<X>(type->FromObject(&component), name);
        EXPECT_NE(value, nullptr) << name;
        return *value;
    }

    // No test here registers a project configuration, so this camera's aspect decides the
    // orientation: above 1 is landscape, otherwise portrait.
    static engine::Camera* MainCamera(float aspect) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->tag = engine::Camera::kMainCameraTag;
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetAspect(aspect);
        return camera;
    }

    static engine::Material* NewMaterial(const char* name) {
        engine::Material* material = engine::Material::Create(nullptr);
        material->name = name;
        return material;
    }

    testkit::TestWorld world;
};

TEST_F(OrientationOverridesTest, BoxSizeMatchesWithinVectorEqualityButSphereRadiusMustBeExact) {
    engine::GameObject* boxObject = world.Create("Box");
    auto* box = boxObject->AddComponent<engine::BoxCollider>();
    auto* boxOverride = boxObject->AddComponent<OrientationBoxColliderOverride>();
    // The landscape box differs from the collider set below by about 0.01 in x, and its centre,
    // left out, falls back to the record's default.
    Fill(*boxOverride,
         R"({"_portrait": {"size": {"x": 1, "y": 2, "z": 3}, "center": {"x": 0, "y": 1, "z": 0}},
                           "_landscape": {"size": {"x": 1.01, "y": 2, "z": 3}}})");
    // The size is off by a millionth, which vector equality accepts, while the landscape record's
    // 0.01 is too far. A match with the portrait record alone is enough for IsUsingOverride.
    box->size = Vector3(1.0f + 1e-6f, 2, 3);
    box->center = Vector3(0, 1, 0);
    EXPECT_TRUE(boxOverride->IsDataPortrait());
    EXPECT_FALSE(boxOverride->IsDataLandscape());
    EXPECT_TRUE(boxOverride->IsUsingOverride());

    engine::GameObject* sphereObject = world.Create("Sphere");
    auto* sphere = sphereObject->AddComponent<engine::SphereCollider>();
    auto* sphereOverride = sphereObject->AddComponent<OrientationSphereColliderOverride>();
    Fill(*sphereOverride, R"({"_portrait": {"radius": 1}, "_landscape": {"radius": 2}})");
    // Floats just above 1 are about 0.00000012 apart, so this sum really is a different number and
    // the exact test must reject it. The landscape radius of 2 does not match either, hence no
    // override in use.
    sphere->radius = 1.0f + 1e-6f;
    sphere->center = Vector3(1e-6f, 0, 0);
    EXPECT_FALSE(sphereOverride->IsDataPortrait());
    EXPECT_FALSE(sphereOverride->IsUsingOverride());
    sphere->radius = 1.0f;
    EXPECT_TRUE(sphereOverride->IsDataPortrait()) << "the centre still compares with vector equality";
}

TEST_F(OrientationOverridesTest, ColliderCopiesPutTheSetOnTheColliderAndReadItBack) {
    engine::GameObject* go = world.Create();
    auto* box = go->AddComponent<engine::BoxCollider>();
    auto* boxOverride = go->AddComponent<OrientationBoxColliderOverride>();
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    auto* sphereOverride = go->AddComponent<OrientationSphereColliderOverride>();
    Fill(*boxOverride,
         R"({"_portrait": {"size": {"x": 2, "y": 2, "z": 2}, "center": {"x": 1, "y": 0, "z": 0}},
                           "_landscape": {"size": {"x": 4, "y": 1, "z": 1}}})");
    // An empty object still creates the landscape record, with radius 1 and centre zero. The later
    // read into it depends on that, because a copy never makes a missing record.
    Fill(*sphereOverride,
         R"({"_portrait": {"radius": 3, "center": {"x": 0, "y": 5, "z": 0}}, "_landscape": {}})");

    // Argument order picks the overload: override first writes the collider, collider first fills
    // the record.
    boxOverride->CopyPortraitData(boxOverride, box);
    EXPECT_EQ(box->size, Vector3(2, 2, 2));
    EXPECT_EQ(box->center, Vector3(1, 0, 0));
    boxOverride->CopyLandscapeData(boxOverride, box);
    EXPECT_EQ(box->size, Vector3(4, 1, 1));
    EXPECT_EQ(box->center, Vector3::zero) << "the record's default centre";
    sphereOverride->CopyPortraitData(sphereOverride, sphere);
    EXPECT_EQ(sphere->radius, 3.0f);
    EXPECT_EQ(sphere->center, Vector3(0, 5, 0));

    box->size = Vector3(7, 8, 9);
    box->center = Vector3(-1, -2, -3);
    boxOverride->CopyLandscapeData(box, boxOverride);
    EXPECT_EQ(Field<std::optional<BoxColliderInfo>>(*boxOverride, "_landscape")->size, Vector3(7, 8, 9));
    EXPECT_EQ(Field<std::optional<BoxColliderInfo>>(*boxOverride, "_landscape")->center, Vector3(-1, -2, -3));
    EXPECT_EQ(Field<std::optional<BoxColliderInfo>>(*boxOverride, "_portrait")->size, Vector3(2, 2, 2));
    sphere->radius = 0.25f;
    // The sphere's centre is still (0, 5, 0) from the portrait copy, so the landscape record takes
    // radius 0.25 together with that centre, and both must agree for the landscape test to hold.
    sphereOverride->CopyLandscapeData(sphere, sphereOverride);
    EXPECT_EQ(Field<std::optional<SphereColliderInfo>>(*sphereOverride, "_landscape")->radius, 0.25f);
    EXPECT_TRUE(sphereOverride->IsDataLandscape());
}

TEST_F(OrientationOverridesTest, AMissingRecordIsInvalidMatchesNothingAndACopyIsAnErrorLine) {
    engine::GameObject* go = world.Create("Bare");
    auto* box = go->AddComponent<engine::BoxCollider>();
    auto* boxOverride = go->AddComponent<OrientationBoxColliderOverride>();
    // The empty object makes a portrait record with default values, while the key left out leaves
    // the landscape record absent.
    Fill(*boxOverride, R"({"_portrait": {}})");
    EXPECT_TRUE(boxOverride->IsPortraitDataValid());
    EXPECT_TRUE(boxOverride->IsDataPortrait()) << "the record's defaults equal a new collider's";
    EXPECT_FALSE(boxOverride->IsLandscapeDataValid());
    EXPECT_FALSE(boxOverride->IsDataLandscape());

    world.log().ExpectError("[BC] copy skipped");
    // A size unlike the defaults, so that a copy writing default values in place of the absent
    // record would show.
    box->size = Vector3(5, 5, 5);
    boxOverride->CopyLandscapeData(boxOverride, box);
    EXPECT_EQ(box->size, Vector3(5, 5, 5));
    boxOverride->CopyLandscapeData(box, boxOverride);
    EXPECT_FALSE(boxOverride->IsLandscapeDataValid()) << "reading back does not make the record";
    boxOverride->CopyPortraitData(boxOverride, static_cast<engine::BoxCollider*>(nullptr));
    // The three lines come from writing an absent record, reading into an absent record, and
    // passing a null collider.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "[BC] copy skipped"), 3);
}

TEST_F(OrientationOverridesTest, CameraOverrideComparesClipPlanesExactlyAndItsCopiesDoNothing) {
    engine::GameObject* go = world.Create();
    auto* camera = go->AddComponent<engine::Camera>();
    auto* cameraOverride = go->AddComponent<OrientationCameraOverride>();
    Fill(*cameraOverride, R"({"_portrait": {"nearClipPlane": 0.5, "farClipPlane": 50},
                              "_landscape": {"nearClipPlane": 1, "farClipPlane": 80}})");
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 50.0f;
    EXPECT_TRUE(cameraOverride->IsDataPortrait());
    // The difference of 0.0001 is larger than the float step near 50, about 0.000004, so the
    // camera's value really changes and the exact comparison sees it.
    camera->farClipPlane = 50.0001f;
    EXPECT_FALSE(cameraOverride->IsDataPortrait());

    // The landscape record holds near 1 and far 80, the camera 0.5 and about 50. Each side keeping
    // its own number shows that neither direction copied.
    cameraOverride->CopyLandscapeData(cameraOverride, camera);
    EXPECT_EQ(camera->nearClipPlane, 0.5f);
    cameraOverride->CopyLandscapeData(camera, cameraOverride);
    EXPECT_EQ(Field<std::optional<CameraData>>(*cameraOverride, "_landscape")->farClipPlane, 80.0f);
}

TEST_F(OrientationOverridesTest, MaterialOverridePortraitTestAlsoNeedsTheRendererToHaveAMaterial) {
    engine::GameObject* go = world.Create();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* materialOverride = go->AddComponent<OrientationMaterialOverride>();
    // Both sets none and no material on the renderer: only the landscape test accepts that.
    EXPECT_FALSE(materialOverride->IsDataPortrait());
    EXPECT_TRUE(materialOverride->IsDataLandscape());
    EXPECT_FALSE(materialOverride->HasValidMaterialInRender());
    EXPECT_FALSE(materialOverride->IsPortraitDataValid());

    engine::Material* day = NewMaterial("Day");
    engine::Material* night = NewMaterial("Night");
    renderer->SetSharedMaterial(day);
    // Fills the portrait set from the renderer. The landscape set is still none, which no longer
    // matches once the renderer shows Day.
    materialOverride->CopyPortraitData(renderer, materialOverride);
    EXPECT_TRUE(materialOverride->IsDataPortrait());
    EXPECT_TRUE(materialOverride->IsPortraitDataValid());
    EXPECT_FALSE(materialOverride->IsDataLandscape());

    renderer->SetSharedMaterial(night);
    // Night must be stored before the portrait copy puts Day back on the renderer; the other way
    // round, both sets would hold Day and the last checks could not tell them apart.
    materialOverride->CopyLandscapeData(renderer, materialOverride);
    materialOverride->CopyPortraitData(materialOverride, renderer);
    EXPECT_EQ(renderer->sharedMaterial(), day);
    materialOverride->CopyLandscapeData(materialOverride, renderer);
    EXPECT_EQ(renderer->sharedMaterial(), night);
    EXPECT_TRUE(materialOverride->IsDataLandscape());
}

TEST_F(OrientationOverridesTest, PropertyOverridesSetAndReadTheNamedMaterialValuesInListOrder) {
    engine::Material* material = NewMaterial("Props");
    auto* floats = world.Spawn<FloatOverride>();
    Fill(*floats, R"({"_propertyPairsPortrait": [{"propertyName": "_Fill", "propertyValue": 0.25},
                                                 {"propertyName": "_Fill", "propertyValue": 0.75},
                                                 {"propertyName": "_Glow", "propertyValue": 2}],
                      "_propertyPairsLandscape": [{"propertyName": "_Fill", "propertyValue": 0}]})");
    // _Fill appears twice, so it is set to 0.25 and then to 0.75. Keeping the list order is what
    // makes the result predictable.
    floats->CopyPortraitData(floats, material);
    EXPECT_EQ(material->GetFloat("_Fill"), 0.75f) << "later pairs of one name win";
    EXPECT_EQ(material->GetFloat("_Glow"), 2.0f);
    material->SetFloat("_Fill", 0.5f);
    // The reading direction looks up the listed name: _Fill's landscape value goes from 0 to the
    // material's 0.5.
    floats->CopyLandscapeData(material, floats);
    EXPECT_EQ(
        Field<std::vector<FloatOverride::PropertyPair>>(*floats, "_propertyPairsLandscape")[0].propertyValue,
        0.5f);

    auto* vectors = world.Spawn<VectorOverride>();
    Fill(
        *vectors,
        R"({"_propertyPairsPortrait": [{"propertyName": "_Offset", "propertyValue": {"x": 1, "y": 2, "z": 3}}]})");
    // Starting from 9 in each component makes the handling of w visible: a copy that left w alone
    // would end with 9, not 0.
    material->SetVector("_Offset", engine::Vector4(9, 9, 9, 9));
    vectors->CopyPortraitData(vectors, material);
    EXPECT_EQ(material->GetVector("_Offset"), engine::Vector4(1, 2, 3, 0)) << "w is written as 0";
    material->SetVector("_Offset", engine::Vector4(4, 5, 6, 7));
    vectors->CopyPortraitData(material, vectors);
    EXPECT_EQ(
        Field<std::vector<VectorOverride::PropertyPair>>(*vectors, "_propertyPairsPortrait")[0].propertyValue,
        Vector3(4, 5, 6));
}

TEST_F(OrientationOverridesTest, SyncOverrideArraysKeepsOtherInStepWithActive) {
    using Pair = FloatOverride::PropertyPair;
    struct Case {
        const char* name;
        std::vector<Pair> active;
        std::vector<Pair> other;
        std::vector<Pair> expected;
    };
    // Pairs are matched by position, not by name: y with 20 becomes b with 20. Active's values are
    // not taken over, which is why the added pairs hold 0 and not 2 and 3.
    const Case cases[] = {
        {"other longer: cut to active's length, names taken, values kept",
         {{"a", 1}, {"b", 2}, {"c", 3}},
         {{"x", 10}, {"y", 20}, {"z", 30}, {"v", 40}, {"w", 50}},
         {{"a", 10}, {"b", 20}, {"c", 30}}},
        {"active empty: other emptied", {}, {{"x", 10}, {"y", 20}}, {}},
        {"other shorter: new pairs named as active's with value 0",
         {{"a", 1}, {"b", 2}, {"c", 3}},
         {{"x", 10}},
         {{"a", 10}, {"b", 0}, {"c", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SyncOverrideArrays edits its second argument in place, so the const case is copied
        // first.
        std::vector<Pair> other = c.other;
        FloatOverride::SyncOverrideArrays(c.active, other);
        // ASSERT rather than EXPECT, because the loop indexes c.expected up to other's size and
        // could run past its end on a mismatch.
        ASSERT_EQ(other.size(), c.expected.size());
        for (std::size_t i = 0; i < other.size(); ++i) {
            EXPECT_EQ(other[i].propertyName, c.expected[i].propertyName);
            EXPECT_EQ(other[i].propertyValue, c.expected[i].propertyValue);
        }
    }

    std::vector<VectorOverride::PropertyPair> vectors{{"old", Vector3(1, 1, 1)}};
    // The same rule with vectors: the first pair keeps (1, 1, 1) under its new name, and the added
    // one starts at zero instead of active's (6, 6, 6).
    VectorOverride::SyncOverrideArrays({{"a", Vector3(5, 5, 5)}, {"b", Vector3(6, 6, 6)}}, vectors);
    ASSERT_EQ(vectors.size(), 2u);
    EXPECT_EQ(vectors[0].propertyValue, Vector3(1, 1, 1));
    EXPECT_EQ(vectors[1].propertyName, "b");
    EXPECT_EQ(vectors[1].propertyValue, Vector3::zero);
}

TEST_F(OrientationOverridesTest, EditingOneListSyncsTheOther) {
    auto* floats = world.Spawn<FloatOverride>();
    Fill(*floats, R"({"_propertyPairsPortrait": [{"propertyName": "_A", "propertyValue": 1},
                                                 {"propertyName": "_B", "propertyValue": 2}],
                      "_propertyPairsLandscape": [{"propertyName": "_Old", "propertyValue": 7}]})");
    // The list named in the call leads. Portrait has two pairs and landscape one, so landscape
    // grows to two and its first pair becomes _A with the old 7.
    floats->OnPortraitOverridesChanged();
    auto& landscape = Field<std::vector<FloatOverride::PropertyPair>>(*floats, "_propertyPairsLandscape");
    ASSERT_EQ(landscape.size(), 2u);
    EXPECT_EQ(landscape[0].propertyName, "_A");
    EXPECT_EQ(landscape[0].propertyValue, 7.0f);
    EXPECT_EQ(landscape[1].propertyName, "_B");

    // landscape refers to the component's own list, so clearing it is the edit. The sync then runs
    // the other way and empties the portrait list, which makes the portrait data invalid.
    landscape.clear();
    floats->OnLandscapeOverridesChanged();
    EXPECT_TRUE(Field<std::vector<FloatOverride::PropertyPair>>(*floats, "_propertyPairsPortrait").empty());
    EXPECT_FALSE(floats->IsPortraitDataValid());
}

TEST_F(OrientationOverridesTest, PropertyOverridesAnswerTheirFixedQueries) {
    auto* floats = world.Spawn<FloatOverride>();
    // The component has no material and empty lists, yet the data and sync tests answer true, so
    // for the property kinds a true here says nothing about the material's values.
    EXPECT_TRUE(floats->IsDataPortrait());
    EXPECT_TRUE(floats->IsDataLandscape());
    EXPECT_TRUE(floats->IsDataInSync());
    EXPECT_TRUE(floats->IsUsingOverride());
    EXPECT_TRUE(floats->AreOverridePropertyNamesValid({}));
    EXPECT_FALSE(floats->IsShaderPropertyValid("_Fill"));
    EXPECT_TRUE(floats->IsUsingOverrideData({}));
    EXPECT_FALSE(floats->HasMaterial());
    EXPECT_TRUE(floats->IsUnnecessary()) << "nothing to override without a material";

    engine::Material* material = NewMaterial("Set");
    // Assigning through the reference sets the private field. It is the only change made, so the
    // material alone turns IsUnnecessary from true to false.
    Field<engine::Ref<engine::Material>>(*floats, "_material") = material;
    EXPECT_TRUE(floats->HasMaterial());
    EXPECT_FALSE(floats->IsUnnecessary());
}

TEST_F(OrientationOverridesTest, TransformOverrideComparesTheLocalPoseAndIsUnnecessaryWhenBothSetsHoldIt) {
    engine::GameObject* go = world.Create("Posed");
    go->transform()->SetLocalPosition(Vector3(1, 2, 3));
    go->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));
    go->transform()->SetLocalScale(Vector3(2, 2, 2));
    auto* transformOverride = go->AddComponent<OrientationTransformOverride>();
    const char* pose =
        R"({"localPosition": {"x": 1, "y": 2, "z": 3}, "localEulerAngles": {"x": 0, "y": 90, "z": 0},
                           "localScale": {"x": 2, "y": 2, "z": 2}})";
    // The pose text is spliced into the portrait key. The empty landscape object gives the default
    // pose, at the origin, unrotated and at scale one, which the transform does not hold.
    Fill(*transformOverride, std::string(R"({"_portrait": )") + pose + R"(, "_landscape": {}})");
    EXPECT_TRUE(transformOverride->IsDataPortrait());
    EXPECT_FALSE(transformOverride->IsDataLandscape());
    EXPECT_FALSE(transformOverride->IsUnnecessary());

    // Only the landscape key is given, and the portrait record must survive this second Fill:
    // IsUnnecessary needs the transform to equal both sets.
    Fill(*transformOverride, std::string(R"({"_landscape": )") + pose + "}");
    // An offset of a millionth in z stays within vector equality, so both sets still match.
    go->transform()->SetLocalPosition(Vector3(1, 2, 3 + 1e-6f));
    EXPECT_TRUE(transformOverride->IsUnnecessary()) << "the transform equals both stored sets";

    transformOverride->CopyPortraitData(transformOverride, go->transform());
    transformOverride->CopyPortraitData(go->transform(), transformOverride);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3 + 1e-6f));
    // Scale 1 against the stored 2 breaks the data test, while validity for this kind is a fixed
    // true that does not look at the pose.
    go->transform()->SetLocalScale(Vector3(1, 1, 1));
    EXPECT_FALSE(transformOverride->IsDataPortrait());
    EXPECT_TRUE(transformOverride->IsPortraitDataValid());
}

TEST_F(OrientationOverridesTest, VisibilityOverrideSetsAndComparesTheObjectsOwnActiveFlag) {
    engine::GameObject* parent = world.Create("Parent");
    engine::GameObject* go = world.Create("Shown", parent);
    auto* visibility = go->AddComponent<OrientationVisibilityOverride>();
    visibility->SetVisibleInPortrait(true);
    visibility->SetVisibleInLandscape(false);
    EXPECT_FALSE(visibility->IsUnnecessary());
    parent->SetActive(false);
    EXPECT_TRUE(visibility->IsDataPortrait()) << "an inactive parent does not change the object's own flag";
    EXPECT_FALSE(visibility->IsDataLandscape());

    visibility->CopyLandscapeData(visibility, go);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(visibility->IsDataLandscape());
    visibility->CopyPortraitData(visibility, go);
    EXPECT_TRUE(go->activeSelf());

    visibility->SetVisibleInLandscape(true);
    EXPECT_TRUE(visibility->IsVisibleInLandscape());
    EXPECT_TRUE(visibility->IsUnnecessary()) << "visible in both";
}

TEST_F(OrientationOverridesTest, DataInSyncFollowsTheOrientationTheGameRunsIn) {
    // An aspect of 0.5 makes the game portrait, so IsDataInSync compares the object with the
    // portrait flag.
    engine::Camera* camera = MainCamera(0.5f);
    engine::GameObject* go = world.Create();
    auto* visibility = go->AddComponent<OrientationVisibilityOverride>();
    visibility->SetVisibleInPortrait(true);
    visibility->SetVisibleInLandscape(false);
    EXPECT_TRUE(visibility->IsDataInSync()) << "portrait, and the object is visible";
    // Only the aspect changes. The object is left active, so the data goes out of sync, and stays
    // so until the object is switched off by hand below.
    camera->SetAspect(2.0f);
    EXPECT_FALSE(visibility->IsDataInSync()) << "landscape wants it hidden";
    go->SetActive(false);
    EXPECT_TRUE(visibility->IsDataInSync());
}

TEST_F(OrientationOverridesTest, TargetKindsFetchTheirTargetAgainWhenTheCachedOneIsNone) {
    // Each row ties one override kind to its target. The has functions downcast without a check,
    // so a row must use the same class in addOverride and has.
    struct Case {
        const char* name;
        std::function<engine::Component*(engine::GameObject*)> addOverride;
        std::function<void(engine::GameObject*)> addTarget;
        std::function<bool(engine::Component*)> has;
    };
    const Case cases[] = {
        {"box", [](engine::GameObject* go) { return go->AddComponent<OrientationBoxColliderOverride>(); },
         [](engine::GameObject* go) { go->AddComponent<engine::BoxCollider>(); },
         [](engine::Component* c) {
             return static_cast<OrientationBoxColliderOverride*>(c)->HasBoxCollider();
         }},
        {"sphere",
         [](engine::GameObject* go) { return go->AddComponent<OrientationSphereColliderOverride>(); },
         [](engine::GameObject* go) { go->AddComponent<engine::SphereCollider>(); },
         [](engine::Component* c) {
             return static_cast<OrientationSphereColliderOverride*>(c)->HasSphereCollider();
         }},
        {"camera", [](engine::GameObject* go) { return go->AddComponent<OrientationCameraOverride>(); },
         [](engine::GameObject* go) { go->AddComponent<engine::Camera>(); },
         [](engine::Component* c) { return static_cast<OrientationCameraOverride*>(c)->HasCamera(); }},
        {"material", [](engine::GameObject* go) { return go->AddComponent<OrientationMaterialOverride>(); },
         [](engine::GameObject* go) { go->AddComponent<engine::MeshRenderer>(); },
         [](engine::Component* c) { return static_cast<OrientationMaterialOverride*>(c)->HasRenderer(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = world.Create(c.name);
        engine::Component* added = c.addOverride(go);  // enabled first: it caches none
        EXPECT_FALSE(c.has(added));
        // This is the third component, after the transform and the override, which is why it is
        // found at index 2 below. The override was enabled before it existed, so only a new lookup
        // can find it.
        c.addTarget(go);
        EXPECT_TRUE(c.has(added));

        // The cached target destroyed, a new one takes its place.
        engine::Object::Destroy(go->components()[2]);
        // One step lets the destruction finish. After it the cached target counts as none, and the
        // lookup finds none either until another is added.
        world.Step();
        EXPECT_FALSE(c.has(added));
        c.addTarget(go);
        EXPECT_TRUE(c.has(added));
    }
}

TEST_F(OrientationOverridesTest, TargetKindsAreNeverUnnecessaryEvenWhenBothSetsMatch) {
    engine::GameObject* go = world.Create();
    go->AddComponent<engine::BoxCollider>();
    // The targets are set to the values an empty record holds: radius 1 for the sphere, both clip
    // planes 0 for the camera. A new box collider already equals its record's defaults.
    go->AddComponent<engine::SphereCollider>()->radius = 1.0f;
    auto* camera = go->AddComponent<engine::Camera>();
    camera->nearClipPlane = 0.0f;
    camera->farClipPlane = 0.0f;
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(NewMaterial("Same"));
    IOrientationOverride* overrides[] = {
        go->AddComponent<OrientationBoxColliderOverride>(),
        go->AddComponent<OrientationSphereColliderOverride>(),
        go->AddComponent<OrientationCameraOverride>(),
        go->AddComponent<OrientationMaterialOverride>(),
    };
    // Only the first three take their sets from JSON; the material kind gets both from the
    // renderer below. The cast goes from the interface across to the component's engine::Object
    // side, which Fill needs.
    for (int i = 0; i < 3; ++i)
        Fill(*dynamic_cast<engine::Object*>(overrides[i]), R"({"_portrait": {}, "_landscape": {}})");
    auto* materialOverride = static_cast<OrientationMaterialOverride*>(overrides[3]);
    // One material fills both sets, so both match the renderer at once.
    materialOverride->CopyPortraitData(go->GetComponent<engine::MeshRenderer>(), materialOverride);
    materialOverride->CopyLandscapeData(go->GetComponent<engine::MeshRenderer>(), materialOverride);

    for (IOrientationOverride* o : overrides) {
        SCOPED_TRACE(o->GetShortName());
        // These two checks show that the sets do match, so the false that follows cannot come from
        // a mismatch.
        EXPECT_TRUE(o->IsDataPortrait());
        EXPECT_TRUE(o->IsDataLandscape());
        EXPECT_FALSE(o->IsUnnecessary());
    }
}

TEST_F(OrientationOverridesTest, EveryKindNamesItselfAndSaysWhereItsSetsAreSaved) {
    struct Case {
        std::function<engine::Component*(engine::GameObject*)> add;
        std::string_view shortName;
        bool hasSaveFlag;
    };
    const Case cases[] = {
        {[](engine::GameObject* go) { return go->AddComponent<OrientationBoxColliderOverride>(); }, "[BC]",
         true},
        {[](engine::GameObject* go) { return go->AddComponent<OrientationSphereColliderOverride>(); }, "[SC]",
         true},
        {[](engine::GameObject* go) { return go->AddComponent<OrientationCameraOverride>(); }, "[C]", true},
        {[](engine::GameObject* go) { return go->AddComponent<OrientationMaterialOverride>(); }, "[M]", true},
        {[](engine::GameObject* go) { return go->AddComponent<FloatOverride>(); }, "[MP]", false},
        {[](engine::GameObject* go) { return go->AddComponent<VectorOverride>(); }, "[MP]", false},
        {[](engine::GameObject* go) { return go->AddComponent<OrientationTransformOverride>(); }, "[T]",
         true},
        {[](engine::GameObject* go) { return go->AddComponent<OrientationVisibilityOverride>(); }, "[V]",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortName);
        engine::Component* component = c.add(world.Create());
        auto* o = dynamic_cast<IOrientationOverride*>(component);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetShortName(), c.shortName);
        EXPECT_FALSE(o->IsSaveDirectlyInPrefab());
        // The property kinds have no such field: the flag in their data is ignored as unknown.
        Fill(*component, R"({"_saveDirectlyOnPrefab": true})");
        EXPECT_EQ(o->IsSaveDirectlyInPrefab(), c.hasSaveFlag);

        EXPECT_EQ(o->GetGameObject(), component->gameObject());
        // The visibility row is the telling one: both its flags default to false, so an apply that
        // took effect would switch the object off and fail the check below.
        o->ApplyPortraitOverrides();
        o->ApplyLandscapeOverrides();
        o->ApplyPortraitOverridesBatch("batch");
        o->ApplyLandscapeOverridesBatch("batch");
        EXPECT_TRUE(component->gameObject()->activeSelf()) << "applying does nothing at run time";
    }
}

TEST_F(OrientationOverridesTest, GetGameObjectIsNoneOnceTheComponentIsDestroyed) {
    engine::GameObject* go = world.Create("Holder");
    auto* visibility = go->AddComponent<OrientationVisibilityOverride>();
    engine::Ref<OrientationVisibilityOverride> ref(visibility);
    // Taken before the destruction, this reference shows at the end that the object outlives its
    // component.
    engine::Ref<engine::GameObject> held = visibility->GetGameObject();
    ASSERT_EQ(held, go);

    engine::Object::Destroy(visibility);
    // The raw pointer is used for the last time here, before Step. Afterwards the component may be
    // gone, so only ref is asked about it.
    EXPECT_FALSE(visibility->GetGameObject()) << "none from the moment destruction is asked for";
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(held) << "the object itself lives on";
}

}  // namespace orientationtest
