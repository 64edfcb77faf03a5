// Scene controls reach the developer aids by method name through the type registry.

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/io/application.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/engine_types.h"
#include "game/devtools/aids/animation_sample_utility.h"
#include "game/devtools/aids/register_aids_types.h"
#include "game/devtools/aids/vertex_color_poke.h"
#include "game/devtools/timing/register_timing_types.h"
#include "game/devtools/timing/set_fps.h"
#include "testkit/test_world.h"

namespace {

// Finds the type by its registered name and invokes the method by name on the instance. EXPECT_NE
// records a failure but does not stop the function, and the ASSERT forms cannot be used in a
// function that returns a value, so the null check below is what prevents a null dereference.
engine::InvokeResult Call(const char* type, const char* method, engine::Object* instance,
                          std::vector<engine::Value> arguments = {}) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find(type);
    EXPECT_NE(info, nullptr) << type;
    if (info == nullptr) return engine::InvokeResult::Failure("unregistered");
    return info->Invoke(method, instance, arguments);
}

TEST(NamedControlsTest, ControlsCallTheAidsByName) {
    testkit::TestWorld world;
    // Registration comes before the first Call, because a type is found by name only once it has
    // been registered.
    engine::RegisterEngineTypes();
    RegisterAidsTypes();
    RegisterTimingTypes();

    auto* fps = world.Spawn<SetFps>("Fps");
    ASSERT_TRUE(Call("SetFps", "SetFpsTo", fps, {engine::Value(std::int32_t{30})}));
    EXPECT_EQ(engine::Application::GetTargetFrameRate(), 30);
    // The target frame rate belongs to the whole application and would outlive this world, so the
    // default is put back for the tests that follow.
    engine::Application::SetTargetFrameRate(engine::Application::kDefaultTargetFrameRate);

    auto* poke = world.Spawn<VertexColorPoke>("Poke");
    auto* filter = poke->gameObject()->AddComponent<engine::MeshFilter>();
    engine::Mesh* input = engine::Mesh::Create("Quad");
    input->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    poke->inputMesh = input;
    ASSERT_TRUE(Call("VertexColorPoke", "Generate", poke));
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_EQ(filter->sharedMesh()->colors().size(), 3u);

    // The clip moves the object along x from 0 to 2 over one second: sampled at 0.25 s it stands at 0.5.
    engine::GameObject* actor = world.Create("Actor");
    // Created directly rather than through the world, so the test destroys it itself at the end.
    auto* clip = engine::Object::Create<engine::AnimationClip>();
    clip->name = "Slide";
    engine::ClipCurve curve;
    curve.property = engine::ClipProperty::LocalPositionX;
    curve.curve.AddKey(0.0f, 0.0f);
    curve.curve.AddKey(1.0f, 2.0f);
    clip->curves.push_back(curve);
    auto* animation = actor->AddComponent<engine::Animation>();
    // Automatic play is turned off so that the movement comes from the sampling call alone.
    animation->playAutomatically = false;
    animation->SetClip(clip);
    auto* sampler = world.Spawn<AnimationSampleUtility>("Sampler");
    sampler->animationComponent = animation;
    sampler->time = 0.25f;
    ASSERT_TRUE(Call("AnimationSampleUtility", "SampleAnimation", sampler));
    // Only a position strictly between the two keys is required, so the check does not depend on
    // the exact shape of the curve.
    EXPECT_GT(actor->transform()->localPosition().x, 0.0f);
    EXPECT_LT(actor->transform()->localPosition().x, 2.0f);

    // These methods are looked up but not called, since this world has no preview set up for them;
    // a null result means the name is not registered.
    for (const char* method : {"EnableTitle", "EnableStory", "EnablePause", "CycleNextLevel",
                               "CycleNextStoryTeller", "UpdateAllText", "ShowStartTitle", "ShowEndTitle"}) {
        EXPECT_NE(engine::TypeRegistry::Find("ChangeLevelForGameTexts")->FindMethod(method), nullptr)
            << method;
    }
    engine::Object::DestroyImmediate(clip);
}

// The sampler's animation is left unset and the method is called directly, so no type registration
// is needed. The expected error is announced first.
TEST(NamedControlsTest, SamplingWithoutAClipLogs) {
    testkit::TestWorld world;
    world.log().ExpectError("needs an animation with a clip");
    auto* sampler = world.Spawn<AnimationSampleUtility>("Sampler");
    sampler->SampleAnimation();
}

}  // namespace
