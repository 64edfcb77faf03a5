// The narrator-variant screen: its fades at quarter-second frames, where it goes on, and the choice of
// text with its highlight.

#include "game/editions/china/china_star.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/editions/china/star_text_selector.h"
#include "game/editions/china/tests/china_screen_fixture.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_service.h"
#include "game/foundation/text/register_text_types.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using chinatest::ChinaScene;

// Adds the fading group and the ChinaStar component to one object of the scene. No frame runs in
// the constructor, so a test's first step is the first frame of the fade-in.
struct StarScreen : ChinaScene {
    engine::CanvasGroup* group = nullptr;
    ChinaStar* star = nullptr;

    StarScreen() {
        engine::GameObject* object = s.ui.Box("Star", 0, 0, 200, 100)->gameObject();
        group = object->AddComponent<engine::CanvasGroup>();
        star = object->AddComponent<ChinaStar>();
        star->starGroup = engine::Ref<engine::CanvasGroup>(group);
    }
    // Reads the alpha after each step, so entry 0 is the value the first frame left behind.
    std::vector<float> Alphas(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            world().Step();
            out.push_back(group->alpha());
        }
        return out;
    }
};

TEST(ChinaStarTest, FadesInWaitsForTheChoiceFadesOutAndStartsTheFirstLevel) {
    StarScreen w;
    const std::vector<float> in = w.Alphas(7);
    // A frame of 0.25 s is one sixth of the 1.5 s fade. The first frame still shows 0, so full
    // alpha needs seven frames, and the seventh also changes the state to WaitForInput.
    const std::vector<float> expectedIn{0.0f, 1.0f / 6, 2.0f / 6, 3.0f / 6, 4.0f / 6, 5.0f / 6, 1.0f};
    ASSERT_EQ(in.size(), expectedIn.size());
    for (std::size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(in[i], expectedIn[i], 1e-6f) << i;
    EXPECT_EQ(w.star->state(), ChinaStar::StarSceneState::WaitForInput);
    // One second of waiting must leave the alpha at exactly 1, since only the player's choice ends
    // this state.
    w.Alphas(4);
    EXPECT_EQ(w.group->alpha(), 1.0f);

    w.star->OnStarLanguageSelected();
    // The fade-out also begins with a frame at its starting value: six frames run from 1 down to
    // 1/6, and the seventh reaches 0 and moves on.
    const std::vector<float> out = w.Alphas(6);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], 1.0f - static_cast<float>(i) / 6, 1e-6f) << i;
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "");
    w.world().Step();
    EXPECT_NEAR(w.group->alpha(), 0.0f, 1e-6f);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L1a.json");
    EXPECT_TRUE(w.progress->IsSceneListUnlocked("L1"));
}

TEST(ChinaStarTest, WithTheFirstLevelCompleteTheFadeOutOpensTheFrontEnd) {
    StarScreen w;
    w.progress->CompleteLevel(w.l1);
    // Jumps from Start to End before any frame has run, so the test skips the fade-in and the
    // waiting.
    w.star->SwitchState(static_cast<int>(ChinaStar::StarSceneState::End));
    // Seven frames as in the test above: six for the fade and one that reaches 0 and continues.
    w.world().Step(7);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/FrontEnd.json");
}

struct Selector : ChinaScene {
    // The images start opaque white, so one that Highlight never touched would fail the colour
    // checks. The base class is built before these members, so s can be used here.
    engine::Image* classic = s.ui.ImageAt("Classic", 0, 0, 10, 10, engine::Color(1, 1, 1, 1));
    engine::Image* txb = s.ui.ImageAt("TXB", 20, 0, 10, 10, engine::Color(1, 1, 1, 1));
    engine::Image* gdl = s.ui.ImageAt("GDL", 40, 0, 10, 10, engine::Color(1, 1, 1, 1));
    StarTextSelector* selector = nullptr;

    Selector() {
        RegisterTextTypes();
        // The text of "HELLO" in each table is the language's own name, so a label reveals which
        // table filled it.
        for (TextLanguage language : {TextLanguage::English, TextLanguage::ChineseSimplified,
                                      TextLanguage::ChineseStarTXB, TextLanguage::ChineseStarGDL})
            textsound::AddTable(language, language, {{"HELLO", ToString(language).data()}});
        world().Spawn<GameTextService>("Texts");
        GameTextService::Instance()->ForceLanguage(TextLanguage::ChineseSimplified);
        engine::GameObject* object = world().Create("Selector");
        // Kept inactive until the images are set, because Start copies the references into
        // starLanguages.
        object->SetActive(false);
        selector = object->AddComponent<StarTextSelector>();
        selector->imageClassic = engine::Ref<engine::Image>(classic);
        selector->imageTXB = engine::Ref<engine::Image>(txb);
        selector->imageGDL = engine::Ref<engine::Image>(gdl);
        object->SetActive(true);
        world().Step();  // start: the current language highlighted
    }
    /// Which of classic, TXB, GDL shows the highlight (black at 128/255); the others are clear black.
    std::vector<int> Highlighted() const {
        std::vector<int> out;
        for (const engine::Image* image : {classic, txb, gdl}) {
            EXPECT_EQ(image->color.r, 0.0f);
            EXPECT_EQ(image->color.g, 0.0f);
            EXPECT_EQ(image->color.b, 0.0f);
            // The exact comparison works because StarTextSelector computes its alpha with the same
            // float expression.
            EXPECT_TRUE(image->color.a == 0.0f || image->color.a == 128.0f / 255.0f) << image->color.a;
            out.push_back(image->color.a > 0.0f ? 1 : 0);
        }
        return out;
    }
};

TEST(StarTextSelectorTest, EachChoiceForcesItsLanguageKeepsItAndMovesTheHighlight) {
    Selector w;
    EXPECT_EQ(w.Highlighted(), (std::vector<int>{1, 0, 0}));
    struct Case {
        int choice;
        TextLanguage language;
        std::vector<int> highlighted;
    };
    // One selector goes through the whole list, so each case starts from the previous highlight.
    // Both 7 and -3 follow another language, which makes their fallback to classic a visible move.
    const Case cases[] = {{1, TextLanguage::ChineseStarTXB, {0, 1, 0}},
                          {2, TextLanguage::ChineseStarGDL, {0, 0, 1}},
                          {7, TextLanguage::ChineseSimplified, {1, 0, 0}},
                          {2, TextLanguage::ChineseStarGDL, {0, 0, 1}},
                          {-3, TextLanguage::ChineseSimplified, {1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Counted before the choice, so the later check can demand exactly one new sound.
        const std::size_t postsBefore = frontendtest::FrontEndScene::Posts().size();
        w.selector->ChangeLanguage(c.choice);
        EXPECT_EQ(GameTextService::currentLanguage, c.language);
        // The default of -1 would come back if the choice had not been saved.
        EXPECT_EQ(SharedPlayerPrefs::GetInt(GameTextService::FORCE_LANGUAGE, -1),
                  static_cast<int>(c.language));
        EXPECT_EQ(w.Highlighted(), c.highlighted);
        const std::vector<std::string> posts = frontendtest::FrontEndScene::Posts();
        ASSERT_EQ(posts.size(), postsBefore + 1);
        EXPECT_EQ(posts.back().rfind("ui_levelselect_menu_layer_down@", 0), 0u);
    }
}

TEST(StarTextSelectorTest, UpdateGameTextsRefreshesEveryLabelOfTheSceneInactiveOnesIncluded) {
    Selector w;
    engine::GameObject* shown = w.world().Create("Shown");
    engine::GameObject* hidden = w.world().Create("Hidden", shown);
    // The child is switched off before it gets its components, so its label has never been active
    // when the refresh reaches it.
    hidden->SetActive(false);
    std::vector<GameText*> labels;
    for (engine::GameObject* object : {shown, hidden}) {
        object->AddComponent<engine::Text>();
        auto* label = object->AddComponent<GameText>();
        label->textId = "HELLO";
        labels.push_back(label);
    }
    w.world().log().AllowError("Unable to find font of type");  // the test tables carry no fonts
    // Choice 1 selects the TXB table, so both labels must read "ChineseStarTXB" after the refresh.
    w.selector->ChangeLanguage(1);
    w.selector->UpdateGameTexts();
    for (GameText* label : labels) {
        ASSERT_NE(label->uiText(), nullptr);
        EXPECT_EQ(label->uiText()->text, "ChineseStarTXB");
    }
}

}  // namespace
