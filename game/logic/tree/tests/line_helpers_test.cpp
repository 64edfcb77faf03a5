// The tree levels' line helpers: the notch line fading with a mover, a line point following a
// transform, and a child cancelling its parent's scale.

#include "game/logic/tree/line_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "game/logic/tree/register_tree_types.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "testkit/game/nav_test_scene.h"

using engine::Vector3;
using GameLogic::FadeLineRenderer;

TEST(FadeLineRenderer, NearANotchOfTheTruncatedAngle) {
    struct Case {
        float angle;
        int notch;
        bool near;
    };
    for (const Case& c :
         {Case{93.9f, 90, true}, Case{84.5f, 90, false}, Case{85.2f, 90, true}, Case{-2.5f, 90, true},
          Case{45.0f, 90, false}, Case{-95.9f, 90, true}, Case{3.0f, 0, false}, Case{3.0f, -90, false}})
        EXPECT_EQ(c.near, FadeLineRenderer::NearNotch(c.angle, c.notch)) << c.angle << " / " << c.notch;
}

TEST(FadeLineRenderer, FadesInNearANotchAndOutFourTimesFasterAwayKeepingTheColourKeys) {
    navtest::NavScene s(navtest::TopView(), {}, navtest::Rig::Present, true);
    RegisterMoverTypes();
    RegisterTreeTypes();
    Mover* mover = s.world.Spawn<Mover>("Mover");
    s.world.Step();  // the frame time the direct updates below read
    engine::GameObject* object = s.world.Create("Notch Line");
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->colorGradient.SetKeys({{engine::Color::red, 0.0f}, {engine::Color::blue, 1.0f}}, {});
    auto* fade = object->AddComponent<FadeLineRenderer>();
    fade->mover = mover;
    fade->angle = 90;
    fade->fadeTime = 0.5f;
    const float frame = 1.0f / 60.0f;
    const auto alpha = [&] { return line->colorGradient.Evaluate(0.0f).a; };

    mover->motionInfo.CurrentAngle = 45.0f;  // away: the line starts out fading out, over 0.125 s
    fade->Update();
    EXPECT_NEAR(1.0f - frame / 0.125f, alpha(), 1e-5f);
    for (int k = 0; k < 7; ++k) fade->Update();
    EXPECT_FLOAT_EQ(0.0f, alpha());
    mover->motionInfo.CurrentAngle = 88.0f;  // near: the next frames fade in over half a second
    fade->Update();
    std::vector<float> in;
    for (int k = 0; k < 3; ++k) {
        fade->Update();
        in.push_back(alpha());
    }
    EXPECT_NEAR(frame / 0.5f, in[0], 1e-5f);
    EXPECT_NEAR(3.0f * frame / 0.5f, in[2], 1e-5f);
    EXPECT_FLOAT_EQ(in[2], line->colorGradient.Evaluate(1.0f).a);
    // The colour keys stay as they were.
    EXPECT_EQ(engine::Color::red, line->colorGradient.Evaluate(0.0f).WithAlpha(1.0f));
    EXPECT_EQ(engine::Color::blue, line->colorGradient.Evaluate(1.0f).WithAlpha(1.0f));

    mover->motionInfo.CurrentAngle = 130.0f;  // away again: out over an eighth of a second
    fade->Update();
    fade->Update();
    EXPECT_NEAR(1.0f - frame / 0.125f, alpha(), 1e-5f);
    for (int k = 0; k < 8; ++k) fade->Update();
    EXPECT_FLOAT_EQ(0.0f, alpha());
}

TEST(LineHelpers, APointFollowsItsTransformAndAChildCancelsItsParentsScale) {
    navtest::NavScene s(navtest::TopView());
    RegisterTreeTypes();
    engine::GameObject* object = s.world.Create("Line");
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(3);
    engine::GameObject* target = s.world.Create("Target");
    auto* follower = object->AddComponent<GameLogic::LineRendererTransform>();
    follower->trans = target->transform();
    follower->line = 1;
    target->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    s.world.Step();
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), line->GetPosition(1));
    EXPECT_EQ(Vector3(), line->GetPosition(2));
    follower->line = 7;  // a point the line does not have is left alone
    s.world.Step();

    engine::GameObject* parent = s.world.Create("Parent");
    parent->transform()->SetLocalScale({2.0f, 4.0f, 0.5f});
    parent->AddComponent<GameLogic::forcescale>();  // a root: nothing to cancel
    s.world.Create("Child", parent)->AddComponent<GameLogic::forcescale>();
    s.world.Step();
    EXPECT_EQ(Vector3(2.0f, 4.0f, 0.5f), parent->transform()->localScale());
    EXPECT_EQ(Vector3(0.5f, 0.25f, 2.0f), parent->transform()->GetChild(0)->localScale());
}
