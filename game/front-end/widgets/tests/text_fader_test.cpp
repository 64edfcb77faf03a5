// TextFader and the labels built on it: where a fade starts from, its progress in scaled time, the
// loading scene's label, the bundle version label.

#include "game/front-end/widgets/text_fader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/text_mesh.h"
#include "game/flow/boot/loading_scene.h"
#include "game/front-end/widgets/bundle_version_text.h"
#include "game/front-end/widgets/scene_loading_text.h"
#include "tavik-common/core/BuildPipeline/version_info.h"
#include "tavik-common/core/register_tavik_core_types.h"
#include "testkit/resources_root.h"
#include "testkit/test_world.h"

namespace {

// Four distinct colours, one for each possible source and one for the end, so a wrong start colour
// cannot pass for the right one.
const engine::Color kRed(1, 0, 0, 1);
const engine::Color kGreen(0, 1, 0, 1);
const engine::Color kBlue(0, 0, 1, 1);
const engine::Color kWhite(1, 1, 1, 1);

}  // namespace

TEST(TextFader, StartFadeTakesTheThreeDTextsColourThenTheUITexts) {
    struct Case {
        const char* name;
        bool mesh, ui;
        engine::Color expectedFrom;
    };
    // The 3D text wins when both exist, the UI text comes next, and with neither the stored start
    // colour stays as it was.
    for (const Case c : {Case{"both", true, true, kRed}, Case{"UI text only", false, true, kGreen},
                         Case{"neither keeps from", false, false, kBlue}}) {
        SCOPED_TRACE(c.name);
        testkit::TestWorld world(0.25f);
        engine::GameObject* object = world.Create("Label");
        // Texts and fader are added while the object is inactive, so the fader's start step finds
        // the texts already there.
        object->SetActive(false);
        engine::TextMesh* mesh = c.mesh ? object->AddComponent<engine::TextMesh>() : nullptr;
        if (mesh != nullptr) mesh->color = kRed;
        engine::Text* ui = c.ui ? object->AddComponent<engine::Text>() : nullptr;
        if (ui != nullptr) ui->color = kGreen;
        auto* fader = object->AddComponent<TextFader>();
        fader->from = kBlue;
        object->SetActive(true);
        world.Step();
        EXPECT_EQ(fader->textMesh.Get(), mesh) << "found on the object";
        EXPECT_EQ(fader->uiText.Get(), ui);

        // This overload reads the start colour from the text at the moment of the call and
        // overwrites the stored blue wherever a text exists.
        fader->StartFade(kWhite);
        EXPECT_EQ(fader->from, c.expectedFrom);
        EXPECT_EQ(fader->to, kWhite);
        world.Step(2);  // 0.5 s of the default 2 s
        // Two frames of 0.25 s over 2 s give a progress of 0.25: red on its way to white is (1,
        // 0.25, 0.25, 1).
        const engine::Color quarter = c.expectedFrom + (kWhite - c.expectedFrom) * 0.25f;
        EXPECT_EQ(fader->color, quarter);
        if (mesh != nullptr) {
            EXPECT_EQ(mesh->color, quarter);
        }
        if (ui != nullptr) {
            EXPECT_EQ(ui->color, quarter);
        }
        // Six more frames bring the total to 2 s, where the progress reaches 1 and the fade ends
        // on the exact end colour.
        world.Step(6);
        EXPECT_FALSE(fader->fading);
        EXPECT_EQ(fader->color, kWhite);

        // Again between the stored colours, at half speed while time runs at half scale.
        fader->StartFade();
        engine::Time::SetTimeScale(0.5f);
        // Two frames now count 0.125 s each, so the progress is 0.25 / 2 = 0.125. The colour is
        // measured from the stored start, although the text itself was white when the fade was
        // restarted.
        world.Step(2);
        EXPECT_EQ(fader->color, c.expectedFrom + (kWhite - c.expectedFrom) * 0.125f);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST(SceneLoadingText, TheLabelStartsOpaqueAndFadesOutUnlessTheTextIsDisabled) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "text enabled" : "text disabled");
        testkit::TestWorld world(0.25f);
        // The label reads this static flag in its start step, so it is set before the first frame.
        LoadingScene::textEnabled = enabled;
        engine::GameObject* labelObject = world.Create("Loading Text");
        labelObject->SetActive(false);
        auto* label = labelObject->AddComponent<engine::Text>();
        // An alpha of 0.3 shows that the label is made opaque first; otherwise the fade would
        // start from 0.3.
        label->color = engine::Color(0.2f, 0.4f, 0.6f, 0.3f);
        auto* fader = labelObject->AddComponent<TextFader>();
        fader->fadeTime = 1.0f;
        labelObject->SetActive(true);
        // The label's start step comes before its fader's.
        auto* loading = world.Create("Loading")->AddComponent<SceneLoadingText>();
        // The fader's text reference is not set by hand, so the label has to make the fader look
        // for it before reading the colour.
        loading->textFader = fader;
        world.Step();
        // Restored as soon as the start step has read it and ahead of the checks, so the disabled
        // round does not leak into later tests.
        LoadingScene::textEnabled = true;
        if (!enabled) {
            EXPECT_FALSE(labelObject->activeSelf());
            continue;
        }
        EXPECT_TRUE(fader->fading);
        EXPECT_EQ(fader->from, engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
        EXPECT_EQ(fader->to, engine::Color(0.2f, 0.4f, 0.6f, 0.0f));
        // Four frames of 0.25 s cover the whole 1-s fade, whether or not the start frame already
        // moved it; further updates after the end change nothing.
        world.Step(4);
        EXPECT_EQ(label->color, engine::Color(0.2f, 0.4f, 0.6f, 0.0f)) << "gone after the fader's time";
    }
}

TEST(BundleVersionText, WritesTheVersionIntoEachTextOnItsObject) {
    testkit::TestWorld world;
    TavikCommon::RegisterCoreTypes();
    const auto folder = world.dataFolder() / "resources";
    std::filesystem::create_directories(folder);
    // The resource root points into this test's own data folder until the scope ends.
    const testkit::ScopedResourcesRoot resources(folder);
    auto* info = engine::Object::Create<TavikCommon::VersionInfo>();
    info->version = "4.5.6";
    // The version is stored under the name that the label looks up, so no file has to be written.
    engine::Resources::Add(TavikCommon::VersionInfo::VERSION_INFO_NAME, info);

    engine::GameObject* both = world.Create("Both");
    auto* ui = both->AddComponent<engine::Text>();
    auto* mesh = both->AddComponent<engine::TextMesh>();
    both->AddComponent<BundleVersionText>();
    auto* meshOnly = world.Create("Mesh")->AddComponent<engine::TextMesh>();
    meshOnly->gameObject()->AddComponent<BundleVersionText>();
    // An object without a text has no result to compare; its start step just has to get through.
    world.Create("Neither")->AddComponent<BundleVersionText>();
    world.Step();
    EXPECT_EQ(ui->text, "4.5.6");
    EXPECT_EQ(mesh->text, "4.5.6");
    EXPECT_EQ(meshOnly->text, "4.5.6");
}
