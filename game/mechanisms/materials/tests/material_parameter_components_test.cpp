// The small material components: the render queue set on every own material below an object, a float
// driven by distance, the gyroscope-turned cube map, the local illumination frame, and the retired
// specular point.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/reflect/value.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/mechanisms/materials/gyro_cubemap_rotate.h"
#include "game/mechanisms/materials/material_local_illumination_frame.h"
#include "game/mechanisms/materials/set_render_queue.h"
#include "game/mechanisms/materials/specular_point.h"
#include "game/mechanisms/materials/variable_distance_shader_parameter.h"
#include "testkit/game/material_scene.h"
#include "testkit/game/mover_scene.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::Vector3;
using engine::Vector4;

// Compares component by component, so a failure names the one that is off.
void ExpectVector4Near(const Vector4& actual, const Vector4& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

}  // namespace

// Set-up overwrites the stored 2500 with 0 and applies it to the renderers' own material copies.
// Root has two slots and Child one; Hidden is inactive and is skipped. A later SetQueue call
// searches again, so it reaches Hidden once that is active.
TEST(SetRenderQueue, SetUpLeavesEveryOwnMaterialOfTheActiveRenderersBelowAtQueueZero) {
    MaterialScene scene;
    Material* glass = MaterialScene::Make("Glass");
    Material* iron = MaterialScene::Make("Iron");
    MeshRenderer* own = scene.Renderer("Root", nullptr, {glass, iron});
    engine::GameObject* root = own->gameObject();
    MeshRenderer* child = scene.Renderer("Child", root, {glass});
    MeshRenderer* hidden = scene.Renderer("Hidden", root, {iron});
    hidden->gameObject()->SetActive(false);
    const int shaderQueue = glass->renderQueue();
    // If the shader's own queue were 0, finding 0 after set-up would prove nothing.
    ASSERT_NE(shaderQueue, 0);

    // The lambda fills in the fields before set-up runs, so 2500 is really in place when set-up
    // replaces it.
    auto* setter = scene.AddConfigured<SetRenderQueue>(root, [](SetRenderQueue& s) { s.queueValue = 2500; });
    EXPECT_EQ(setter->queueValue, 0) << "set-up sets queue 0, not the stored value";
    for (MeshRenderer* renderer : {own, child}) {
        SCOPED_TRACE(renderer->gameObject()->name);
        for (Material* material : renderer->materials()) {
            // Setting a queue must give the renderer its own copy first; writing to the asset
            // would change each object that uses it.
            EXPECT_NE(material, glass);
            EXPECT_NE(material, iron);
            EXPECT_EQ(material->renderQueue(), 0);
        }
    }
    EXPECT_EQ(glass->renderQueue(), shaderQueue) << "the shared assets keep theirs";
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(hidden->material()->renderQueue(), shaderQueue) << "inactive renderers are not searched";

    // Invoke takes its arguments as an array of values, here the single queue number.
    const engine::Value queue[] = {engine::Value(3100)};
    ASSERT_TRUE(engine::TypeRegistry::Find("SetRenderQueue")->Invoke("SetQueue", setter, queue));
    EXPECT_EQ(setter->queueValue, 3100);
    // The second slot is checked, so a setter that handles only the first material of a renderer
    // fails here.
    EXPECT_EQ(own->materials()[1]->renderQueue(), 3100);
    EXPECT_EQ(hidden->material()->renderQueue(), 3100);

    engine::GameObject* other = scene.world.Create("Other");
    MeshRenderer* untouched = scene.Renderer("Untouched", other, {glass});
    // With this flag off, set-up leaves the materials alone, and the queue stays as the shader
    // gave it.
    scene.AddConfigured<SetRenderQueue>(other, [](SetRenderQueue& s) { s.SetQueueOnAwake = false; });
    EXPECT_EQ(untouched->material()->renderQueue(), shaderQueue);
}

// The glow is 1 - distance / far distance, held between 0 and 1: 2.5 of 10 gives 0.75, and 25 of
// 10 gives 0 instead of -1.5. A far distance of 0 gives 0 without dividing, so the property can't
// become infinite or NaN.
TEST(VariableDistanceShaderParameter, TheGlowFadesWithDistanceUpToTheFarDistance) {
    const struct {
        float distance;
        float farAwayDistance;
        float glow;
    } cases[] = {
        {0.0f, 10.0f, 1.0f},  {2.5f, 10.0f, 0.75f}, {10.0f, 10.0f, 0.0f},  // exactly far: t = 1
        {25.0f, 10.0f, 0.0f}, {3.0f, 0.0f, 0.0f},  // a far distance of 0 never divides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        MaterialScene scene;
        MeshRenderer* renderer = scene.Renderer("Lamp", nullptr, {MaterialScene::Make("Lamp")});
        engine::GameObject* target = scene.world.Create("Target");
        // The target is moved along one axis only, so its distance from the sensor is exactly the
        // row's value. Neither object sits at the origin, which would hide a mix-up of position
        // and difference.
        target->transform()->SetPosition({1.0f, 2.0f, 3.0f + c.distance});
        auto* parameter = scene.world.Spawn<VariableDistanceShaderParameter>("Sensor");
        parameter->transform()->SetPosition({1.0f, 2.0f, 3.0f});
        parameter->targetRenderer = renderer;
        parameter->targetTransform = target->transform();
        parameter->farAwayDistance = c.farAwayDistance;
        scene.world.Step();
        EXPECT_NEAR(renderer->material()->GetFloat("_GlowAmount"), c.glow, 1e-5f);
    }
}

// One component lacks the target and the other lacks the renderer. Both must get through two
// frames without failing or writing anything.
TEST(VariableDistanceShaderParameter, WithoutTargetOrRendererItDoesNothing) {
    MaterialScene scene;
    MeshRenderer* renderer = scene.Renderer("Lamp", nullptr, {MaterialScene::Make("Lamp")});
    auto* noTarget = scene.world.Spawn<VariableDistanceShaderParameter>("NoTarget");
    noTarget->targetRenderer = renderer;
    auto* noRenderer = scene.world.Spawn<VariableDistanceShaderParameter>("NoRenderer");
    noRenderer->targetTransform = renderer->transform();
    scene.world.Step(2);
    // Looks for the property itself instead of reading its value, because a value read back could
    // not tell a written default from one never written.
    EXPECT_FALSE(
        renderer->material()->properties().floats.Contains(engine::Shader::PropertyToID("_GlowAmount")));
}

// The device reports no gyroscope here, so start must neither keep one nor enable it, and three
// frames must leave no rotation in the material.
TEST(GyroCubemapRotate, WithoutAGyroscopeTheMaterialIsLeftAlone) {
    MaterialScene scene;
    Material* sky = MaterialScene::Make("Sky");
    auto* rotate = scene.world.Spawn<GyroCubemapRotate>("Sky");
    rotate->materials = sky;
    scene.world.Step(3);
    EXPECT_EQ(rotate->gyro(), nullptr);
    EXPECT_FALSE(engine::Input::gyro().enabled);
    EXPECT_FALSE(sky->properties().vectors.Contains(engine::Shader::PropertyToID("_Rotate")));
}

TEST(GyroCubemapRotate, WithAGyroscopeItWritesTheAttitudesEulerAnglesThroughTheIdTakenAtStart) {
    MaterialScene scene;
    // Support and attitude have to be set before the first step, because the component looks for
    // the gyroscope in its start.
    engine::Input::Device().SetGyroscopeSupported(true);
    engine::Input::Device().SetGyroscopeAttitude(engine::Quaternion::Euler(30.0f, 200.0f, -20.0f));
    Material* sky = MaterialScene::Make("Sky");
    auto* rotate = scene.world.Spawn<GyroCubemapRotate>("Sky");
    rotate->materials = sky;
    scene.world.Step();
    EXPECT_EQ(rotate->MaterialID, engine::Shader::PropertyToID("_Rotate"));
    ASSERT_NE(rotate->gyro(), nullptr);
    EXPECT_TRUE(engine::Input::gyro().enabled) << "start enables it";
    // Euler angles come back in the range 0 to 360, so the -20 put in reads as 340. The fourth
    // component stays 0.
    ExpectVector4Near(sky->GetVector("_Rotate"), {30.0f, 200.0f, 340.0f, 0.0f});

    // A pitch of -90, read back as 270, is the pole where yaw and roll can't be told apart, so
    // this checks that both still come out as 0. It also shows that the attitude is read anew each
    // frame.
    engine::Input::Device().SetGyroscopeAttitude(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    scene.world.Step();
    ExpectVector4Near(sky->GetVector("_Rotate"), {270.0f, 0.0f, 0.0f, 0.0f});
}

// The frame object hangs below a parent that is moved and scaled by 2, so its world position is
// (1, 0, 0) + 2 x (0, 1, 1.5) = (1, 2, 3). The position must include that scale, while the
// orientation matrix must hold the rotation alone.
TEST(MaterialLocalIlluminationFrame, WritesThePositionAndTheRotationOnlyFrameWithItsInverse) {
    MaterialScene scene;
    Material* listed = MaterialScene::Make("Listed");
    Material* shared = MaterialScene::Make("Shared");
    MeshRenderer* renderer = scene.Renderer("Statue", nullptr, {shared});
    engine::GameObject* parent = scene.world.Create("Parent");
    parent->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    parent->transform()->SetPosition({1.0f, 0.0f, 0.0f});
    engine::GameObject* frameObject = scene.world.Create("Frame", parent);
    frameObject->transform()->SetLocalPosition({0.0f, 1.0f, 1.5f});
    const engine::Quaternion rotation = engine::Quaternion::Euler(0.0f, 90.0f, 30.0f);
    // Sets the world rotation, so the expected axes below can use it directly without the parent.
    frameObject->transform()->SetRotation(rotation);
    auto* frame = frameObject->AddComponent<MaterialLocalIlluminationFrame>();
    frame->materials = {listed};
    // The null entry checks that an empty place in the list is skipped.
    frame->renderers = {renderer, nullptr};
    scene.world.Step();

    // The two routes are checked alike: a material listed directly is written itself, and a listed
    // renderer gets the values in its own copy.
    for (Material* material : {listed, renderer->material()}) {
        SCOPED_TRACE(material->name);
        ExpectVector4Near(material->GetVector("_IlluminationFramePosition"), {1.0f, 2.0f, 3.0f, 0.0f});
        const engine::Matrix4x4 orientation = material->GetMatrix("_IlluminationFrameOrientation");
        const engine::Matrix4x4 inverse = material->GetMatrix("_InverseIlluminationFrameOrientation");
        // The orientation turns a local axis into its world direction; the inverse below must
        // bring the rotated axes back to plain up and forward.
        ExpectVectorNear(orientation.MultiplyPoint3x4(Vector3::right), rotation * Vector3::right, 1e-5f);
        ExpectVectorNear(orientation.GetPosition(), Vector3::zero);  // no translation
        ExpectVectorNear(orientation.lossyScale(), Vector3::one);    // nor scale
        ExpectVectorNear(inverse.MultiplyPoint3x4(rotation * Vector3::up), Vector3::up);
        ExpectVectorNear(inverse.MultiplyPoint3x4(rotation * Vector3::forward), Vector3::forward);
    }
    EXPECT_FALSE(
        shared->properties().vectors.Contains(engine::Shader::PropertyToID("_IlluminationFramePosition")))
        << "the renderer's shared material is not written";
}

// Covers four objects: one with its own renderer, which wins over the child's; one with a renderer
// only on the child; one whose list is already filled; and one with no renderer at all.
TEST(MaterialLocalIlluminationFrame, GetSharedMaterialsTakesTheObjectsRendererOrTheFirstBelow) {
    MaterialScene scene;
    Material* own = MaterialScene::Make("Own");
    Material* below = MaterialScene::Make("Below");
    Material* listed = MaterialScene::Make("Listed");

    MeshRenderer* withRenderer = scene.Renderer("WithRenderer", nullptr, {own});
    scene.Renderer("Child", withRenderer->gameObject(), {below});
    auto* first = withRenderer->gameObject()->AddComponent<MaterialLocalIlluminationFrame>();

    engine::GameObject* bare = scene.world.Create("Bare");
    scene.Renderer("Child", bare, {below});
    auto* second = bare->AddComponent<MaterialLocalIlluminationFrame>();

    engine::GameObject* preset = scene.world.Create("Preset");
    scene.Renderer("Child", preset, {below});
    auto* third = preset->AddComponent<MaterialLocalIlluminationFrame>();
    third->materials = {listed};

    scene.world.Step();  // start fills only an empty list
    using Materials = std::vector<engine::Ref<Material>>;
    // The list holds the shared asset itself and not a copy, which is why it can be compared with
    // the material made above.
    EXPECT_EQ(first->materials, Materials{own});
    EXPECT_EQ(second->materials, Materials{below});
    EXPECT_EQ(third->materials, Materials{listed});
    third->Reset();  // the editor's reset always takes the renderer's
    EXPECT_EQ(third->materials, Materials{below});

    // Added after the other three have been checked. Without a renderer the list stays empty, and
    // the following frames must cope with that.
    engine::GameObject* none = scene.world.Create("None");
    auto* fourth = none->AddComponent<MaterialLocalIlluminationFrame>();
    scene.world.log().ExpectError("has no renderer on or below it");
    scene.world.Step(2);
    EXPECT_TRUE(fourth->materials.empty());
}

// The error is repeated on purpose: three steps give three lines, with the first frame counted
// too.
TEST(SpecularPoint, ReportsItsRetirementEveryFrameItIsInAScene) {
    MaterialScene scene;
    scene.world.log().ExpectError("SpecularPoint component has been deprecated");
    scene.world.Spawn<SpecularPoint>("Old");
    scene.world.Step(3);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "SpecularPoint component has been deprecated"),
              3);
}
