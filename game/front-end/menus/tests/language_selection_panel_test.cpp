// LanguageSelectionPanel: the buttons it builds from the supported languages' own tables, the switch of
// language a click makes (every localised label of the scene re-rendered, the choice stored, the bold
// label moved) and the tables it refuses.

#include "game/front-end/menus/language_selection_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/player_prefs.h"
#include "engine/render/font.h"
#include "engine/ui/text.h"
#include "game/flow/progress/shared_player_prefs.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_service.h"
#include "game/foundation/text/register_text_types.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

// Sets up a language panel with three small text tables, a button template and an inactive
// localised label, then lets the panel build its buttons. Order matters: the language, the tables
// and the text service exist before the panel is activated, and the template is assigned before
// that too. The tests then look labels up by language, click them and compare the names, fonts,
// styles and stored choice.
struct LanguagePanelScene : frontendtest::FrontEndScene {
    engine::Font* englishFont = engine::Font::Create("English Body");
    engine::Font* frenchFont = engine::Font::Create("French Body");
    engine::Font* spanishFont = engine::Font::Create("Spanish Body");
    engine::GameObject* prefab = nullptr;
    LanguageSelectionPanel* panel = nullptr;
    GameText* hiddenLabel = nullptr;

    LanguagePanelScene() : FrontEndScene(0.125f) {
        RegisterTextTypes();
        // The current language is static and outlives a scene, so it is set here before the panel
        // picks the label to make bold.
        GameTextService::currentLanguage = TextLanguage::English;
        Table(TextLanguage::English, "English", "Hello", englishFont);
        Table(TextLanguage::French, "Français", "Bonjour", frenchFont);
        Table(TextLanguage::Spanish, "Español", "Hola", spanishFont);
        // The other supported languages have no table here: each is skipped with one line.
        world().log().AllowError("No text table for the language button");
        world().Spawn<GameTextService>("Texts");

        engine::Text* hidden = ui.LabelAt("Hidden Label", 0, 80, 60, 20, "", 10);
        hiddenLabel = hidden->gameObject()->AddComponent<GameText>();
        hiddenLabel->textId = "HELLO";
        // This label stays inactive for the whole test, which shows whether a change of language
        // reaches objects that are switched off.
        hidden->gameObject()->SetActive(false);

        engine::GameObject* panelObject = ui.Box("Languages", 0, 0, 200, 100)->gameObject();
        engine::Button* button = BoundButton("Language Button", nullptr, "", panelObject);
        ui.LabelAt("Label", 0, 0, 30, 20, "", 10, button->gameObject());
        prefab = button->gameObject();
        // The template is switched off so that it is neither visible nor in the way of a tap;
        // ButtonTexts leaves it out as well.
        prefab->SetActive(false);
        // The panel's object is inactive while the component is added, so textPrefab is already
        // set when the component first becomes active.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<LanguageSelectionPanel>();
        panel->textPrefab = engine::Ref<engine::GameObject>(prefab);
        panelObject->SetActive(true);
        world().Step();
        // The template is authored with one place; spread the copies out so each can be tapped.
        float x = 5.0f;
        // Copies are 30 wide and start 40 apart: the first spans x 5 to 35, the second 45 to 75
        // and the third 85 to 115, so no two overlap.
        for (auto& [language, text] : panel->textObjects) {
            auto* rect = text->gameObject()
                             ->GetComponentInParent<engine::Button>()
                             ->gameObject()
                             ->GetComponent<engine::RectTransform>();
            rect->SetOffsetMin({x, 40.0f});
            rect->SetOffsetMax({x + 30.0f, 60.0f});
            x += 40.0f;
        }
    }

    // Passes the language twice, as the place the table is found under and as the label it
    // carries; the two must agree for the panel to accept it. Each table has its own font, so a
    // label's font shows which table it came from.
    void Table(TextLanguage language, const char* ownName, const char* hello, engine::Font* font) {
        GameTextCollection* table =
            textsound::AddTable(language, language, {{"Language", ownName}, {"HELLO", hello}});
        table->fontTypes = {{GameTextCollection::FontType::NormalFont, engine::Ref<engine::Font>(font)}};
    }

    engine::Text* Label(TextLanguage language) { return panel->textObjects.at(language).Get(); }
    std::vector<std::string> ButtonTexts() {
        std::vector<std::string> out;
        // Inactive children are included, which also finds the template, so the template is left
        // out by identity. The order of the result is the order of the children.
        for (engine::Button* b : panel->gameObject()->GetComponentsInChildren<engine::Button>(true))
            if (b->gameObject() != prefab) out.push_back(b->GetComponentInChildren<engine::Text>(true)->text);
        return out;
    }
};

TEST(LanguageSelectionPanel, BuildsOneButtonPerLanguageWithItsOwnNameAndFontAndTheCurrentOneBold) {
    LanguagePanelScene s;
    // The supported map's order: English, Spanish, ..., French.
    EXPECT_EQ(s.ButtonTexts(), (std::vector<std::string>{"ENGLISH", "ESPAÑOL", "FRANÇAIS"}));
    ASSERT_EQ(s.panel->textObjects.size(), 3u);
    EXPECT_EQ(s.Label(TextLanguage::French)->font.Get(), s.frenchFont);
    EXPECT_EQ(s.Label(TextLanguage::Spanish)->font.Get(), s.spanishFont);
    // English is bold because the scene made it the current language before the panel was built.
    EXPECT_EQ(s.Label(TextLanguage::English)->fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(s.Label(TextLanguage::French)->fontStyle, engine::FontStyle::Normal);
    EXPECT_EQ(s.Label(TextLanguage::Spanish)->fontStyle, engine::FontStyle::Normal);
}

TEST(LanguageSelectionPanel, AClickSwitchesTheLanguageRerendersEveryLabelAndStoresTheChoice) {
    LanguagePanelScene s;
    // A player id is in place before the click, as the choice is read back below through the
    // shared preferences.
    engine::PlayerPrefs::SetString(SharedPlayerPrefs::kPlayerIdKey, "player-1");
    engine::Button* spanish = s.Label(TextLanguage::Spanish)->GetComponentInParent<engine::Button>();
    s.Click(spanish);

    EXPECT_EQ(GameTextService::currentLanguage, TextLanguage::Spanish);
    EXPECT_EQ(GameTextService::Instance()->currentTextCollection()->language, TextLanguage::Spanish);
    bool posted = false;
    // The prefix ends at the @ sign, so the sound is accepted on whichever object it was posted.
    for (const std::string& post : s.Posts()) posted |= post.starts_with("ui_levelselect_menu_layer_down@");
    EXPECT_TRUE(posted);
    EXPECT_EQ(s.hiddenLabel->GetComponent<engine::Text>()->text, "Hola")
        << "inactive labels are re-rendered too";
    // The fallback of -1 differs from the expected value, so a choice that was not stored cannot
    // pass as Spanish.
    EXPECT_EQ(SharedPlayerPrefs::GetInt(GameTextService::FORCE_LANGUAGE, -1),
              static_cast<int>(TextLanguage::Spanish));
    EXPECT_EQ(s.Label(TextLanguage::Spanish)->fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(s.Label(TextLanguage::English)->fontStyle, engine::FontStyle::Normal);
    // The panel's own labels keep their own names and fonts.
    EXPECT_EQ(s.ButtonTexts(), (std::vector<std::string>{"ENGLISH", "ESPAÑOL", "FRANÇAIS"}));
    EXPECT_EQ(s.Label(TextLanguage::French)->font.Get(), s.frenchFont);
}

TEST(LanguageSelectionPanel, RefusesAMislabelledTableAndKeepsStylesWhenTheCurrentLanguageHasNoButton) {
    LanguagePanelScene s;
    // The table is found under German but labelled Italian, which is the mismatch to refuse. The
    // French lookup below shows that a matching table is still returned.
    textsound::AddTable(TextLanguage::German, TextLanguage::Italian);
    s.world().log().ExpectError("is labelled Italian");
    EXPECT_EQ(LanguageSelectionPanel::GetCollectionForLanguage(TextLanguage::German), nullptr);
    EXPECT_NE(LanguageSelectionPanel::GetCollectionForLanguage(TextLanguage::French), nullptr);

    // German has no button, because the panel was built from three tables before this one was
    // added. BoldCurrentLanguage must then leave English bold instead of clearing the styles and
    // ending with no bold label.
    GameTextService::currentLanguage = TextLanguage::German;
    s.panel->BoldCurrentLanguage();
    EXPECT_EQ(s.Label(TextLanguage::English)->fontStyle, engine::FontStyle::Bold);
    EXPECT_EQ(s.Label(TextLanguage::French)->fontStyle, engine::FontStyle::Normal);
}

}  // namespace
