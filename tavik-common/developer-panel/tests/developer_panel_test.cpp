/*
 * Runs a whole developer panel against a debug console in a test world and checks what can be seen
 * from outside: the console's recorded calls, the rows under a tab, the content's x, the log and
 * the posts made for sharing. Most tests build the panel with a trigger option and then step the
 * world, because set-up finishes in a frame and not in Build; changes to the settings go in before
 * that step. The mail tests switch the platform to Android and read the bridge's call record. The
 * last test reads real content and needs the VARROW_CONTENT environment variable.
 */
#include "tavik-common/developer-panel/developer_panel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/io/file_system.h"
#include "engine/io/player_prefs.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_mask_2d.h"
#include "platform/android-plugins/native_sharing_plugin.h"
#include "platform/android/android_bridge.h"
#include "platform/debug-console/information_tab.h"
#include "platform/debug-console/small_screen_menu_controller.h"
#include "tavik-common/core/BuildPipeline/build_info.h"
#include "tavik-common/core/BuildPipeline/version_info.h"
#include "tavik-common/developer-panel/dev_panel_safe_area.h"
#include "tavik-common/developer-panel/float_value_config.h"
#include "tavik-common/developer-panel/tests/panel_fixture.h"

namespace TavikCommon {
namespace {

using platform::debug_console::LogType;
using Tab = DeveloperPanel::Tab;

// PanelFixture is a plain class that also works without gtest, as the log text test shows, so it
// is mixed in beside ::testing::Test. This class adds only the helpers for reading rows and moving
// fingers.
class DeveloperPanelTest : public ::testing::Test, public panel_testing::PanelFixture {
  protected:
    /// Texts of the rows under a container, in order.
    static std::vector<std::string> RowTexts(engine::RectTransform* container) {
        // A child without a Text adds nothing, so the result can be shorter than childCount() and
        // its indexes need not match child indexes.
        std::vector<std::string> texts;
        engine::Transform* parent = container->gameObject()->transform();
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* text = parent->GetChild(i)->gameObject()->GetComponentInChildren<engine::Text>(true))
                texts.push_back(text->text);
        return texts;
    }
    engine::RectTransform* Cheats() const { return panel->cheatsTabController->Container.Get(); }
    /// One frame of two fingers at the given x, both in the phase.
    void Play2(std::initializer_list<std::pair<int, float>> fingers, engine::TouchPhase phase) {
        // Both fingers are set before the single step, so the panel meets them in the same frame;
        // a step for each would show it one finger first.
        for (const auto& [id, x] : fingers) Touch(id, x, phase);
        world.Step();
    }
};

TEST_F(DeveloperPanelTest, SwipeOptionStartsOpenAtZeroThenTheFirstFrameFinishesSetUpClosed) {
    panel = Build(DevPanelTriggerOption::SwipeController);
    Settings()->triggerButtonSize = 40;
    world.Step();

    EXPECT_EQ(DeveloperPanel::Instance(), panel);
    EXPECT_EQ(TabKeys(), (std::vector<std::string>{"SystemInformation", "Options", "Console", "Profiler",
                                                   "Scenes", "Cheats", "Languages"}));
    // Opened at start (the console shown), the system information, the trigger switched off, and the
    // first frame's close and hide.
    const std::vector<std::string>& calls = console->Calls();
    // Nine calls: ShowPanel at 0, five AddSystemInfo at 1 to 5, the trigger at 6, HidePanel at 7
    // and one more that only the count covers. The assertion stops the test before the indexes
    // below could run past the end.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls.front(), "ShowPanel");
    // rfind with position 0 tests for a prefix, so the build time after the equals sign is left
    // open.
    EXPECT_EQ(calls[1].rfind("AddSystemInfo TavikCommon/BuildTime=", 0), 0u);
    EXPECT_EQ(calls[6], "SetTriggerEnabled false");
    EXPECT_EQ(calls[7], "HidePanel");
    EXPECT_EQ(panel->loadState(), DeveloperPanel::LoadState::DONE_SETUP);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(console->IsPanelVisible());
    // The fully closed place, the same x that SetShownScalar gives for a scalar clamped to 0.
    EXPECT_FLOAT_EQ(ContentX(), -540.0f);
    EXPECT_NE(panel->swipeController(), nullptr);
    EXPECT_NE(panel->rootRectTransformContent()->gameObject()->GetComponent<DevPanelSafeArea>(), nullptr);
    // The small-screen menu is gone when the swipe is chosen; the next test finds it still there
    // without the swipe.
    EXPECT_EQ(panel->tabController()
                  ->gameObject()
                  ->GetComponent<platform::debug_console::SmallScreenMenuController>(),
              nullptr);
    auto* information = console->GetComponentInChildren<platform::debug_console::InformationTab>(true);
    EXPECT_NE(information->gameObject()->GetComponent<engine::RectMask2D>(), nullptr);
    auto* rootScaler = console->panelRoot->gameObject()->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(rootScaler->uiScaleMode, engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_FLOAT_EQ(rootScaler->matchWidthOrHeight, 0.5f);
    EXPECT_EQ(console->options->OptionNames(), (std::vector<std::string>{"ClearPlayerPrefs", "EmailLogs"}));
}

TEST_F(DeveloperPanelTest, WithoutASettingsAssetThePanelRunsOnDefaultsAndTheConsoleTriggerIsPlaced) {
    // BuildPanel without a call to Settings() leaves no asset to find, so the values checked below
    // are the defaults of the settings class.
    BuildPanel();
    world.Step();
    EXPECT_TRUE(world.log().Contains("no settings asset DeveloperPanelSettings"));
    EXPECT_EQ(DeveloperPanel::settings->triggerOption, DevPanelTriggerOption::DexlorDefault);
    EXPECT_EQ(panel->swipeController(), nullptr);
    EXPECT_TRUE(console->triggerEnabled());
    EXPECT_EQ(console->triggerRoot->triggerRect->sizeDelta(), engine::Vector2(10, 10));
    EXPECT_EQ(console->triggerService().position(), platform::debug_console::TriggerPosition::BottomLeft);
    // The small-screen menu stays without the swipe; the content is not moved.
    EXPECT_NE(panel->tabController()
                  ->gameObject()
                  ->GetComponent<platform::debug_console::SmallScreenMenuController>(),
              nullptr);
    EXPECT_FLOAT_EQ(ContentX(), 0.0f);
}

TEST_F(DeveloperPanelTest, TriggerTakesTheAssetsSizeAndPlace) {
    // Size and place differ from the defaults of 10 and BottomLeft, so a panel that ignored the
    // asset would fail here.
    Settings()->triggerButtonSize = 24;
    Settings()->triggerZonePosition = platform::debug_console::TriggerPosition::CentreRight;
    BuildPanel();
    world.Step();
    EXPECT_FALSE(world.log().Contains("no settings asset"));
    EXPECT_EQ(console->triggerRoot->triggerRect->sizeDelta(), engine::Vector2(24, 24));
    EXPECT_EQ(console->triggerService().position(), platform::debug_console::TriggerPosition::CentreRight);
}

TEST_F(DeveloperPanelTest, ConsoleMadeAfterThePanelIsTakenOnOnceItIsThere) {
    // The console is destroyed at once, before the panel is built, and the fixture's pointer is
    // cleared because it would otherwise point at a dead object.
    engine::Object::DestroyImmediate(console->gameObject());
    console = nullptr;
    Build(DevPanelTriggerOption::SwipeController);
    // Two frames show that the panel goes on waiting without a console; it is already the Instance
    // but stays NOT_INITIALISED.
    world.Step(2);
    EXPECT_EQ(panel->loadState(), DeveloperPanel::LoadState::NOT_INITIALISED);
    EXPECT_EQ(DeveloperPanel::Instance(), panel);

    console = platform::debug_console::BuildDebugConsole();
    world.Step(2);
    EXPECT_EQ(panel->loadState(), DeveloperPanel::LoadState::DONE_SETUP);
    EXPECT_EQ(TabKeys().size(), 7u);
    // Five entries, not six: without a VersionInfo record there is no build number line.
    EXPECT_EQ(console->SystemInfo().size(), 5u);
    EXPECT_FALSE(console->triggerEnabled());
    // The swipe hears the new console: its hiding drops a drag.
    Play2({{0, 0.1f}, {1, 0.5f}}, engine::TouchPhase::Began);
    // Finger 0 began at 0.1, within kStartEdge (0.15), and has moved 0.2, more than kMinTravel
    // (0.05). Finger 1 rests at 0.5, so one moving finger is enough to drag once both are down.
    Play2({{0, 0.3f}, {1, 0.5f}}, engine::TouchPhase::Moved);
    // Must hold before going on: without a drag the state would be PanelHidden anyway and the last
    // check would prove nothing.
    ASSERT_EQ(panel->swipeController()->state(), DevPanelInputState::PanelDragging);
    console->HidePanel();
    EXPECT_EQ(panel->swipeController()->state(), DevPanelInputState::PanelHidden);
}

TEST_F(DeveloperPanelTest, ScenesTabSplitsTestScenesAndEachButtonLoadsItsOwnScene) {
    auto* build = engine::Object::Create<BuildInfo>();
    // Names and paths pair up by index, so the two lists must have the same length and order.
    build->levelNames = {"Intro", "Level1", "UITestScene"};
    build->levelPaths = {"Scenes/Intro.json", "Scenes/Level1.json", "Scenes/UITestScene.json"};
    engine::Resources::Add("BuildInfo", build);
    Build(DevPanelTriggerOption::DexlorDefault);
    world.Step();

    engine::RectTransform* scenes = panel->scenesTabController->Container.Get();
    // Headings are rows too, which puts Level1 at child 2 and UITestScene at child 4 for the
    // presses below.
    EXPECT_EQ(RowTexts(scenes),
              (std::vector<std::string>{"LOAD SCENE", "Intro", "Level1", "TEST SCENES", "UITestScene"}));

    std::vector<std::string> heard;
    panel->OnSceneLoad.Add(
        [&](const std::string& name, const std::string& path) { heard.push_back(name + " " + path); });
    // The presses go on to load the scenes, and errors naming them are let through because only
    // the event and the panel matter here.
    world.log().AllowError("Level1");
    world.log().AllowError("UITestScene");
    engine::Transform* rows = scenes->gameObject()->transform();
    rows->GetChild(2)->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(console->IsPanelVisible());  // toggled open by the press
    // A second button from the other group shows that each one keeps its own name and path instead
    // of sharing the last one.
    rows->GetChild(4)->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Level1 Scenes/Level1.json", "UITestScene Scenes/UITestScene.json"}));
}

TEST_F(DeveloperPanelTest, SystemInformationIsListedInOrderWithTheBuildNumberOnlyWithAVersionRecord) {
    auto* build = engine::Object::Create<BuildInfo>();
    build->buildTime = "2026-12-01";
    build->builtByUser = "ci";
    build->scriptingSymbols = "DEV";
    engine::Resources::Add("BuildInfo", build);
    auto* version = engine::Object::Create<VersionInfo>();
    version->version = "3.1";
    engine::Resources::Add("VersionInfo", version);
    Build(DevPanelTriggerOption::DexlorDefault);
    world.Step();

    std::vector<std::string> lines;
    for (const auto& entry : console->SystemInfo()) {
        EXPECT_EQ(entry.category, "TavikCommon");
        EXPECT_FALSE(entry.isPrivate);
        lines.push_back(entry.title + "=" + entry.value);
    }
    // Language and active scene depend on where the test runs, so the expected text is built from
    // the same engine calls and not written out.
    const std::string language = engine::ToString(engine::Application::GetSystemLanguage());
    // The build number sits between the scene and the symbols, so its presence shifts the later
    // lines by one place.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "BuildTime=2026-12-01", "Scene=" + engine::SceneManager::GetActiveScene()->name,
                         "Build Number=3.1", "Symbols=DEV", "Built By=ci", "Language=" + language}));
}

TEST_F(DeveloperPanelTest, ShownScalarIsClampedAndIgnoredBeforeTheContentIsKnown) {
    Build(DevPanelTriggerOption::DexlorDefault);
    panel->SetShownScalar(0.5f);  // not started: nothing to move, nothing fails
    world.Step();
    struct Case {
        float scalar;
        float x;
    };
    // The content's x is -540 * (1 - scalar) after clamping to 0..1: 1.5 becomes 1 and gives 0, -1
    // becomes 0 and gives -540, and 0.25 gives -540 * 0.75 = -405.
    for (const Case c : {Case{1.5f, 0.0f}, Case{-1.0f, -540.0f}, Case{0.25f, -405.0f}}) {
        panel->SetShownScalar(c.scalar);
        EXPECT_FLOAT_EQ(ContentX(), c.x) << c.scalar;
        EXPECT_FLOAT_EQ(panel->rootRectTransformContent()->anchoredPosition().y, 0.0f);
    }
}

TEST_F(DeveloperPanelTest, ConsoleVisibilityDrivesIsOpenAndTheActiveTabAndOpenCloseAreIdempotent) {
    Build(DevPanelTriggerOption::DexlorDefault);
    world.Step();
    platform::debug_console::ConsoleTab* active = panel->tabController()->ActiveTab();
    ASSERT_NE(active, nullptr);

    // Shown through the console and not through the panel: isOpen and the active tab's object have
    // to follow the console's visibility.
    console->ShowPanel();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(active->gameObject()->activeSelf());
    // Taken while the panel is open. Open must then add no call, the first Close adds one and the
    // second none, which gives calls + 1 below.
    const std::size_t calls = console->Calls().size();
    panel->Open();
    EXPECT_EQ(console->Calls().size(), calls);

    panel->Close();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(console->IsPanelVisible());
    EXPECT_FALSE(active->gameObject()->activeSelf());
    panel->Close();
    EXPECT_EQ(console->Calls().size(), calls + 1);
    panel->Toggle();
    EXPECT_TRUE(panel->isOpen());
}

TEST_F(DeveloperPanelTest, RowsLandOnTheCheatsTabWhateverTabIsNamed) {
    Build(DevPanelTriggerOption::DexlorDefault);
    world.Step();
    // The Scenes and Languages arguments do not choose the parent: both rows land under Cheats, as
    // does the toggle, which names no tab.
    engine::Button* button = panel->AddButton("Skip", Tab::Scenes);
    engine::Text* text = panel->AddText("Hello", Tab::Languages);
    engine::Toggle* toggle = panel->AddToggle(true, "God mode");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject()->transform()->parent(), Cheats()->gameObject()->transform());
    EXPECT_EQ(text->gameObject()->transform()->parent(), Cheats()->gameObject()->transform());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(RowTexts(Cheats()), (std::vector<std::string>{"Skip", "Hello", "God mode"}));
    // The scenes tab still starts with its own heading, so the button was not put at its top.
    EXPECT_TRUE(RowTexts(panel->scenesTabController->Container.Get())[0] == "LOAD SCENE");
}

TEST_F(DeveloperPanelTest, SliderRowSetsItsRangeBeforeItsValueAndShowsOneDecimal) {
    Build(DevPanelTriggerOption::DexlorDefault);
    world.Step();
    // A range wholly above the template's 0..1: setting the minimum first would clamp it away.
    engine::Slider* slider = panel->AddSlider(15.0f, 12.0f, 20.0f, "Speed", Tab::Cheats);
    ASSERT_NE(slider, nullptr);
    auto* config = slider->gameObject()->GetComponentInParent<FloatValueConfig>();
    EXPECT_FLOAT_EQ(slider->minValue(), 12.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 20.0f);
    EXPECT_FLOAT_EQ(slider->value(), 15.0f);
    EXPECT_EQ(config->valueDisplay->text, "15.0");
    EXPECT_EQ(config->nameDisplay->text, "Speed");
    // Changing the slider later must rewrite the text as well: 13.26 is shown rounded, as 13.3.
    slider->SetValue(13.26f);
    EXPECT_EQ(config->valueDisplay->text, "13.3");
}

TEST_F(DeveloperPanelTest, DropDownRowLabelsItsLabelsAndSelectsTheGivenOption) {
    Build(DevPanelTriggerOption::DexlorDefault);
    world.Step();
    engine::Dropdown* dropdown = panel->AddDropDown("Quality", {"Low", "Mid", "High"}, 2, Cheats());
    ASSERT_NE(dropdown, nullptr);
    ASSERT_EQ(dropdown->options.size(), 3u);
    EXPECT_EQ(dropdown->options[0].text, "Low");
    // The index counts from 0, so 2 selects the third option, and the caption shows that option's
    // text, not the row's name.
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(dropdown->captionText->text, "High");
    // The row holds several texts, the caption among them, so the object name picks out the one
    // that carries the row's title.
    for (auto* label : dropdown->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        if (label->gameObject()->name == "Label") {
            EXPECT_EQ(label->text, "Quality");
        }
    }
}

TEST_F(DeveloperPanelTest, RowWithoutATemplateIsAnErrorAndNull) {
    Build(DevPanelTriggerOption::DexlorDefault);
    world.Step();
    // Cleared only after set-up, so the missing template is met by AddButton itself.
    panel->ButtonPrefab = nullptr;
    // Announced before the call, because the error is logged during AddButton.
    world.log().ExpectError("no template for a button row");
    EXPECT_EQ(panel->AddButton("Skip", Tab::Cheats), nullptr);
}

TEST_F(DeveloperPanelTest, ActiveTabDeletionAndLogFiltersFollowTheirTabs) {
    Build(DevPanelTriggerOption::DexlorDefault);
    panel->AddLogFilterOption("Nav");  // before the log tab is known: kept
    world.Step();
    panel->AddLogFilterOption("Audio");
    // Only the early filter is in this list; Audio came when the log tab was already known and is
    // not stored here.
    EXPECT_EQ(panel->consoleLogFilters(), std::vector<std::string>{"Nav"});

    panel->SetActiveTab(Tab::Options);
    EXPECT_EQ(panel->tabController()->ActiveTab()->key, "Options");

    panel->AddText("a", Tab::Cheats);
    panel->AddText("b", Tab::Cheats);
    // Naming Console must not touch the two Cheats rows just added, while naming Scenes empties
    // that tab, heading included.
    panel->DeleteAllChildrensInTab(Tab::Console);
    panel->DeleteAllChildrensInTab(Tab::Scenes);
    // The child counts are read after a frame has passed, not straight after the delete calls.
    world.Step();
    EXPECT_EQ(Cheats()->gameObject()->transform()->childCount(), 2);
    EXPECT_EQ(panel->scenesTabController->Container->gameObject()->transform()->childCount(), 0);
    panel->DeleteAllChildrensInTab(Tab::Cheats);
    world.Step();
    EXPECT_EQ(Cheats()->gameObject()->transform()->childCount(), 0);
}

TEST_F(DeveloperPanelTest, TabCanvasesFollowThePanelServiceUntilTheirTabGoes) {
    Build(DevPanelTriggerOption::DexlorDefault);
    world.Step(2);  // the tabs start on the frame after the panel activates them
    engine::Canvas* cheats = panel->cheatsTabController->canvas.Get();
    ASSERT_NE(cheats, nullptr);
    console->ShowPanel();
    EXPECT_TRUE(cheats->enabled());
    console->HidePanel();
    EXPECT_FALSE(cheats->enabled());

    // A tab follows the service through one handler. Destroying the tab must take away exactly
    // that one, or the service would go on calling into a dead object.
    const std::size_t before = console->panelService().OnVisibilityChanged.Size();
    engine::Object::DestroyImmediate(panel->languagesTabController.Get());
    EXPECT_EQ(console->panelService().OnVisibilityChanged.Size(), before - 1);
}

TEST_F(DeveloperPanelTest, PinnedCanvasContentGetsOneSafeAreaFit) {
    Build(DevPanelTriggerOption::DexlorDefault);
    world.Step();
    engine::RectTransform* canvas = console->PinnedUiCanvas();
    engine::GameObject* content = canvas->gameObject()->transform()->GetChild(0)->gameObject();
    // The components are counted, not just looked for, so a second fit on the same content would
    // fail the test.
    EXPECT_EQ(content->GetComponents<DevPanelSafeArea>().size(), 1u);
}

TEST(DeveloperPanelLogText, EntriesBecomeTypedLinesWithTabbedStackTraces) {
    panel_testing::PanelFixture scene;
    // Drops whatever building the fixture has logged, so that the text starts out empty.
    scene.console->log().Clear();
    EXPECT_EQ(DeveloperPanel::BuildPlayerLogText(), "");
    scene.console->log().Add(LogType::Warning, "Oops", "First\nSecond");
    scene.console->log().Add(LogType::Exception, "Bad", "");
    // An entry is its type in capitals, a colon and the message, then each line of the stack trace
    // behind a tab. An empty trace still gives one line holding only the tab, hence the final
    // "\t\n".
    EXPECT_EQ(DeveloperPanel::BuildPlayerLogText(), "WARNING: Oops\n\tFirst\n\tSecond\nEXCEPTION: Bad\n\t\n");
}

class DeveloperPanelMailTest : public DeveloperPanelTest {
  protected:
    // Platform and recipient are set before the panel is built and stepped. The console log and
    // the call record are cleared last, so a test sees only the entries and posts it causes
    // itself.
    DeveloperPanelMailTest() {
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        Settings()->emailLogRecipient = "qa@studio.test";
        Build(DevPanelTriggerOption::DexlorDefault);
        world.Step();
        console->log().Clear();
        bridge.ClearCalls();
    }
    std::vector<platform::android::CallRecord> Posts() const { return bridge.CallsOf("post"); }

    // The bridge and the plugin are members, so both exist before the constructor's body builds
    // the panel. The bridge is one shared object and not a copy.
    platform::android::AndroidBridge& bridge = platform::android::AndroidBridge::Get();
    platform::android_plugins::NativeSharingPlugin plugin{{world.dataFolder() / "gallery"}};
};

TEST_F(DeveloperPanelMailTest, DumpIsWrittenAsUtf8OverAnEarlierOneAndSharedWithoutTheRecipient) {
    const std::string path = DeveloperPanel::ConsoleDumpPath();
    EXPECT_EQ(std::filesystem::path(path).filename(), "consoledump.txt");
    // At 29 bytes this is longer than the new dump's 15, so a write that did not cut the file off
    // would leave old text at the end.
    engine::File::WriteAllText(path, "an older dump that was longer");
    // The umlaut and the sharp s take two bytes each in UTF-8, so a dump in a one-byte encoding
    // would not read back the same.
    console->log().Add(LogType::Log, "Grüße", "");
    // Started by name through the console's options, the way the tool is offered there, and not by
    // calling the panel.
    EXPECT_TRUE(console->options->Invoke("EmailLogs"));

    EXPECT_EQ(engine::File::ReadAllText(path).value_or(""), "LOG: Grüße\n\t\n");
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    // The call record shortens long texts: the path's start, then the message and subject.
    const std::string& arguments = posts[0].arguments;
    // Only the first 20 characters of the path are compared, after the opening quote.
    EXPECT_EQ(arguments.rfind("\"" + path.substr(0, 20), 0), 0u) << arguments;
    EXPECT_TRUE(arguments.ends_with(", \"check attachment\", \"Console Logs\"")) << arguments;
    // The address put into the settings by the fixture must not turn up in the recorded call.
    EXPECT_EQ(arguments.find("qa@studio.test"), std::string::npos);
}

TEST_F(DeveloperPanelMailTest, EmptyConsoleStillWritesAndMailsAnEmptyDump) {
    panel->EmailLogs();
    // The fallback "missing" tells an absent file from an empty one; a fallback of "" would let
    // both pass.
    EXPECT_EQ(engine::File::ReadAllText(DeveloperPanel::ConsoleDumpPath()).value_or("missing"), "");
    EXPECT_EQ(Posts().size(), 1u);
}

TEST_F(DeveloperPanelMailTest, FailedDumpWriteIsOneErrorAndNoMail) {
    engine::File::FailNextWriteForTests();
    world.log().ExpectError("cannot write");  // the file system's own line
    world.log().ExpectError("could not write the console dump");
    panel->EmailLogs();
    // Counts the panel's own line only; the file system's line has a different text and is
    // expected separately.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "could not write the console dump"), 1);
    EXPECT_TRUE(Posts().empty());
}

TEST_F(DeveloperPanelMailTest, OutsideADevelopmentBuildNeitherToolTouchesPrefsFilesOrSharing) {
    // A stored value that must survive the refused ClearPlayerPrefs and then vanish in the second
    // half.
    engine::PlayerPrefs::SetInt("Varrow_ShowSafeZone", 1);
    engine::Application::SetDevelopmentBuild(false);
    panel->ClearPlayerPrefs();
    panel->EmailLogs();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Varrow_ShowSafeZone"));
    EXPECT_FALSE(engine::File::Exists(DeveloperPanel::ConsoleDumpPath()));
    EXPECT_TRUE(Posts().empty());
    // One warning from each of the two refused tools.
    EXPECT_EQ(world.log().Count(engine::LogLevel::Warning, "development builds only"), 2);

    engine::Application::SetDevelopmentBuild(true);
    // The same call now clears the key, which shows that the build flag alone held it back before.
    panel->ClearPlayerPrefs();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Varrow_ShowSafeZone"));
}

}  // namespace
}  // namespace TavikCommon

namespace TavikCommon {
namespace {

TEST(DeveloperPanelSettingsAsset, TheSampleGameOpensItsPanelWithTheSwipeAndMailsToItsSetting) {
    testkit::TestWorld world;
    // This test makes only a world, without PanelFixture, so it registers the types itself before
    // loading the asset.
    RegisterDeveloperPanelTypes();
    const char* content = std::getenv("VARROW_CONTENT");
    // Stops the test when the variable is unset, because a path must not be built from a null
    // pointer.
    ASSERT_NE(content, nullptr);
    // Resources are looked up in the sample game's own folder, so the values below come from its
    // asset and change with it.
    engine::Resources::SetRoot((std::filesystem::path(content) / "resources").string());
    const DeveloperPanelSettings& settings = DeveloperPanel::LoadSettings();
    EXPECT_EQ(settings.triggerOption, DevPanelTriggerOption::SwipeController);
    EXPECT_EQ(settings.swipeFingerCount, 2);
    EXPECT_FLOAT_EQ(settings.swipeTransitionSpeed, 7.6f);
    // Only checks that a recipient is set, so the address can change without touching the test.
    EXPECT_FALSE(settings.emailLogRecipient.empty());
    EXPECT_FALSE(world.log().Contains("no settings asset"));
}

}  // namespace
}  // namespace TavikCommon
