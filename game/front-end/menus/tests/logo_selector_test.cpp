// The title logo by language, chosen each time the selector is enabled, and its write-on: the colour
// and material at start, the clip's poses over the logo's time and the pause for the text after it.

#include "game/front-end/menus/logo_selector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/menus/logo_write_on_controller.h"
#include "testkit/game/front_end_scene.h"

namespace {

// Pairs languages with the index of the logo they should show, and runs both the logo selector and
// the write-on controller over the same table. The selector is checked by which of three objects
// is active, the controller by which of three materials the title carries. The write-on itself is
// followed through the animation clip's sample log, which records each pose with its time and
// object. That log is static, so the scene below switches it on and off around each test.
struct LanguageCase {
    TextLanguage language;
    int logo;  // 0 English, 1 simplified Chinese, 2 traditional Chinese
};
// Three languages share the simplified logo and one takes the traditional one. Japanese has no
// logo of its own and so covers the fall back to the English one.
const LanguageCase kLanguages[] = {
    {TextLanguage::ChineseSimplified, 1}, {TextLanguage::ChineseStarTXB, 1},
    {TextLanguage::ChineseStarGDL, 1},    {TextLanguage::ChineseTraditional, 2},
    {TextLanguage::English, 0},           {TextLanguage::Japanese, 0},
};

TEST(LogoSelector, ShowsTheLogoOfTheLanguagesScriptEachTimeItIsEnabled) {
    frontendtest::FrontEndScene s;
    engine::GameObject* logos[3] = {s.world().Create("English"), s.world().Create("Simplified"),
                                    s.world().Create("Traditional")};
    GameTextService::currentLanguage = TextLanguage::English;
    engine::GameObject* holder = s.world().Create("Logo");
    // The holder is inactive while the selector is added and its logos assigned, so its first
    // enabling already finds all three.
    holder->SetActive(false);
    auto* selector = holder->AddComponent<LogoSelector>();
    selector->english_logo = engine::Ref<engine::GameObject>(logos[0]);
    selector->simplifiedChinese_logo = engine::Ref<engine::GameObject>(logos[1]);
    selector->traditionalChinese_logo = engine::Ref<engine::GameObject>(logos[2]);
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(ToString(c.language));
        GameTextService::currentLanguage = c.language;
        holder->SetActive(true);
        // The logos are not children of the holder, so their own active flags show the selector's
        // choice. Exactly one may be on: for index 2 the expected flags are off, off, on.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(logos[i]->activeSelf(), i == c.logo) << i;
        // Switching the holder off makes the next pass a fresh enabling, which is when the
        // selector reads the language again.
        holder->SetActive(false);
    }
    // The last case, Japanese, had the English logo on. With the option off, enabling the holder
    // must end with all three logos off.
    selector->enableCorrectLogoOnStartup = false;
    holder->SetActive(true);
    for (engine::GameObject* logo : logos) EXPECT_FALSE(logo->activeSelf());
}

// One frame lasts 0.125 s and the clip 4 s, both exact in binary, so the sample times can be
// compared without a tolerance.
struct WriteOnScene {
    frontendtest::FrontEndScene s{0.125f};
    engine::AnimationClip* clip = engine::Object::Create<engine::AnimationClip>();
    LogoWriteOnController* writeOn = nullptr;
    engine::MeshRenderer* title = nullptr;
    engine::MeshRenderer* letters = nullptr;
    engine::MeshRenderer* inactive = nullptr;
    engine::Material* materials[3] = {};

    WriteOnScene() {
        clip->length = 4.0f;
        engine::AnimationClip::SetSampleLogEnabled(true);
        engine::GameObject* root = s.world().Create("Logo");
        // The root stays inactive until the whole hierarchy is built, so the controller finds its
        // animation, materials and renderers in place when it starts.
        root->SetActive(false);
        writeOn = root->AddComponent<LogoWriteOnController>();
        auto* animation = s.world().Create("Write On", root)->AddComponent<engine::Animation>();
        // The animation must not play by itself, or its own samples would mix with the
        // controller's in the log.
        animation->playAutomatically = false;
        animation->SetClip(clip);
        writeOn->animationOutput = animation;
        writeOn->logoColor = engine::Color(0.25f, 0.5f, 0.75f, 1.0f);
        for (int i = 0; i < 3; ++i) {
            materials[i] = engine::Object::Create<engine::Material>();
            materials[i]->name = "m" + std::to_string(i);
        }
        writeOn->titleLogo_en = materials[0];
        writeOn->titleLogo_zh_cn = materials[1];
        writeOn->titleLogo_zh_tw = materials[2];
        title = s.world().Create("Title", root)->AddComponent<engine::MeshRenderer>();
        // Each renderer gets a material of its own; with a shared one, colouring the letters would
        // also colour the hidden mesh and spoil the check on it.
        title->SetSharedMaterial(engine::Object::Create<engine::Material>());
        writeOn->titleMeshRenderer = title;
        letters = s.world().Create("Letters", root)->AddComponent<engine::MeshRenderer>();
        letters->SetSharedMaterial(engine::Object::Create<engine::Material>());
        engine::GameObject* hidden = s.world().Create("Hidden", root);
        inactive = hidden->AddComponent<engine::MeshRenderer>();
        inactive->SetSharedMaterial(engine::Object::Create<engine::Material>());
        hidden->SetActive(false);
        root->SetActive(true);
    }
    // The log's switch is static, so it is turned off here to keep later tests from recording
    // samples.
    ~WriteOnScene() { engine::AnimationClip::SetSampleLogEnabled(false); }

    static std::vector<float> SampleTimes() {
        std::vector<float> out;
        for (const engine::ClipSample& sample : engine::AnimationClip::SampleLog())
            out.push_back(sample.time);
        return out;
    }
};

TEST(LogoWriteOnController, AtStartColoursTheActiveMeshesPosesTheClipAtZeroAndPicksTheTitleMaterial) {
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(ToString(c.language));
        WriteOnScene w;
        GameTextService::currentLanguage = c.language;  // after the engine's reset
        w.s.world().Step();
        EXPECT_EQ(w.title->sharedMaterial(), w.materials[c.logo]);
        EXPECT_EQ(WriteOnScene::SampleTimes(), std::vector<float>{0.0f});
        ASSERT_FALSE(engine::AnimationClip::SampleLog().empty());
        // The clip has to be posed on the animation's own object, not on the logo root that holds
        // the controller.
        EXPECT_EQ(engine::AnimationClip::SampleLog()[0].object.Get(),
                  w.writeOn->animationOutput->gameObject());
        const int colorB = engine::Shader::PropertyToID("_ColorB");
        EXPECT_EQ(w.letters->sharedMaterial()->GetColor(colorB), w.writeOn->logoColor);
        // The hidden material was created without this property, so its presence would mean that
        // the colour had been written.
        EXPECT_FALSE(w.inactive->sharedMaterial()->HasProperty(colorB))
            << "an inactive renderer is left alone";
    }
}

TEST(LogoWriteOnController, WriteOnPosesTheClipOverTheLogosTimeThenHoldsForTheText) {
    WriteOnScene w;
    w.writeOn->logoDuration = 2.0f;
    w.writeOn->textDuration = 1.0f;
    w.s.world().Step();
    // The first frame already posed the clip at zero. Clearing the log leaves just the samples of
    // the routine.
    engine::AnimationClip::ClearSampleLog();
    auto handle = w.writeOn->StartCoroutine(w.writeOn->WriteOn());
    int frames = 0;
    // The limit of 100 frames ends the test with a failed count if the routine does not finish.
    while (handle->IsRunning() && frames < 100) {
        w.s.world().Step();
        ++frames;
    }
    std::vector<float> expected;
    // 2 s of logo at 0.125 s a frame gives 16 samples. Sample i is at 4 x i / 16, so they run 0,
    // 0.25, 0.5 and so on up to 3.75.
    for (int i = 0; i < 16; ++i) expected.push_back(4.0f * static_cast<float>(i) / 16.0f);
    EXPECT_EQ(WriteOnScene::SampleTimes(), expected) << "t x 4 s for t = 0 .. 15/16, never at the end";
    // The first sample falls in StartCoroutine itself, before a frame is counted. The 16 frames
    // then carry the time to 2 s, and 8 more make up the 1 s for the text.
    EXPECT_EQ(frames, 16 + 8) << "then 1 s of text with nothing sampled";

    GameStart::FASTFORWARD = true;
    engine::AnimationClip::ClearSampleLog();
    auto skipped = w.writeOn->StartCoroutine(w.writeOn->WriteOn());
    // With fast-forward on, the routine ends inside StartCoroutine, with no frame needed and no
    // pose sampled.
    EXPECT_FALSE(skipped->IsRunning());
    EXPECT_TRUE(WriteOnScene::SampleTimes().empty());
}

}  // namespace
