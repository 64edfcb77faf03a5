// SettingsCanvasLogic: the panel cross-fade driven by clicks, the events of the panel table, the
// graphics drop-downs filled on opening without storing anything, the games-network sign-in and the
// progress reset's guard.

#include "game/front-end/menus/settings_canvas_logic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/quality_settings.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/io/application.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/dropdown.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/editions/china/tests/china_screen_fixture.h"
#include "game/flow/boot/loading_scene.h"
#include "game/foundation/text/game_text.h"
#include "game/foundation/text/game_text_service.h"
#include "game/front-end/menus/tests/menu_screen_scene.h"
#include "game/front-end/menus/tests/orientation_switch.h"
#include "platform/android-plugins/device_utils_plugin.h"
#include "qn-common/Performance/common_player_prefs.h"
#include "testkit/game/recording_analytics.h"

namespace {

using Names = std::vector<std::string>;
using QNCommon::CommonPlayerPrefs;

/// Counts how often its object is switched on.
class EnableCounter : public engine::Behaviour {
  public:
    // Tests set this back to zero to count from a chosen moment.
    int enables = 0;
    void OnEnable() override { ++enables; }
};

// Adds three panels to the menu scene's content: the main settings, the languages and the credits
// with three pages. The base constructor leaves the screen and its content inactive, so all panel
// fields are in place before Open first shows them.
struct SettingsScene : menutest::MenuScreenScene<SettingsCanvasLogic> {
    std::shared_ptr<testkit::RecordingAnalytics> analytics = std::make_shared<testkit::RecordingAnalytics>();
    // The base class is built before this initializer runs, so screen already points to the
    // component.
    SettingsCanvasLogic* settings = screen;
    engine::CanvasGroup* mainPanel = nullptr;
    engine::CanvasGroup* languages = nullptr;
    engine::CanvasGroup* credits = nullptr;
    engine::CanvasGroup* pages[3] = {};
    EnableCounter* mainEnables = nullptr;
    engine::Button* toLanguages = nullptr;
    engine::Button* back = nullptr;
    engine::Button* toCredits = nullptr;

    SettingsScene() {
        GameAnalytics::SetAnalyticsProvider(analytics);
        engine::SceneManager::GetActiveScene()->name = "FrontEnd";
        mainPanel = Group("Main Panel", content->gameObject());
        mainEnables = mainPanel->gameObject()->AddComponent<EnableCounter>();
        languages = Group("Languages", content->gameObject());
        credits = Group("Credits", content->gameObject());
        for (int i = 0; i < 3; ++i) pages[i] = Group("Page " + std::to_string(i + 1), credits->gameObject());
        // The main panel stays on as the one that opening shows; the other two wait for a move to
        // switch them on.
        languages->gameObject()->SetActive(false);
        credits->gameObject()->SetActive(false);
        settings->settingsMenuGroup = mainPanel;
        settings->langaugeSelectGroup = languages;
        settings->creditsGroup = credits;
        settings->creditsBrasketGroup = pages[0];
        settings->creditsThanksGroup = pages[1];
        settings->creditsSocialLinksGroup = pages[2];
        toLanguages = Move("To Languages", "GoToLanguageSelectGroup", mainPanel);
        toCredits = Move("To Credits", "GoToCreditsGroup", mainPanel);
        back = Move("Back", "GoToGameSettingsGroup", languages);
    }

    /// A button on `from` that moves away from it.
    engine::Button* Move(const std::string& name, const std::string& operation, engine::CanvasGroup* from) {
        // The call is bound in Object mode with the group being left as its argument, so the
        // operation learns which panel to fade out from the button and not from its own state.
        engine::Button* button = BoundButton(name, settings, operation, from->gameObject());
        button->onClick.persistentCalls[0].mode = engine::PersistentListenerMode::Object;
        button->onClick.persistentCalls[0].objectArgument = engine::Ref<engine::Object>(from);
        return button;
    }

    // Ten frames of 0.125 s are 1.25 s, enough for the eight-frame opening fade. A failed ASSERT
    // here leaves only this helper, so the calling test runs on after it.
    void Open() {
        Click(open);
        world().Step(10);
        ASSERT_FALSE(settings->IsFading());
        ASSERT_TRUE(InputOn());
    }
    /// A click and the cross-fade it starts, to its end.
    void Go(engine::Button* button) {
        // The click takes one frame and leaves the cross-fade at its first state; the ten frames
        // after it are just enough to finish, as the frame table in the panel test below shows. A
        // longer fade needs a larger count here.
        Click(button);
        world().Step(10);
        ASSERT_FALSE(settings->IsPanelFading());
    }
};

// Follows one panel move frame by frame. The target is switched on, off and on again over the
// first three frames, then the old panel loses 0.25 of its alpha per frame until 0, and only then
// does the target rise by the same step. So each half lasts four frames, or 0.5 s, and the two
// panels are never partly visible together.
TEST(SettingsCanvasLogic, APanelMoveSwitchesTheTargetOffAndOnThenCrossFadesWithInputLocked) {
    SettingsScene s;
    s.Open();
    // Leaves out whatever opening the screen has counted, so the figures below belong to the move
    // alone.
    s.mainEnables->enables = 0;
    s.Click(s.toLanguages);  // the click lands on this frame's step

    struct Frame {
        bool targetActive;
        float from;
        float to;
    };
    const std::vector<Frame> frames = {
        {true, 1, 0}, {false, 1, 0},    {true, 0.75f, 0}, {true, 0.5f, 0},  {true, 0.25f, 0},
        {true, 0, 0}, {true, 0, 0.25f}, {true, 0, 0.5f},  {true, 0, 0.75f}, {true, 0, 1},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        // Row 0 is the state the click's own frame left behind, so the first pass checks without
        // stepping.
        if (i > 0) s.world().Step();
        EXPECT_EQ(s.languages->gameObject()->activeSelf(), frames[i].targetActive);
        EXPECT_FLOAT_EQ(s.mainPanel->alpha(), frames[i].from);
        EXPECT_FLOAT_EQ(s.languages->alpha(), frames[i].to);
        EXPECT_TRUE(s.InputLocked());
        // The count goes from 0 to 1 at row 3 and stays there, while the main panel is still
        // fading at alpha 0.5.
        EXPECT_EQ(s.mainEnables->enables, i >= 3 ? 1 : 0) << "the main panel is laid out again once";
    }
    // The frame after the last row is the one that ends the move: input comes back, the old panel
    // goes off and the new one can be used. Up to row 9 input is still locked, although the target
    // is already fully opaque.
    s.world().Step();
    EXPECT_TRUE(s.InputOn());
    EXPECT_FALSE(s.mainPanel->gameObject()->activeSelf());
    EXPECT_TRUE(s.languages->interactable());
    EXPECT_EQ(s.mainEnables->enables, 1);
}

// The language on entering the panel is compared with the one on leaving it. What was picked in
// between does not count: English, Spanish, French gives one event from English to French, and
// French followed by English gives none.
TEST(SettingsCanvasLogic, LeavingTheLanguagePanelPostsTheChangeOnlyWhenTheLanguageDiffers) {
    struct Case {
        const char* what;
        std::vector<TextLanguage> changes;
        Names expected;
    };
    const Case cases[] = {
        {"no change", {}, {}},
        {"there and back", {TextLanguage::French, TextLanguage::English}, {}},
        {"to French",
         {TextLanguage::Spanish, TextLanguage::French},
         {"changeLanguage deviceLanguage English originalLanguage English newLanguage French"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsScene s;
        // The current language is static and outlives the scene, so each case sets it before
        // opening and puts English back at its end.
        GameTextService::currentLanguage = TextLanguage::English;
        s.Open();
        s.Go(s.toLanguages);
        // The language is changed directly while the language panel is showing, after the move in
        // has finished and before the move back begins.
        for (TextLanguage language : c.changes) GameTextService::currentLanguage = language;
        s.Go(s.back);
        EXPECT_EQ(s.analytics->Of("changeLanguage"), c.expected);
        EXPECT_TRUE(s.mainPanel->gameObject()->activeSelf());
        GameTextService::currentLanguage = TextLanguage::English;
    }
}

TEST(SettingsCanvasLogic, CreditsPostTheVisitAndShowTheirFirstPageThenGoFromPageToPage) {
    SettingsScene s;
    // The second page starts visible on purpose: the checks below then show that entering the
    // credits hides the later pages by itself and does not rely on how they were left.
    s.pages[1]->SetAlpha(1);
    s.Open();
    s.Go(s.toCredits);
    EXPECT_EQ(s.analytics->Of("visitPage"),
              Names{"visitPage levelName [unknown] pageName PageCredits pageUrl NoUrl"});
    EXPECT_TRUE(s.pages[0]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(s.pages[0]->alpha(), 1);
    for (int i : {1, 2}) {
        EXPECT_FALSE(s.pages[i]->gameObject()->activeSelf()) << i;
        EXPECT_FLOAT_EQ(s.pages[i]->alpha(), 0) << i;
    }
    // The page moves are called directly and take no group argument, unlike the panel buttons. Ten
    // frames cover the fade before the next call starts another.
    s.settings->GoToCreditsSecondPage();
    s.world().Step(10);
    EXPECT_FALSE(s.pages[0]->gameObject()->activeSelf());
    EXPECT_TRUE(s.pages[1]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(s.pages[1]->alpha(), 1);
    s.settings->GoToCreditsThirdPage();
    s.world().Step(10);
    EXPECT_FALSE(s.pages[1]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(s.pages[2]->alpha(), 1);
}

// Adds the two graphics drop-downs to the main panel, with three display modes and 1920 x 1080 as
// the current size. The fields are set before any Open, because opening is what fills the lists.
struct DropdownScene : SettingsScene {
    engine::Dropdown* resolution = nullptr;
    engine::Dropdown* antiAliasing = nullptr;

    DropdownScene() {
        // Preferences go to a file in this world's own data folder, so the HasKey checks look at
        // what this scene stored.
        engine::PlayerPrefs::Configure((world().dataFolder() / "prefs.json").string());
        resolution = ui.Box("Resolution", 0, 0, 60, 20, mainPanel->gameObject())
                         ->gameObject()
                         ->AddComponent<engine::Dropdown>();
        antiAliasing = ui.Box("AntiAliasing", 0, 0, 60, 20, mainPanel->gameObject())
                           ->gameObject()
                           ->AddComponent<engine::Dropdown>();
        settings->resolutionDropdown = resolution;
        settings->antiAliasingDropdown = antiAliasing;
        engine::Screen::SetResolutions({{1280, 720, {60, 1}}, {1920, 1080, {60, 1}}, {2560, 1440, {60, 1}}});
        engine::Screen::SetSize(1920, 1080);
    }
    static Names Texts(const engine::Dropdown* d) {
        Names out;
        for (const auto& option : d->options) out.push_back(option.text);
        return out;
    }
};

// The selected entry is found from the current state: 1920 x 1080 is index 1 of the three modes,
// and level 8 is index 3 of 0, 2, 4, 8. Selecting it while filling must not count as a pick by the
// player, or opening the screen would write preferences.
TEST(SettingsCanvasLogic, OpeningFillsTheDropDownsEveryTimeAndStoresNothing) {
    DropdownScene s;
    QNCommon::PerformanceSettings::Instance().SetAntiAliasingLevel(8);
    s.Open();
    EXPECT_EQ(DropdownScene::Texts(s.resolution), (Names{"1280 x 720", "1920 x 1080", "2560 x 1440"}));
    EXPECT_EQ(s.resolution->value(), 1);
    EXPECT_EQ(DropdownScene::Texts(s.antiAliasing), (Names{"0x", "2x", "4x", "8x"}));
    EXPECT_EQ(s.antiAliasing->value(), 3);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CommonPlayerPrefs::RESOLUTION_X));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CommonPlayerPrefs::ANTI_ALIASING));

    // Reopening refills the lists rather than adding to them, and follows the current level.
    QNCommon::PerformanceSettings::Instance().SetAntiAliasingLevel(0);
    // The screen has to be closed completely first, since it is the next opening that refills the
    // lists.
    s.screen->FadeOutMenu();
    s.world().Step(10);
    s.Open();
    // Appending to the old entries would give eight here.
    EXPECT_EQ(s.antiAliasing->options.size(), 4u);
    EXPECT_EQ(s.antiAliasing->value(), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CommonPlayerPrefs::ANTI_ALIASING));
}

TEST(SettingsCanvasLogic, PickingEntriesAppliesAndStoresTheOfferedValuesAndNothingOutsideTheLists) {
    DropdownScene s;
    s.Open();
    // The display's modes change after the options were made: the choice is the one that was shown.
    engine::Screen::SetResolutions({{2560, 1440, {60, 1}}, {1280, 720, {60, 1}}});
    // Index 0 was 1280 x 720 when the list was filled and is 2560 x 1440 in the display's new
    // list, so a width of 1280 shows that the pick is looked up in the remembered options.
    s.resolution->SetValue(0);
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CommonPlayerPrefs::RESOLUTION_X), 1280);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CommonPlayerPrefs::RESOLUTION_Y), 720);

    // Index 2 stands for level 4: the stored and applied value is the level, not the index.
    s.antiAliasing->SetValue(2);
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CommonPlayerPrefs::ANTI_ALIASING), 4);

    // The picks above stored their keys, so these are cleared first; a key found afterwards can
    // only come from one of the bad indices.
    engine::PlayerPrefs::DeleteAll();
    // The values lie outside both lists, which end at 3 for anti-aliasing and at 2 for the
    // resolution. They go straight to the handlers, so no drop-down stands between them and the
    // index check.
    for (int bad : {-1, 4, 99}) {
        s.settings->OnAntiAliasingValueChanged(bad);
        s.settings->OnResolutionValueChanged(bad);
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CommonPlayerPrefs::ANTI_ALIASING));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(CommonPlayerPrefs::RESOLUTION_X));
    EXPECT_EQ(engine::QualitySettings::antiAliasing(), 4);
}

// Walks the sign-in through its states by calling the outcome handler by hand. A failure shows a
// toast and keeps the sign-in button for another try; a success swaps that button for the
// achievements button.
TEST(SettingsCanvasLogic, SignInShowsPendingThenTheOutcomeAndTheAchievementsButtonOpensTheScreen) {
    SettingsScene s;
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    platform::android_plugins::DeviceUtilsPlugin device;
    engine::Text* text = s.ui.LabelAt("Status", 0, 0, 60, 20, "", 10);
    auto* label = text->gameObject()->AddComponent<GameText>();
    engine::GameObject* signIn = s.world().Create("Sign In");
    engine::GameObject* achievements = s.world().Create("Achievements");
    // Starts off so that the successful sign-in can be seen to switch it on.
    achievements->SetActive(false);
    s.settings->googlePlaySignInText = label;
    s.settings->googlePlaySignInButton = engine::Ref<engine::GameObject>(signIn);
    s.settings->googlePlayAchievementsButton = engine::Ref<engine::GameObject>(achievements);

    s.settings->GooglePlaySignIn();  // no network: the label stays pending
    EXPECT_EQ(label->textId, "gplus_signin_pending");
    s.settings->OnAuthenticationSuccess(false);
    EXPECT_EQ(label->textId, "gplus_status_out");
    EXPECT_EQ(device.Toasts(), Names{"Auth_fail"});
    EXPECT_TRUE(signIn->activeSelf());
    s.settings->OnAuthenticationSuccess(true);
    EXPECT_EQ(label->textId, "gplus_status_in");
    EXPECT_FALSE(signIn->activeSelf());
    EXPECT_TRUE(achievements->activeSelf());

    s.settings->GooglePlayShowAchievements();
    EXPECT_EQ(engine::Application::GetAchievementsScreenRequests(), 1);
}

// This scene has neither a progress service nor a first scene to go to, so both errors are
// expected. The reset event and the cloud-saving flag still come through, because neither waits
// for those two steps to succeed.
TEST(SettingsCanvasLogic, AResetWithoutALevelToRestartAtPostsTheResetAndLoadsNothing) {
    SettingsScene s;
    s.world().log().ExpectError("no player progress service");
    s.world().log().ExpectError("the level map has no first scene to restart at");
    s.settings->ResetProgress();
    EXPECT_EQ(s.analytics->events, Names{"resetPlayerProgress"});
    EXPECT_TRUE(LoadingScene::ignoreCloudSaving);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "");
    // The flag is static, so it is put back for the tests that run after this one.
    LoadingScene::ignoreCloudSaving = false;
}

}  // namespace

namespace {

// The full reset, in a scene that has a progress service and a level map. L1 is completed first so
// that there is progress to lose, and the next scene must then be the first scene of L1.
TEST(SettingsCanvasLogic,
     AResetWipesTheProgressStopsTheSoundsAndRestartsAtTheFirstSceneThroughTheLoadingScene) {
    chinatest::ChinaScene w;
    auto analytics = std::make_shared<testkit::RecordingAnalytics>();
    GameAnalytics::SetAnalyticsProvider(analytics);
    engine::GameObject* object = w.world().Create("Settings");
    auto* settings = object->AddComponent<SettingsCanvasLogic>();
    w.progress->StartLevel(w.l1);
    w.progress->CompleteLevel(w.l1);
    ASSERT_TRUE(w.progress->IsLevelComplete("L1"));
    // Remembers how long the sound log is now, so that only calls made by the reset are searched
    // for a stop.
    const std::size_t callsBefore = platform::audio::SoundEngine::Get().CallLog().size();

    settings->ResetProgress();
    EXPECT_EQ(analytics->events, Names{"resetPlayerProgress"});
    EXPECT_TRUE(LoadingScene::ignoreCloudSaving);
    EXPECT_FALSE(w.progress->IsLevelComplete("L1"));
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L1a.json");
    const auto calls = platform::audio::SoundEngine::Get().CallLog();
    int stops = 0;
    for (std::size_t i = callsBefore; i < calls.size(); ++i)
        stops += calls[i].kind == platform::audio::CallKind::StopAll ? 1 : 0;
    // At least one is asked for, not an exact number, because the count depends on how many sound
    // objects are registered.
    EXPECT_GE(stops, 1) << "the registered sound objects are stopped";
    LoadingScene::ignoreCloudSaving = false;
}

}  // namespace

namespace {

TEST(SettingsCanvasLogic, TheStartStepShowsTheSettingsOfTheOrientationAndHidesTheUnusedLinks) {
    for (bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        SettingsScene s;
        // The orientation is set before Open, because the start step that reads it runs with the
        // opening.
        menutest::UseOrientation(landscape);
        // On pointer screens the world's input service asks for the game camera, which this screen lacks.
        if (landscape) s.world().log().AllowError("Service is null! CameraService");
        engine::GameObject* pc = s.world().Create("PC Settings");
        engine::GameObject* mobile = s.world().Create("Mobile Settings");
        s.settings->pcSettings = engine::Ref<engine::Transform>(pc->transform());
        s.settings->mobileSettings = engine::Ref<engine::Transform>(mobile->transform());
        std::vector<engine::GameObject*> hidden;
        // The five fields share one type, so pointers to them can be walked in a single loop. Each
        // gets an object of its own that starts active, which makes the hiding visible.
        for (auto field : {&SettingsCanvasLogic::socialPanel, &SettingsCanvasLogic::merchButton,
                           &SettingsCanvasLogic::contactBtton, &SettingsCanvasLogic::creditsSocial,
                           &SettingsCanvasLogic::creditsWebsite}) {
            hidden.push_back(s.world().Create("Hidden"));
            s.settings->*field = engine::Ref<engine::GameObject>(hidden.back());
        }
        engine::GameObject* support = s.world().Create("Customer Support");
        // Starts off, the opposite of the hidden links, because the start step is expected to
        // switch this one on.
        support->SetActive(false);
        s.settings->customerSupport = engine::Ref<engine::GameObject>(support);

        s.Open();
        EXPECT_EQ(pc->activeSelf(), landscape);
        EXPECT_EQ(mobile->activeSelf(), !landscape);
        for (engine::GameObject* object : hidden) EXPECT_FALSE(object->activeSelf());
        EXPECT_TRUE(support->activeSelf());
    }
    // The answer is a global shared by the tests of this program, so it goes back to its initial
    // portrait value.
    menutest::UseOrientation(false);
}

}  // namespace
