// ContinueButton, tapped in the world through the input device: hidden until activated, then a tap
// plays its particles and sound and fades it out, once for a one-shot button.

#include "game/front-end/widgets/continue_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/flow/boot/game_start.h"
#include "game/front-end/widgets/alpha_fader.h"
#include "platform/audio/sound_engine.h"
#include "testkit/game/input_scene.h"

using engine::TouchPhase;

namespace {

using Names = std::vector<std::string>;

// A continue button on an object with a collider, a renderer, a fader and particles, driven by
// touches. Frames last 0.125 s, which a float holds exactly, so eight of them are one second and
// the alpha checks can name exact frames.
struct ButtonScene {
    inputtest::InputScene scene{0.125f};
    engine::Material* material = nullptr;
    ContinueButton* button = nullptr;
    AlphaFader* fader = nullptr;
    engine::ParticleSystem* particles = nullptr;

    ButtonScene(bool startHidden, bool hideAfterTrigger, std::string audioEvent = {}) {
        // The sound engine and its call log outlive a scene; the reset here and the one in the
        // destructor keep one test's posts out of the next.
        platform::audio::SoundEngine::Reset();
        material = engine::Material::Create(nullptr);
        engine::GameObject* object = scene.world.Create("Continue");
        // The object stays inactive until each component and field is in place, so the button does
        // not wake with half its settings.
        object->SetActive(false);
        object->AddComponent<engine::BoxCollider>();
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        fader = object->AddComponent<AlphaFader>();
        particles = object->AddComponent<engine::ParticleSystem>();
        // Without this the particles could run from the moment the object is enabled, and
        // isPlaying would prove nothing about the tap.
        particles->main.playOnAwake = false;
        button = scene.AddCollected<ContinueButton>(object);
        button->fader = fader;
        button->particles = particles;
        button->startHidden = startHidden;
        button->hideAfterTrigger = hideAfterTrigger;
        button->audioEvent = std::move(audioEvent);
        object->SetActive(true);
        scene.StartInput();
        scene.Hold();
    }
    ~ButtonScene() {
        GameStart::FASTFORWARD = false;
        engine::Object::DestroyImmediate(material);
        platform::audio::SoundEngine::Reset();
    }

    // Reads the renderer's own material instance, which is the one the fader changes, not the
    // shared material.
    float alpha() const {
        return button->GetComponent<engine::MeshRenderer>()->material()->GetFloat(AlphaFader::ALPHA_KEYWORD);
    }
    // Press and release are each followed by a frame, so the input code sees them as two separate
    // phases.
    void Tap() {
        scene.Touch(TouchPhase::Began, inputtest::Pixel(0.0f, 0.0f));
        scene.Hold();
        scene.Touch(TouchPhase::Ended, inputtest::Pixel(0.0f, 0.0f));
        scene.Hold();
    }
    // Lists the posted events in order as "sound@object", so one comparison covers the sound, the
    // object it plays on and the number of posts.
    static Names Posts() {
        Names out;
        for (const auto& call : platform::audio::SoundEngine::Get().CallLog())
            if (call.kind == platform::audio::CallKind::PostEvent)
                out.push_back(call.name + "@" + call.objectName);
        return out;
    }
};

}  // namespace

TEST(ContinueButton, AHiddenButtonTakesNoTapUntilActivateHasFadedItIn) {
    ButtonScene s(true, true);
    // The fixture wrote an empty name into the field, so the default is filled in once the button
    // is enabled.
    EXPECT_EQ(s.button->audioEvent, "ui_button_default");
    EXPECT_EQ(s.alpha(), 0.0f);
    s.Tap();
    EXPECT_TRUE(ButtonScene::Posts().empty()) << "a hidden button cannot be tapped";

    auto activate = s.button->StartCoroutine(s.button->Activate());
    s.scene.Hold(8);  // 1 s of the 2-s fade
    EXPECT_NEAR(s.alpha(), 0.5f, 1e-5f);
    // Half-way through the fade the button is visible but still refuses taps; the trigger opens
    // when the fade is complete.
    EXPECT_FALSE(s.button->triggerEnabled);
    s.scene.Hold(8);
    EXPECT_EQ(s.alpha(), 1.0f);
    EXPECT_FALSE(activate->IsRunning());
    EXPECT_TRUE(s.button->triggerEnabled);

    s.Tap();
    EXPECT_TRUE(s.particles->isPlaying());
    EXPECT_EQ(ButtonScene::Posts(), Names{"ui_button_default@Continue"});
    // Four frames of 0.125 s are exactly the 0.5 s of the fade-out.
    s.scene.Hold(4);
    EXPECT_EQ(s.alpha(), 0.0f) << "faded out over 0.5 s";

    // The first tap's particles are stopped and cleared, so that isPlaying would be true below
    // only if the second tap had started them again.
    s.particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    s.Tap();
    EXPECT_FALSE(s.particles->isPlaying()) << "a fired one-shot button plays nothing";
    // The log is not reset between the taps: the one entry is the first tap's.
    EXPECT_EQ(ButtonScene::Posts().size(), 1u);
}

TEST(ContinueButton, ActivateDuringAReplayIsImmediate) {
    ButtonScene s(true, true);
    GameStart::FASTFORWARD = true;
    auto activate = s.button->StartCoroutine(s.button->Activate());
    // No frame passes between the start and this check, so Activate has to finish within its first
    // step.
    EXPECT_FALSE(activate->IsRunning());
    EXPECT_EQ(s.alpha(), 1.0f);
    EXPECT_TRUE(s.button->triggerEnabled);
}

TEST(ContinueButton, AShownButtonIsTappableFromItsFirstFrameAndMayStayVisible) {
    ButtonScene s(false, false, "ui_tap");
    EXPECT_EQ(s.alpha(), 1.0f);
    EXPECT_TRUE(s.button->triggerEnabled);
    s.Tap();
    EXPECT_EQ(ButtonScene::Posts(), Names{"ui_tap@Continue"});
    // One second is twice the fade-out time, long enough for an unwanted fade to show.
    s.scene.Hold(8);
    EXPECT_EQ(s.alpha(), 1.0f) << "stays visible with hideAfterTrigger clear";
}

TEST(ContinueButton, ActivateStartedWhileTimeStandsStillEndsOnceTimeRuns) {
    ButtonScene s(true, true);
    engine::Time::SetTimeScale(0.0f);
    s.scene.Hold();  // a frame whose scaled step is 0
    auto activate = s.button->StartCoroutine(s.button->Activate());
    s.scene.Hold(10);
    EXPECT_TRUE(activate->IsRunning());
    engine::Time::SetTimeScale(1.0f);
    // Sixteen frames of 0.125 s cover the 2-s fade; the seventeenth leaves the waiting routine a
    // frame to notice the end.
    s.scene.Hold(17);
    EXPECT_FALSE(activate->IsRunning());
    EXPECT_TRUE(s.button->triggerEnabled);
}
