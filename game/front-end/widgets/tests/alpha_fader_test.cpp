// AlphaFader: a fade's step is fixed in the frame it starts, or in the first later frame with time in
// it; time 0 and replays jump to the end; only the renderer's own material instance changes.

#include "game/front-end/widgets/alpha_fader.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/boot/game_start.h"
#include "testkit/test_world.h"

namespace {

// Two renderers share one material with alpha 0.25 and the fader sits beside the first. A write to
// the shared material would therefore show on the neighbour as well, and 0.25 marks an alpha that
// no fade has touched yet.
struct FaderScene {
    testkit::TestWorld world;
    engine::Material* shared = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::MeshRenderer* neighbour = nullptr;
    AlphaFader* fader = nullptr;

    explicit FaderScene(float frameTime) : world(frameTime) {
        shared = engine::Material::Create(nullptr);
        shared->SetFloat(AlphaFader::ALPHA_KEYWORD, 0.25f);
        engine::GameObject* object = world.Create("Faded");
        renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        neighbour = world.Create("Neighbour")->AddComponent<engine::MeshRenderer>();
        neighbour->SetSharedMaterial(shared);
        fader = object->AddComponent<AlphaFader>();
        // One frame runs the fader's start step, so the tests find its target already set.
        world.Step();
    }
    ~FaderScene() {
        // The replay flag is static and would reach the next test; the destructor clears it even
        // when a test leaves early.
        GameStart::FASTFORWARD = false;
        engine::Object::DestroyImmediate(shared);
    }
    float alpha() { return renderer->material()->GetFloat(AlphaFader::ALPHA_KEYWORD); }
};

}  // namespace

TEST(AlphaFader, TheStepIsFixedInTheStartFrameWhateverTheLaterFrameTimes) {
    FaderScene s(0.1f);
    EXPECT_EQ(s.fader->target.Get(), s.renderer) << "an unset target takes the renderer on the object";
    s.fader->StartFade(0.0f, 1.0f, 1.0f);
    // The frame time changes after the fade has begun. The step stays 0.1 / 1 = 0.1; taken anew
    // from each 0.02 s frame, ten steps would reach just 0.2.
    engine::Time::SetFrameTime(0.02f);
    for (int step = 1; step <= 10; ++step) {
        SCOPED_TRACE(step);
        // Checked before the step, so the fade must still be running ahead of the tenth one.
        EXPECT_TRUE(s.fader->fading);
        s.world.Step();
        EXPECT_NEAR(s.alpha(), 0.1f * static_cast<float>(step), 1e-5f);
    }
    EXPECT_FALSE(s.fader->fading) << "ten steps of 0.1, although the frames now last 0.02 s";
    EXPECT_EQ(s.alpha(), 1.0f);
    EXPECT_EQ(s.shared->GetFloat(AlphaFader::ALPHA_KEYWORD), 0.25f) << "the shared material is untouched";
    EXPECT_EQ(s.neighbour->sharedMaterial()->GetFloat(AlphaFader::ALPHA_KEYWORD), 0.25f);
}

TEST(AlphaFader, TimeZeroOrAReplaySetsTheEndAtOnce) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay, time 1" : "time 0");
        FaderScene s(0.1f);
        GameStart::FASTFORWARD = replay;
        // An end of 0.75 differs from the stored 0.25 and from full opacity, so the value must
        // come from this call.
        s.fader->StartFade(0.0f, 0.75f, replay ? 1.0f : 0.0f);
        EXPECT_FALSE(s.fader->fading);
        EXPECT_EQ(s.alpha(), 0.75f);
        // No world step follows: the routine's first step runs inside StartCoroutine, and the
        // alpha has to be final when it returns.
        auto opaque = s.fader->StartCoroutine(s.fader->FadeToOpaque(replay ? 1.0f : 0.0f));
        EXPECT_FALSE(opaque->IsRunning()) << "FadeToOpaque ends in its first step";
        EXPECT_EQ(s.alpha(), 1.0f);
    }
}

TEST(AlphaFader, AFadeStartedWhileTimeStandsStillTakesItsStepFromTheFirstFrameWithTime) {
    FaderScene s(0.1f);
    engine::Time::SetTimeScale(0.0f);
    s.world.Step();  // a frame whose scaled step is 0
    auto fade = s.fader->StartCoroutine(s.fader->FadeToTransparent(1.0f));
    s.world.Step(5);
    EXPECT_TRUE(fade->IsRunning());
    EXPECT_EQ(s.alpha(), 0.25f) << "nothing moves while time stands still";
    engine::Time::SetTimeScale(1.0f);
    // With time running again, ten frames of 0.1 s make up the whole second.
    s.world.Step(10);
    EXPECT_EQ(s.alpha(), 0.0f);
    // The waiting routine gets one frame beyond the tenth step to see that the fade is over.
    s.world.Step();
    EXPECT_FALSE(fade->IsRunning()) << "the fade and its waiting routine end";
}

TEST(AlphaFader, ShowAndHideSetTheAlpha) {
    FaderScene s(0.1f);
    s.fader->Show();
    EXPECT_EQ(s.alpha(), 1.0f);
    s.fader->Hide();
    EXPECT_EQ(s.alpha(), 0.0f);
}
