/*
 * Runs localised labels in a test world and checks the text, font and font style that reach the UI
 * text and the text mesh. A test builds a Labels scene, adds label objects, sets their options,
 * and steps the world once so that the labels fill their components. Changes made after that step,
 * such as another language, id or scene, reach a label through RefreshTextData followed by
 * UpdateDisplayText. The test for a missing text service uses the bare world instead of Labels.
 */
#include "game/foundation/text/game_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/application.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/foundation/text/game_text_service.h"
#include "testkit/case_name.h"
#include "testkit/game/text_and_sound_fixture.h"

namespace {

using engine::FontStyle;
using FontType = GameTextCollection::FontType;
using textsound::AddTable;

/// English and Japanese tables with fonts; the service attached as boot attaches it.
struct Labels {
    // Members are initialised in declaration order, so the world exists before bodyFont's
    // initialiser creates its font.
    textsound::World w;
    GameTextCollection* english = nullptr;
    GameTextCollection* japanese = nullptr;
    engine::Font* bodyFont = engine::Font::Create("Body");
    GameTextService* service = nullptr;

    Labels() {
        // No shader is needed: LabelDisplay only compares this material's identity with the one on
        // the mesh renderer.
        bodyFont->material = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
        // "hello" is in both tables, so a language switch changes its text, and "name" holds
        // letters outside ASCII for the upper-case test.
        english = AddTable(TextLanguage::English, TextLanguage::English,
                           {{"Forest_title", "The Forest"}, {"hello", "héllo"}, {"name", "zażółć gęślą"}});
        japanese = AddTable(TextLanguage::Japanese, TextLanguage::Japanese, {{"hello", "こんにちは"}});
        // Only NormalFont is listed, so a label asking for TitleRegular or TitleLight finds no
        // font and logs an error, which two tests rely on.
        for (GameTextCollection* table : {english, japanese})
            table->fontTypes = {{FontType::NormalFont, engine::Ref<engine::Font>(bodyFont)}};
        service = w.world.Spawn<GameTextService>("GlobalComponents");
        service->nonBoldingLanguages = {TextLanguage::ChineseSimplified,
                                        TextLanguage::ChineseTraditional,
                                        TextLanguage::Japanese,
                                        TextLanguage::Korean,
                                        TextLanguage::Hindi,
                                        TextLanguage::Thai};
    }

    /// A label object with a UI text and a text mesh drawn by a mesh renderer.
    GameText* Label(const std::string& textId, FontStyle uiStyle = FontStyle::Normal,
                    FontStyle meshStyle = FontStyle::Normal) {
        engine::GameObject* object = w.world.Create("Label");
        object->AddComponent<engine::Text>()->fontStyle = uiStyle;
        object->AddComponent<engine::MeshRenderer>();
        object->AddComponent<engine::TextMesh>()->fontStyle = meshStyle;
        // The label is returned before the world steps, so a test can still set its options and
        // have the first step show them.
        auto* label = object->AddComponent<GameText>();
        label->textId = textId;
        return label;
    }
};

// Takes one label id through three states of the same world: no game flow, a scene that belongs to
// a level, and a scene outside the level map.
TEST(GameText, LevelNameTokenExpandsThroughGameFlowAndStaysLiteralWithout) {
    Labels l;
    l.w.world.log().ExpectError("Localisation");  // the title label asks for a font type the tables lack
    GameText* title = l.Label("<LevelName>_title");
    title->fontType = FontType::TitleRegular;
    l.w.world.Step();
    EXPECT_EQ(title->uiText()->text, "<LevelName>_title")
        << "no game flow: looked up unchanged, shown as the id";

    engine::SceneManager::GetActiveScene()->path = "scenes/Forest_02.json";
    auto* map = l.w.Asset<LevelMap>();
    // The active scene is the second in Forest's list, so the level has to be found from a scene
    // other than its first.
    map->sceneLists.emplace_back(l.w.MakeLevel("Forest", {"scenes/Forest_01.json", "scenes/Forest_02.json"}));
    GameFlowService::ForceStartSequenceOff();  // a scene without the title card
    l.w.world.Spawn<GameFlowService>("Flow")->levelMap = map;

    // The label was filled while there was no game flow, so it is refreshed by hand:
    // "<LevelName>_title" becomes "Forest_title", whose English entry is "The Forest".
    title->RefreshTextData();
    title->UpdateDisplayText();
    EXPECT_EQ(title->uiText()->text, "The Forest");
    // Both tokens expand, and since no entry has the id "Forest_Forest", the expanded id itself
    // comes back.
    EXPECT_EQ(l.service->GetText("<LevelName>_<LevelName>"), "Forest_Forest");
    EXPECT_EQ(l.service->GetText("<LevelName>_missing"), "Forest_missing")
        << "a missing id reads as the expanded id";

    // The path is in no level's list, so the token takes the scene's name; "Credits_title" has no
    // entry and is returned as it stands.
    engine::SceneManager::GetActiveScene()->path = "scenes/Credits.json";
    engine::SceneManager::GetActiveScene()->name = "Credits";
    EXPECT_EQ(l.service->GetText("<LevelName>_title"), "Credits_title")
        << "outside every level: the scene's name";
}

TEST(GameText, MissingFontTypeLogsOneLocalisationLineAndLeavesTheLabelWithoutFont) {
    Labels l;
    l.w.world.log().ExpectError("Localisation");
    GameText* label = l.Label("hello");
    // A font is set beforehand, so the null font at the end shows that the label cleared it rather
    // than left it alone.
    label->gameObject()->GetComponent<engine::Text>()->font = l.bodyFont;
    label->fontType = FontType::TitleLight;
    l.w.world.Step();

    // The log line begins with the number of the frame it was written in, one less than the count
    // read after the step.
    const std::string expected =
        std::to_string(engine::Time::frameCount() - 1) +
        " Localisation Unable to find font of type: TitleLight for language: English";
    // The label serves two text components, but the whole error list must equal this one line, so
    // a second report would fail the test.
    EXPECT_EQ(l.w.world.log().Messages(engine::LogLevel::Error), std::vector<std::string>{expected});
    EXPECT_EQ(label->uiText()->font, nullptr);
    EXPECT_EQ(label->uiText()->text, "héllo");
}

struct DisplayCase {
    const char* name;
    const char* textId;
    bool capitalise;
    bool lowercase;
    bool spacing;
    const char* expected;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
    // struct's raw bytes.
    friend void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }
};

class LabelDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(LabelDisplay, WritesTheSameTextToBothTextComponents) {
    const DisplayCase& c = GetParam();
    Labels l;
    GameText* label = l.Label(c.textId);
    label->capitaliseText = c.capitalise;
    label->forceLowercase = c.lowercase;
    label->increaseCharacterSpacing = c.spacing;
    l.w.world.Step();

    EXPECT_EQ(label->uiText()->text, c.expected);
    EXPECT_EQ(label->textMesh()->text, c.expected);
    EXPECT_EQ(label->uiText()->font, l.bodyFont);
    EXPECT_EQ(label->textMesh()->font, l.bodyFont);
    // A text mesh is drawn by its renderer, so the font's material has to be put there along with
    // the font.
    EXPECT_EQ(label->textMesh()->renderer()->sharedMaterial(), l.bodyFont->material.Get());
}

// Upper case applies to the whole text and wins when both case flags are set. Spacing puts U+202F,
// the narrow no-break space, between letters only, so none leads or trails.
INSTANTIATE_TEST_SUITE_P(
    GameText, LabelDisplay,
    ::testing::Values(DisplayCase{"AsAuthored", "hello", false, false, false, "héllo"},
                      // Five code points become nine; é is two bytes and is never split.
                      DisplayCase{"SpacingBetweenCodePoints", "hello", false, false, true,
                                  "h\u202F\u00E9\u202Fl\u202Fl\u202Fo"},
                      DisplayCase{"BothCaseFlagsUpperCase", "name", true, true, false, "ZAŻÓŁĆ GĘŚLĄ"},
                      DisplayCase{"LowerCase", "Forest_title", false, true, false, "the forest"},
                      DisplayCase{"SpacingThenUpperCase", "hello", true, false, true,
                                  "H\u202F\u00C9\u202FL\u202FL\u202FO"}),
    testkit::CaseName());

// Only the bold part of a style is dropped: Bold becomes Normal, BoldAndItalic becomes Italic, and
// a plain Italic label stays as it was.
TEST(GameText, NonBoldingLanguageDropsBoldAndSpacingUntilALanguageAllowsThem) {
    Labels l;
    GameText* boldLabel = l.Label("hello", FontStyle::Bold, FontStyle::BoldAndItalic);
    GameText* italicLabel = l.Label("hello", FontStyle::Italic, FontStyle::Normal);
    boldLabel->increaseCharacterSpacing = true;
    l.service->ForceLanguage(TextLanguage::Japanese);
    l.w.world.Step();

    EXPECT_EQ(boldLabel->uiText()->fontStyle, FontStyle::Normal);
    EXPECT_EQ(boldLabel->textMesh()->fontStyle, FontStyle::Italic);
    EXPECT_EQ(italicLabel->uiText()->fontStyle, FontStyle::Italic);
    EXPECT_EQ(boldLabel->uiText()->text, "こんにちは") << "no spacing in a non-bolding language";
    EXPECT_TRUE(boldLabel->increaseCharacterSpacing) << "the authored option is kept";

    // The language screen's refresh after switching back.
    l.service->ForceLanguage(TextLanguage::English);
    // The spacing option survived the Japanese text, so the refreshed English text is spaced again
    // without setting it a second time.
    boldLabel->RefreshTextData();
    boldLabel->UpdateDisplayText();
    EXPECT_EQ(boldLabel->uiText()->text, "h\u202F\u00E9\u202Fl\u202Fl\u202Fo");
}

// Neither the first step nor a refresh by hand may touch the text; even capitaliseText leaves
// "Authored" in its mixed case.
TEST(GameText, WithoutTheTextServiceTheLabelKeepsItsAuthoredText) {
    textsound::World w;
    engine::GameObject* object = w.world.Create("Label");
    object->AddComponent<engine::Text>()->text = "Authored";
    auto* label = object->AddComponent<GameText>();
    label->textId = "hello";
    label->capitaliseText = true;
    w.world.Step();
    label->RefreshTextData();
    label->UpdateDisplayText();
    EXPECT_EQ(object->GetComponent<engine::Text>()->text, "Authored");
}

// The override is an argument of the refresh and is not stored in textId, which still reads
// "hello" afterwards.
TEST(GameText, OverrideIdIsLookedUpInPlaceOfTheAuthoredOne) {
    Labels l;
    GameText* label = l.Label("hello");
    l.w.world.Step();
    label->RefreshTextData("Forest_title");
    label->UpdateDisplayText();
    EXPECT_EQ(label->uiText()->text, "The Forest");
    EXPECT_EQ(label->textId, "hello");
}

}  // namespace
