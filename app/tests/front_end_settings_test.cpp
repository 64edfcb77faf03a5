// The front end's settings screen on the host. Portrait, with content/input/Settings.json: the screen
// opens from the main menu, the language panel switches to French and back (the change posted), every
// label of the screen then reads French and "FRANÇAIS" is the bold one, the credits post their visit,
// and the reset confirmation resets the progress and loads the first level's first scene through the
// loading scene. Landscape, with content/input/SettingsLandscape.json: the pointer settings show, their
// drop-downs filled from the display's modes and the anti-aliasing levels, and opening the screen
// stores no choice. The special chapter's screen, with content/input/SpecialChapter.json, leads to the
// chapter's story scene.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/host.h"
#include "app/host_options.h"
#include "app/tests/host_run.h"
#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/core/transform.h"
#include "engine/io/path.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/menus/language_selection_panel.h"
#include "game/front-end/menus/settings_canvas_logic.h"
#include "qn-common/Performance/common_player_prefs.h"
#include "testkit/test_world.h"

namespace {

using hosttest::ContentFolder;

/// Each text is in a line after the line of the one before it.
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string_view>& texts) {
    std::size_t at = 0;
    for (std::string_view text : texts) {
        while (at < lines.size() && lines[at].find(text) == std::string::npos) ++at;
        ASSERT_LT(at, lines.size()) << "missing after the text before it: " << text;
        ++at;
    }
}

std::map<std::string, std::string> TableTexts(const std::string& language) {
    std::ifstream file(std::filesystem::path(ContentFolder()) / "resources" / "GameText" /
                       (language + ".json"));
    const nlohmann::json table = nlohmann::json::parse(file);
    std::map<std::string, std::string> texts;
    for (const nlohmann::json& entry : table["fields"]["textContents"])
        texts[entry["id"].get<std::string>()] = entry["text"].get<std::string>();
    return texts;
}

bool Under(const engine::GameObject* object, const engine::GameObject* ancestor) {
    for (const engine::Transform* t = object->transform(); t != nullptr; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

SettingsCanvasLogic* Settings() {
    for (SettingsCanvasLogic* logic : engine::FindObjectsOfTypeIncludingInactive<SettingsCanvasLogic>())
        return logic;
    return nullptr;
}

app::HostOptions FrontEndOptions(const testkit::TestWorld& world, const char* script) {
    app::HostOptions options;
    options.content = ContentFolder();
    options.data = (std::filesystem::path(world.dataFolder()) / "data").string();
    options.serviceData = options.data + "-service";
    options.startScene = "FrontEnd";
    options.input = engine::Path::Combine(options.content, script);
    return options;
}

struct Label {
    std::string textId;
    std::string shown;
};

struct LanguageButton {
    TextLanguage language;
    std::string shown;
    engine::FontStyle style;
};

TEST(FrontEndSettings, TheScriptSwitchesToFrenchOpensTheCreditsAndResetsTheProgressToTheFirstLevel) {
    testkit::TestWorld world;
    // Every supported language without a table of the sample's gets no button, with its error line.
    world.log().ExpectError("No text table for the language button GameText/");
    app::HostOptions options = FrontEndOptions(world, "input/Settings.json");
    options.frames = 1400;

    // Taken once, the first frame the main panel is back in full after the switch to French.
    std::vector<Label> labels;
    std::vector<LanguageButton> languageButtons;
    bool pointerSettingsShown = true;
    bool touchSettingsShown = false;
    const hosttest::HostRun run = hosttest::RunHostForReport(options, [&](int, bool) {
        SettingsCanvasLogic* settings = Settings();
        if (!labels.empty() || settings == nullptr ||
            GameTextService::currentLanguage != TextLanguage::French)
            return;
        const engine::CanvasGroup* main = settings->settingsMenuGroup.Get();
        if (main == nullptr || !main->gameObject()->activeInHierarchy() || main->alpha() < 1.0f ||
            settings->IsPanelFading())
            return;
        for (GameText* text : engine::FindObjectsOfTypeIncludingInactive<GameText>()) {
            // The level select's caption and resume menu, behind the settings, switch with them.
            if (!Under(text->gameObject(), settings->gameObject()) &&
                !text->textId.starts_with("levelselect_"))
                continue;
            labels.push_back({text->textId, text->uiText() != nullptr ? text->uiText()->text : "(no text)"});
        }
        for (LanguageSelectionPanel* panel :
             engine::FindObjectsOfTypeIncludingInactive<LanguageSelectionPanel>())
            for (const auto& [language, text] : panel->textObjects)
                if (const engine::Text* live = text.Get())
                    languageButtons.push_back({language, live->text, live->fontStyle});
        pointerSettingsShown = settings->pcSettings->gameObject()->activeInHierarchy();
        touchSettingsShown = settings->mobileSettings->gameObject()->activeInHierarchy();
    });
    EXPECT_EQ(run.exitCode, 0);
    ExpectInOrder(
        run.lines,
        {"scene scenes/FrontEnd.json", "screen: Settings", "screen: SettingsMain", "screen: LanguagePanel",
         "recordEvent changeLanguage deviceLanguage=English originalLanguage=English "
         "newLanguage=French",
         "screen: SettingsMain",
         "recordEvent visitPage levelName=FrontEnd pageName=PageCredits pageUrl=NoUrl", "screen: Credits",
         "screen: SettingsMain", "screen: ResetConfirm", "recordEvent resetPlayerProgress",
         "scene scenes/Loading.json", "scene scenes/Sample.json (level L1, scene 0, checkpoint 1)"});

    // Every label of the screen, shown or not, reads its French text; the panel's buttons keep each
    // language's own name, upper-cased, with the chosen one bold.
    const std::map<std::string, std::string> french = TableTexts("French");
    ASSERT_GT(labels.size(), 20u);
    std::size_t levelSelect = 0;
    for (const Label& label : labels) {
        SCOPED_TRACE(label.textId);
        ASSERT_TRUE(french.contains(label.textId));
        EXPECT_EQ(label.shown, french.at(label.textId));
        levelSelect += label.textId.starts_with("levelselect_") ? 1 : 0;
    }
    EXPECT_EQ(levelSelect, 3u) << "the caption and the resume menu's two buttons";
    const std::vector<std::pair<TextLanguage, std::string>> ownNames = {
        {TextLanguage::English, "ENGLISH"},
        {TextLanguage::Spanish, "ESPAÑOL"},
        {TextLanguage::French, "FRANÇAIS"},
        {TextLanguage::SpanishLatam, "ESPAÑOL (LATINOAMÉRICA)"}};
    ASSERT_EQ(languageButtons.size(), ownNames.size());
    for (const LanguageButton& button : languageButtons) {
        SCOPED_TRACE(button.shown);
        bool named = false;
        for (const auto& [language, name] : ownNames)
            named = named || (language == button.language && name == button.shown);
        EXPECT_TRUE(named);
        EXPECT_EQ(button.style, button.language == TextLanguage::French ? engine::FontStyle::Bold
                                                                        : engine::FontStyle::Normal);
    }
    // A portrait screen shows the touch settings only.
    EXPECT_FALSE(pointerSettingsShown);
    EXPECT_TRUE(touchSettingsShown);
}

TEST(FrontEndSettings, ALandscapeRunShowsTheDropDownsFilledWithoutStoringAChoice) {
    testkit::TestWorld world;
    // The front end has no camera service: a pointer's hover ray over the scene has no camera to cast from.
    world.log().AllowError("Service is null!");
    app::HostOptions options = FrontEndOptions(world, "input/SettingsLandscape.json");
    options.frames = 400;
    std::string error;
    ASSERT_TRUE(app::ParseHostOptions({"--screen-size", "1920x1080", "--display-modes",
                                       "1280x720,1600x900,1920x1080", "--orientation", "landscape"},
                                      options, error))
        << error;

    struct Shown {
        std::vector<std::string> options;
        int value = -2;
        std::string caption;
    };
    Shown resolution;
    Shown antiAliasing;
    bool listOpen = false;
    bool pointerSettingsShown = false;
    bool touchSettingsShown = true;
    bool choiceStored = true;
    const auto read = [](const engine::Dropdown* dropdown, Shown& shown) {
        shown.options.clear();
        for (const engine::Dropdown::OptionData& option : dropdown->options)
            shown.options.push_back(option.text);
        shown.value = dropdown->value();
        shown.caption = dropdown->captionText ? dropdown->captionText->text : "(no caption)";
    };
    const hosttest::HostRun run = hosttest::RunHostForReport(options, [&](int, bool) {
        SettingsCanvasLogic* settings = Settings();
        if (listOpen || settings == nullptr || !settings->resolutionDropdown->IsExpanded()) return;
        listOpen = true;
        read(settings->resolutionDropdown.Get(), resolution);
        read(settings->antiAliasingDropdown.Get(), antiAliasing);
        pointerSettingsShown = settings->pcSettings->gameObject()->activeInHierarchy();
        touchSettingsShown = settings->mobileSettings->gameObject()->activeInHierarchy();
        choiceStored = engine::PlayerPrefs::HasKey(QNCommon::CommonPlayerPrefs::RESOLUTION_X) ||
                       engine::PlayerPrefs::HasKey(QNCommon::CommonPlayerPrefs::ANTI_ALIASING);
    });
    EXPECT_EQ(run.exitCode, 0);
    ExpectInOrder(run.lines, {"scene scenes/FrontEnd.json", "screen: Settings", "screen: SettingsMain"});
    ASSERT_TRUE(listOpen) << "the script's tap did not open the resolution list";
    EXPECT_TRUE(pointerSettingsShown);
    EXPECT_FALSE(touchSettingsShown);
    EXPECT_EQ(resolution.options, (std::vector<std::string>{"1280 x 720", "1600 x 900", "1920 x 1080"}));
    EXPECT_EQ(resolution.value, 2);  // the screen's own size
    EXPECT_EQ(resolution.caption, "1920 x 1080");
    EXPECT_EQ(antiAliasing.options, (std::vector<std::string>{"0x", "2x", "4x", "8x"}));
    EXPECT_EQ(antiAliasing.caption, antiAliasing.options[static_cast<std::size_t>(antiAliasing.value)]);
    EXPECT_FALSE(choiceStored);
}

TEST(FrontEndSettings, TheSpecialChaptersScreenLeadsToTheStorySceneThroughTheLoadingScene) {
    testkit::TestWorld world;
    app::HostOptions options = FrontEndOptions(world, "input/SpecialChapter.json");
    options.frames = 600;
    const hosttest::HostRun run = hosttest::RunHostForReport(options);
    EXPECT_EQ(run.exitCode, 0);
    ExpectInOrder(run.lines,
                  {"scene scenes/FrontEnd.json", "screen: SpecialChapter", "recordEvent kvr_open_content",
                   "scene scenes/Loading.json", "screen closed: SpecialChapter", "scene scenes/KVR.json",
                   "screen: Page Background"});
}

}  // namespace
