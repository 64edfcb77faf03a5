/*
 * Steps a small scene frame by frame and checks what two material changers ask of the blend
 * service, the particles, the animation and the sound engine. Each test builds a ChangerScene,
 * alters points or flags, steps the world, then reads the resulting blend through ExpectBlend and
 * the sound events through Posts. The changers react to power in the next step, so expectations
 * follow a step, except where SetInactive acts at once under the replay flag. The long swapper
 * test is one running sequence: each block starts from the state and sound count the previous one
 * left, so its blocks cannot be reordered.
 */
#include "game/mechanisms/magnets/magnet_material_changer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/render/particle_system.h"
#include "game/flow/boot/game_start.h"
#include "game/mechanisms/magnets/swapper_material_changer.h"
#include "game/mechanisms/materials/material_blend_service.h"
#include "game/mechanisms/materials/register_materials_types.h"
#include "platform/audio/sound_engine.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/blend_scene.h"
#include "testkit/game/magnet_scene.h"

namespace {

using engine::Color;
using engine::Vector3;
using State = SwapperMaterialChanger::SwapperState;

struct ChangerScene : MagnetScene {
    MaterialBlendService* blends = nullptr;

    ChangerScene() {
        RegisterMaterialsTypes();
        testkit::RegisterAnimationFixtureTypes();
        blends = world.Spawn<MaterialBlendService>("Blends");
    }

    /// The blend that last targeted the renderer; none when it was never blended.
    const MaterialBlendService::BlendOperation* BlendOf(const engine::Renderer* renderer) const {
        // The first slot with this renderer wins. A null argument would match any slot whose
        // renderer is null, so pass a live renderer.
        for (int i = 0; i < MaterialBlendService::MAX_NUM_BLENDERS; ++i)
            if (blends->blendOperation(i).renderer.Get() == renderer) return &blends->blendOperation(i);
        return nullptr;
    }
    void ExpectBlend(const engine::Renderer* renderer, const engine::Material* material,
                     float duration) const {
        const MaterialBlendService::BlendOperation* blend = BlendOf(renderer);
        // Guards the dereferences below, but a failed ASSERT returns from this helper only; the
        // calling test runs on.
        ASSERT_NE(blend, nullptr);
        EXPECT_EQ(blend->endMaterial.Get(), material) << (material != nullptr ? material->name : "none");
        EXPECT_FLOAT_EQ(blend->duration, duration);
    }
};

// Gives the names in call order and leaves the log untouched, so earlier posts stay in the result
// and callers must subtract a baseline.
std::vector<std::string> Posts() {
    std::vector<std::string> out;
    for (const platform::audio::CallRecord& call : platform::audio::SoundEngine::Get().CallLog())
        if (call.kind == platform::audio::CallKind::PostEvent) out.push_back(call.name);
    return out;
}

/// Puts the replay flag back whatever the test does.
struct FastForward {
    // The flag is static and would outlast the test. The destructor writes false rather than the
    // earlier value, so an inner instance would end an outer one's effect; do not nest them.
    explicit FastForward(bool on) { GameStart::FASTFORWARD = on; }
    ~FastForward() { GameStart::FASTFORWARD = false; }
};

}  // namespace

TEST(MagnetMaterialChanger, BlendsOnlyWhenAnyPointsPowerChanges) {
    for (const bool onAtStart : {true, false}) {
        SCOPED_TRACE(onAtStart ? "on at start" : "off at start");
        ChangerScene s;
        engine::Material* off = blendtest::MakeMaterial("Off", Color(0.1f, 0.1f, 0.1f, 1));
        engine::Material* on = blendtest::MakeMaterial("On", Color(0.9f, 0.8f, 0.1f, 1));
        auto* dark = s.AddPoint(Vector3::zero);
        auto* lit = s.AddPoint(Vector3::zero);
        // Off in both runs, so the lit point alone decides whether the changer starts on.
        dark->TurnOff();
        if (!onAtStart) lit->TurnOff();
        engine::MeshRenderer* renderer = blendtest::SpawnRenderer(s.world, "Changer", off);
        auto* changer = renderer->gameObject()->AddComponent<MagnetMaterialChanger>();
        changer->materialOn = on;
        changer->materialOff = off;
        // Differs from the 0.5 expected for turning on, so a blend that used the wrong duration
        // would fail.
        changer->durationToOff = 0.25f;
        changer->attachPoints = {dark, lit};
        s.world.Step();
        if (onAtStart) {
            // The first frame starts the ordinary blend over durationToOn.
            s.ExpectBlend(renderer, on, 0.5f);
            // With the dark point already off, this removes the last power, and "any point
            // powered" goes from true to false.
            lit->TurnOff();
            s.world.Step();
            s.ExpectBlend(renderer, off, 0.25f);
        } else {
            // All points off at the start counts as no change: the renderer was spawned with the
            // off material and is left alone.
            EXPECT_EQ(s.BlendOf(renderer), nullptr);
            // Powers the other point than the one used above: one of the two is enough, whichever
            // it is.
            dark->Power();
            s.world.Step();
            s.ExpectBlend(renderer, on, 0.5f);
        }
    }
}

TEST(SwapperMaterialChanger, EachStateChangeBlendsPlaysAndPostsAsItsRowSays) {
    ChangerScene s;
    engine::GameObject* block = s.Block("Block", Vector3::zero, false);
    auto* top = s.AddMagnet(block, Vector3(0, 1, 0), Vector3::up, "Top");
    auto* bottom = s.AddMagnet(block, Vector3(0, -1, 0), Vector3::down, "Bottom");
    // Points already where the magnets sit, facing them: holding them moves nothing.
    auto* topPoint = s.AddPoint(Vector3(0, 1, 0), Facing(Vector3::down));
    auto* bottomPoint = s.AddPoint(Vector3(0, -1, 0), Facing(Vector3::up));
    // The block has no controller, so after this first frame the test calls Magnetise itself.
    s.world.Step();
    top->Magnetise();
    bottom->Magnetise();
    // Everything below relies on each magnet holding its own point; otherwise switching one point
    // off would not single out one state.
    ASSERT_EQ(top->CurrentAttachPoint(), topPoint);
    ASSERT_EQ(bottom->CurrentAttachPoint(), bottomPoint);

    engine::Material* activeTop = blendtest::MakeMaterial("ActiveTop", Color(1, 0, 0, 1));
    engine::Material* activeBottom = blendtest::MakeMaterial("ActiveBottom", Color(0, 1, 0, 1));
    engine::Material* idle = blendtest::MakeMaterial("Idle", Color(0, 0, 1, 1));
    engine::Material* dead = blendtest::MakeMaterial("Dead", Color(0.2f, 0.2f, 0.2f, 1));
    engine::MeshRenderer* body = blendtest::SpawnRenderer(s.world, "Body", idle, block);
    auto* particles = s.world.Spawn<engine::ParticleSystem>("Sparks", block);
    // Stopped by hand, so particles found playing after frame 1 were started by the changer.
    particles->Stop();
    auto* eyes = s.world.Spawn<engine::Animation>("Eyes", block);
    eyes->AddClip(testkit::MakeClip(SwapperMaterialChanger::ANIMATION_ON, 1.0f, false),
                  SwapperMaterialChanger::ANIMATION_ON);
    eyes->AddClip(testkit::MakeClip(SwapperMaterialChanger::ANIMATION_OFF, 1.0f, false),
                  SwapperMaterialChanger::ANIMATION_OFF);
    // Added after the step above, so the changer's own frame count starts at the next step; the
    // silent first two frames are counted from there.
    auto* changer = block->AddComponent<SwapperMaterialChanger>();
    changer->targetRenderer = body;
    changer->materialActiveTop = activeTop;
    changer->materialActiveBottom = activeBottom;
    changer->materialIdle = idle;
    changer->materialDead = dead;
    changer->activeParticle = particles;
    changer->activeAnimation = eyes;
    // Non-zero on purpose: it separates the ordinary blend to dead (0.3) from the immediate one
    // under the replay flag (0).
    changer->durationToDead = 0.3f;
    changer->magnetTop = top;
    changer->magnetBottom = bottom;
    // The sound engine's log is shared, so posts made before this point are counted and skipped.
    const std::size_t postsBefore = Posts().size();
    const auto newPosts = [&] {
        std::vector<std::string> all = Posts();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(postsBefore), all.end());
    };

    // Frame 1 (from Invalid): both magnets on shows ActiveTop, silently.
    EXPECT_EQ(changer->previousState(), State::Invalid);
    s.world.Step();
    EXPECT_EQ(changer->previousState(), State::ActiveTop);
    s.ExpectBlend(body, activeTop, 0.5f);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(eyes->IsPlaying(SwapperMaterialChanger::ANIMATION_ON));

    // Frame 2: still no sound.
    topPoint->TurnOff();
    // Nobody calls Magnetise again, so the top magnet keeps its point; it stops counting as on
    // because that point has no power. Only the bottom one is left.
    s.world.Step();
    EXPECT_EQ(changer->previousState(), State::ActiveBottom);
    s.ExpectBlend(body, activeBottom, 0.5f);
    EXPECT_TRUE(newPosts().empty());

    // Frame 3: going idle posts, stops the particles and plays the eyes-off clip.
    bottomPoint->TurnOff();
    s.world.Step();
    EXPECT_EQ(changer->previousState(), State::Idle);
    // The idle and active durations are left at their defaults, 1.0 and 0.5 seconds.
    s.ExpectBlend(body, idle, 1.0f);
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_TRUE(eyes->IsPlaying(SwapperMaterialChanger::ANIMATION_OFF));
    EXPECT_EQ(newPosts(), std::vector<std::string>{SwapperMaterialChanger::EVENT_INACTIVE});

    // Idle to Dead: the dead look, no sound, and the particles are not stopped again.
    particles->Play();
    // Without the replay flag this only marks the block; the blend comes with the step.
    changer->SetInactive(true);
    s.world.Step();
    EXPECT_EQ(changer->previousState(), State::Dead);
    s.ExpectBlend(body, dead, 0.3f);
    // They were restarted by hand, so still playing proves that a change from Idle sends no stop.
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(newPosts().size(), 1u);

    // Back to active: the active sound.
    changer->SetInactive(false);
    // Both changes come before one step, so the state goes from Dead straight to ActiveBottom
    // without passing through Idle. The magnet still holds this point, so power alone is enough.
    bottomPoint->Power();
    s.world.Step();
    EXPECT_EQ(changer->previousState(), State::ActiveBottom);
    EXPECT_EQ(newPosts(), (std::vector<std::string>{SwapperMaterialChanger::EVENT_INACTIVE,
                                                    SwapperMaterialChanger::EVENT_ACTIVE}));

    // Under the replay flag: no sound, and SetInactive shows its look at once.
    FastForward replay(true);
    bottomPoint->TurnOff();
    s.world.Step();
    EXPECT_EQ(changer->previousState(), State::Idle);
    // The same change from active to Idle posted in frame 3; here the count stays at 2.
    EXPECT_EQ(newPosts().size(), 2u);
    changer->SetInactive(true);
    // No step lies between the call and the check, so this blend comes from SetInactive itself:
    // duration 0 instead of 0.3, and below 0 instead of 1.0.
    s.ExpectBlend(body, dead, 0.0f);
    changer->SetInactive(false);
    s.ExpectBlend(body, idle, 0.0f);
}

TEST(SwapperMaterialChanger, AFuseMagnetNeverCountsAsOn) {
    ChangerScene s;
    engine::GameObject* block = s.Block("Block", Vector3::zero, false);
    auto* fuse = s.AddMagnet<FuseMagnet>(block, Vector3(0, 0, 1));
    auto* point = s.AddPoint(Vector3(0, 0, 1), Facing(Vector3::back));
    auto* changer = block->AddComponent<SwapperMaterialChanger>();
    // The bottom magnet stays unset, and a missing magnet counts as not on, so the result depends
    // on the fuse alone.
    changer->magnetTop = fuse;
    // Without a renderer or materials, the blend service refuses the blends with its own error lines.
    s.world.log().AllowErrors();
    s.world.Step();
    fuse->Magnetise();  // no swapper above the point: it holds it and stays
    // Without a held, powered point the Idle below would prove nothing.
    ASSERT_EQ(fuse->CurrentAttachPoint(), point);
    // Computed from the magnets on the spot, so no further step is needed.
    EXPECT_EQ(changer->CurrentState(), State::Idle);
}
