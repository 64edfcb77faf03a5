// The mask animator: "_Radius" on the renderer's own material, set at once or eased along a clamped
// curve by a routine that lands at once with duration 0 or under the replay flag.

#include "game/mechanisms/materials/mask_animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/math/animation_curve.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "engine/reflect/value.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/boot/game_start.h"
#include "testkit/game/material_scene.h"

namespace {

using engine::AnimationCurve;

// One renderer on a shared material, with the animator on the same object. Each member is built
// from the ones above it, so their order of declaration must stay.
struct MaskScene : MaterialScene {
    engine::Material* shared = Make("Mask");
    engine::MeshRenderer* renderer = Renderer("Mask", nullptr, {shared});
    MaskAnimator* animator = renderer->gameObject()->AddComponent<MaskAnimator>();

    MaskScene() { animator->meshRenderer = renderer; }
    // The replay flag is static and outlives the scene. Clearing it here also covers a test that
    // an ASSERT ends early, so the next test does not start under replay.
    ~MaskScene() { GameStart::FASTFORWARD = false; }
    // Reads the renderer's own material, the one the animator writes, and not the shared one.
    float shown() { return renderer->material()->GetFloat(MaskAnimator::kRadiusProperty); }
};

/// Rises past 1 in its middle.
AnimationCurve Overshoot() {
    // The curve holds 1.5 at time 0.5. Going from radius 1 to 3 without a clamp, that would show 1
    // + 1.5 x 2 = 4.
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

}  // namespace

// The radius starts at 1 before anything is written. The last two checks prove that the write went
// to a separate copy, because the shared material still reads 0.
TEST(MaskAnimator, SetRadiusWritesTheRenderersOwnMaterial) {
    MaskScene scene;
    EXPECT_EQ(scene.animator->currentRadius(), 1.0f);
    scene.animator->SetRadius(2.5f);
    EXPECT_EQ(scene.animator->currentRadius(), 2.5f);
    EXPECT_EQ(scene.shown(), 2.5f);
    EXPECT_NE(scene.renderer->material(), scene.shared);
    EXPECT_EQ(scene.shared->GetFloat(MaskAnimator::kRadiusProperty), 0.0f);
}

TEST(MaskAnimator, GoToRadiusEasesFromTheCurrentRadiusAndNeverPassesTheDestination) {
    const struct {
        const char* name;
        AnimationCurve curve;
        float destination;
        float duration;
        bool replay;
        int framesToEnd;  // frames after the first step until the routine ends; 0: it ends in that step
        float halfway;    // the radius after half the duration (unused when it ends at once)
    } cases[] = {
        {"linear", AnimationCurve::Linear(0, 0, 1, 1), 3.0f, 1.0f, false, 60, 2.0f},
        {"overshooting curve is clamped", Overshoot(), 3.0f, 1.0f, false, 60, 3.0f},
        {"duration 0 lands at once", AnimationCurve::Linear(0, 0, 1, 1), 3.0f, 0.0f, false, 0, 0.0f},
        {"the replay lands at once", AnimationCurve::Linear(0, 0, 1, 1), 3.0f, 5.0f, true, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MaskScene scene;
        scene.world.Step();
        GameStart::FASTFORWARD = c.replay;
        // Starting a routine runs its first step within this call, so the flag has to be set only
        // around it, and the cases that land at once can be checked without a world step.
        scene.animator->StartCoroutine(scene.animator->GoToRadius(c.curve, c.destination, c.duration));
        GameStart::FASTFORWARD = false;
        if (c.framesToEnd == 0) {
            EXPECT_EQ(scene.shown(), c.destination);
            EXPECT_EQ(scene.animator->currentRadius(), c.destination);
            continue;
        }
        float highest = scene.shown();
        // Runs one frame more than the routine should need, 61 steps for 60, so the end value is
        // read after it has settled.
        for (int frame = 1; frame <= c.framesToEnd + 1; ++frame) {
            scene.world.Step();
            highest = std::max(highest, scene.shown());
            // The starting call counted as the first frame time. Half of the duration gives 1 +
            // 0.5 x 2 = 2 on the linear curve, while the overshooting 1.5 is clamped to 1 and
            // gives 3.
            if (frame == 29) {
                EXPECT_NEAR(scene.shown(), c.halfway, 1e-4f);  // 30 frame times in by now
            }
        }
        // The highest value over all frames is checked because the final radius alone would not
        // show an overshoot on the way.
        EXPECT_LE(highest, c.destination);
        EXPECT_EQ(scene.shown(), c.destination);
    }
}

TEST(MaskAnimator, TwoRoutinesAtOnceBothWriteTheRadius) {
    MaskScene scene;
    scene.world.Step();
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    scene.animator->StartCoroutine(scene.animator->GoToRadius(linear, 3.0f, 1.0f));
    scene.animator->StartCoroutine(scene.animator->GoToRadius(linear, 0.0f, 0.5f));
    // Both routines are still under way here. The one heading for 3 never writes below 1, so a
    // smaller value can only come from the one heading for 0.
    scene.world.Step(10);
    const float whileBoth = scene.shown();
    EXPECT_LT(whileBoth, 1.0f) << "the later routine writes last while both run";
    // Together with the first 10 steps this makes 80, well past the 60 that the longer routine
    // takes.
    scene.world.Step(70);
    EXPECT_EQ(scene.shown(), 3.0f) << "the longer routine kept writing after the shorter one ended";
}

TEST(MaskAnimator, SceneLogicCallsBothByNameAndAMissingRendererIsReportedOnce) {
    MaskScene scene;
    const engine::TypeInfo* type = engine::TypeRegistry::Find("MaskAnimator");
    ASSERT_NE(type, nullptr);
    const engine::Value radius[] = {engine::Value(0.25f)};
    ASSERT_TRUE(type->Invoke("SetRadius", scene.animator, radius));
    EXPECT_EQ(scene.shown(), 0.25f);
    GameStart::FASTFORWARD = true;
    // The arguments stand in the order GoToRadius takes them: curve, destination, duration.
    const engine::Value args[] = {engine::Value(AnimationCurve::Linear(0, 0, 1, 1)), engine::Value(4.0f),
                                  engine::Value(2.0f)};
    engine::InvokeResult result = type->Invoke("GoToRadius", scene.animator, args);
    ASSERT_TRUE(result.ok) << result.error;
    // Invoking by name only hands back the routine; nobody has started it, so the test steps it by
    // hand.
    std::shared_ptr<engine::Routine> routine = result.value.AsRoutine();
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(scene.shown(), 0.25f) << "nothing happens before the first step";
    EXPECT_FALSE(routine->MoveNext()) << "under the replay flag the first step ends it";
    EXPECT_EQ(scene.shown(), 4.0f);
    GameStart::FASTFORWARD = false;

    // Without a renderer the animator still records each radius it is given, and two calls log the
    // error just once.
    auto* bare = scene.world.Spawn<MaskAnimator>("Bare");
    scene.world.log().ExpectError("has no mesh renderer with a material");
    bare->SetRadius(2.0f);
    bare->SetRadius(3.0f);
    EXPECT_EQ(bare->currentRadius(), 3.0f);
    EXPECT_EQ(scene.world.log().Count(engine::LogLevel::Error, "has no mesh renderer"), 1);
}
