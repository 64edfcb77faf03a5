/*
 * Checks the developer overlay from the outside: a scene is built, the world is stepped, and rows
 * are found by their text or position, then pressed or dragged through simulated touches. Build
 * only attaches the component and its templates, so a step has to follow before its rows can be
 * read. Expected results are read from the settings, input configs, timers and received uploads
 * that the rows act on, as well as from the row texts. Several of these are static and outlast a
 * scene, so values are set before Build wherever a test depends on the starting state.
 */
#include "game/devtools/overlay/dev_ui_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/file_system.h"
#include "game/characters/totem_character.h"
#include "game/devtools/aids/fps_indicator.h"
#include "game/devtools/debug_settings.h"
#include "game/devtools/overlay/tests/overlay_scene.h"
#include "game/devtools/timing/script_timer.h"
#include "game/devtools/timing/script_timer_uploader.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/world/camera/camera_target.h"
#include "qn-common/Cursor/swap_cursor.h"
#include "testkit/loopback_http_server.h"

namespace {

using overlaytest::OverlayScene;
using Strings = std::vector<std::string>;

// Inheriting the scene gives each test a newly constructed world, settings service and input
// configs, while leaving Build to the test body so that it can prepare values first.
class DevUIControllerTest : public ::testing::Test, public OverlayScene {
  protected:
    // The timers and the upload host are static and would otherwise carry over into the next test.
    // In the recording test the local server is already gone by this point, so its address must
    // not stay set.
    void TearDown() override {
        ScriptTimer::Clear();
        ScriptTimerUploader::SetUploadHost("");
    }
    // Texts come back in child order, which lets the tests address a line by index: 5 is the
    // checkpoint, 6 the chunk time, 7 the level time and 8 the total time.
    Strings Stats() const { return Rows(overlay->statsPanelContent); }
};

TEST_F(DevUIControllerTest, StartBuildsThePagesOnceAndHidesTheMenuButtonAndOutline) {
    Build();
    // The overlay starts on this step, not inside Build; before it there are no rows to read.
    ui.world.Step();
    EXPECT_FALSE(menuOpenButton->activeSelf());
    EXPECT_FALSE(safeArea->activeSelf());
    // The nine rows already exist but hold empty texts, because they are filled only once the
    // overlay is open.
    EXPECT_EQ(Stats(), Strings(9, ""));
    // Closed, the per-frame step writes nothing.
    ui.world.Step(3);
    EXPECT_EQ(Stats(), Strings(9, ""));
    EXPECT_EQ(Rows(overlay->devPanelListContent)[12], "");

    // The first open finds its rows. Without a time tracker the time lines keep their text; without a
    // progress service the checkpoint line does too, and no error line is written.
    overlay->Open();
    EXPECT_TRUE(overlay->devPanel->gameObject()->activeSelf());
    EXPECT_FALSE(overlay->openButton->gameObject()->activeSelf());
    engine::SceneManager::GetActiveScene()->name = "DevScene";
    CameraTarget::SetCurrentCameraTargetNames("Start", "");
    ui.world.Step();
    // The outer parentheses keep the macro from splitting the braced list at its commas. The last
    // four entries are the checkpoint and time lines, still empty for lack of their services.
    EXPECT_EQ(Stats(), (Strings{"Version: 1.2.3", "BuildTime: 2026-12-27 10:00", "Language: English",
                                "Scene: DevScene", "CamTarget: Start", "", "", "", ""}));
    EXPECT_EQ(Rows(overlay->devPanelListContent)[12], "Memory: 0");

    // With the services: the checkpoint, and the time lines with three decimals.
    engine::Time::SetMaximumDeltaTime(30.0f);
    engine::Time::SetFrameTime(30.0f);
    engine::File::CreateDirectory(PersistentData::GetSaveFolder());
    auto* tracker = ui.world.Spawn<TimeTracker>("Tracker");
    tracker->ResetAllTimes("L1");
    ui.world.Spawn<PlayerProgressService>("Progress")->currentCheckpoint = 1;
    ui.world.Step(3);
    const Strings stats = Stats();
    EXPECT_EQ(stats[5], "Checkpoint: 1");
    EXPECT_EQ(stats[7], "Current Level Time (mins): 1.500");
    EXPECT_EQ(stats[6], "Current Chunk Time (mins): 1.500");
    EXPECT_EQ(stats[8], "Total Game Time (mins): 0.000");

    overlay->Close();
    EXPECT_FALSE(overlay->isOpen());
    EXPECT_TRUE(overlay->openButton->gameObject()->activeSelf());
    EXPECT_FALSE(overlay->devPanel->gameObject()->activeSelf());
}

// A plain TEST is used because the fixture default-constructs its scene, whereas this one needs
// the landscape argument at construction, before the game's types are registered.
TEST(DevUIControllerCursor, CursorButtonsSwapTheLookOnlyWhenTheCursorsObjectCarriesASwap) {
    OverlayScene s(/*landscape=*/true);
    cursortest::CursorRig rig(s.ui.world);
    s.Build();
    s.ui.world.Step();
    auto* diamondButton = s.RowControl<engine::Button>(s.overlay->devPanelListContent, "Use Diamond cursor");
    auto* circleButton = s.RowControl<engine::Button>(s.overlay->devPanelListContent, "Use Circle cursor");
    ASSERT_NE(diamondButton, nullptr);
    ASSERT_NE(circleButton, nullptr);

    // A cursor without a swap keeps its look.
    s.Press(circleButton);
    EXPECT_EQ(rig.renderer->cursorPref(), rig.pref);

    auto* diamond = engine::Object::Create<QNCommon::CursorPref>();
    auto* circle = engine::Object::Create<QNCommon::CursorPref>();
    // The order of the list matters: the diamond button selects the first entry and the circle
    // button the second. The swap is added after the page was built and still takes effect, so the
    // buttons must not rely on a lookup made only at start.
    rig.cursor->gameObject()->AddComponent<QNCommon::SwapCursor>()->SetCursors({diamond, circle});
    s.Press(circleButton);
    EXPECT_EQ(rig.renderer->cursorPref(), circle);
    s.Press(diamondButton);
    EXPECT_EQ(rig.renderer->cursorPref(), diamond);
    // Both looks were created directly and belong to no game object, so the test destroys them
    // itself.
    engine::Object::DestroyImmediate(diamond);
    engine::Object::DestroyImmediate(circle);
}

TEST_F(DevUIControllerTest, DeveloperPageRowsInOrderAndEachSwitchStartsFromAndWritesItsSetting) {
    // These values are set before Build because the rows take their starting state when the page
    // is made. Used zones on shows that a toggle can start checked; safe areas on sets up the
    // exception tested further down.
    DebugSettings::SetNavShowUsedZones(true);
    DebugSettings::SetShowUISafeAreas(true);
    settings->experiment = SettingsService::PlaytestExperiment::_1To1MovementCatchUp;
    Build();
    ui.world.Step();
    // Index 12, between "Performance" and "Toggle FPS", is the memory line, which stays empty
    // until the overlay is opened. Other tests use these positions too, so a new row shifts the
    // indices they read.
    EXPECT_EQ(Rows(overlay->devPanelListContent),
              (Strings{"Cursor", "Use Diamond cursor", "Use Circle cursor", "Use Fast Catch up Rotators",
                       "Nav Service", "Show Screen Zones", "Show Used Zones", "Show Neighbour Zones",
                       "Show Info Under Mouse", "Touch Service", "Show Raw Touches", "Performance", "",
                       "Toggle FPS", "Performance Data", "Start Recording", "Show UI Safe Areas"}));

    // Pairs a row's text with the getter of the static setting behind it, so the check reads the
    // setting itself and not just the toggle's look.
    struct Case {
        const char* row;
        bool (*get)();
    };
    const Case switches[] = {{"Show Screen Zones", &DebugSettings::NavShowScreenZones},
                             {"Show Used Zones", &DebugSettings::NavShowUsedZones},
                             {"Show Neighbour Zones", &DebugSettings::NavShowNeighbourMap},
                             {"Show Info Under Mouse", &DebugSettings::NavShowMouseDebug},
                             {"Show Raw Touches", &DebugSettings::ShowRawTouches}};
    // The starting value is read, not assumed, so the loop works from either state. For "Show Used
    // Zones" before is true, and one press must leave both the setting and the toggle false.
    for (const Case& entry : switches) {
        SCOPED_TRACE(entry.row);
        auto* toggle = RowControl<engine::Toggle>(overlay->devPanelListContent, entry.row);
        ASSERT_NE(toggle, nullptr);
        const bool before = entry.get();
        EXPECT_EQ(toggle->isOn(), before);
        Press(toggle);
        EXPECT_EQ(entry.get(), !before);
        EXPECT_EQ(toggle->isOn(), !before);
    }

    // This row maps a checkbox to an enum on the settings service: checked is _1To1MovementCatchUp
    // and unchecked is _defaultBehaviour, so it cannot share the bool getters above.
    auto* catchUp = RowControl<engine::Toggle>(overlay->devPanelListContent, "Use Fast Catch up Rotators");
    EXPECT_TRUE(catchUp->isOn());
    Press(catchUp);
    EXPECT_EQ(settings->experiment, SettingsService::PlaytestExperiment::_defaultBehaviour);
    Press(catchUp);
    EXPECT_EQ(settings->experiment, SettingsService::PlaytestExperiment::_1To1MovementCatchUp);

    // Without a cursor service the cursor buttons do nothing (and log nothing).
    Press(RowControl<engine::Button>(overlay->devPanelListContent, "Use Diamond cursor"));
    Press(RowControl<engine::Button>(overlay->devPanelListContent, "Use Circle cursor"));
    // Without a frame-rate meter in the scene "Toggle FPS" does nothing either.
    Press(RowControl<engine::Toggle>(overlay->devPanelListContent, "Toggle FPS"));

    // "Show UI Safe Areas" starts unchecked though the switch is on; open, the outline follows the switch.
    auto* safeToggle = RowControl<engine::Toggle>(overlay->devPanelListContent, "Show UI Safe Areas");
    EXPECT_FALSE(safeToggle->isOn());
    overlay->Open();
    ui.world.Step();
    EXPECT_TRUE(safeArea->activeSelf());
    Press(safeToggle);  // on: writes on
    EXPECT_TRUE(DebugSettings::ShowUISafeAreas());
    // Changing the setting directly moves the outline on the next step but leaves the toggle
    // checked: the toggle writes the setting and does not follow it.
    DebugSettings::SetShowUISafeAreas(false);
    ui.world.Step();
    EXPECT_FALSE(safeArea->activeSelf());
    EXPECT_TRUE(safeToggle->isOn());
    overlay->Close();
    // With the switch on again the outline still stays hidden, since it needs both the switch and
    // an open overlay.
    DebugSettings::SetShowUISafeAreas(true);
    ui.world.Step();
    EXPECT_FALSE(safeArea->activeSelf());
}

TEST_F(DevUIControllerTest, ToggleFpsFlipsTheMeterFoundAtBuildWhateverTheToggleShows) {
    // Spawned before Build, because the row keeps the meter it finds while the page is made.
    auto* meter = ui.world.Spawn<FPSIndicator>("Fps");
    Build();
    ui.world.Step();
    auto* toggle = RowControl<engine::Toggle>(overlay->devPanelListContent, "Toggle FPS");
    EXPECT_FALSE(toggle->isOn());
    Press(toggle);
    EXPECT_TRUE(meter->isVisible());
    Press(toggle);
    EXPECT_FALSE(meter->isVisible());
    // A meter made after the page was built is not the one the row drives.
    engine::Object::DestroyImmediate(meter->gameObject());
    auto* later = ui.world.Spawn<FPSIndicator>("Later");
    // The meter the row was built with is now destroyed, so this press must cope with a missing
    // target and leave the newer meter hidden.
    Press(toggle);
    EXPECT_FALSE(later->isVisible());
}

TEST_F(DevUIControllerTest, RecordingButtonsAlternateAndEndingUploadsTheTimersOnce) {
    testkit::LoopbackHttpServer server;
    ScriptTimerUploader::SetUploadHost(server.Address());
    Build();
    ui.world.Step();
    Press(overlay->startRecordButton());
    EXPECT_TRUE(ScriptTimer::recording);
    // After this step the end button has replaced the start button. It is added as the last child,
    // behind "Show UI Safe Areas", and not at the old index 15.
    ui.world.Step();
    EXPECT_EQ(overlay->startRecordButton(), nullptr);
    EXPECT_EQ(Rows(overlay->devPanelListContent).back(), "End Recording And Upload");

    ScriptTimer::StartTimer("Chunk");
    ScriptTimer::EndTimer("Chunk");
    // Taken before the end button is pressed, because ending the recording changes the timers; the
    // uploaded data is compared with this copy.
    const std::string csv = ScriptTimer::AllTimersToCSV();
    Press(overlay->stopRecordButton());
    ui.world.Step();
    EXPECT_FALSE(ScriptTimer::recording);
    // Fails only if all three conditions hold together: the CSV is unchanged, it is not empty, and
    // "Chunk" still has its single entry. That combination would mean the timers were left as they
    // were.
    EXPECT_FALSE(ScriptTimer::AllTimersToCSV() == csv && !csv.empty() &&
                 ScriptTimer::History("Chunk").size() == 1);
    // Collecting every row that mentions "Recording" proves that the start button is back exactly
    // once and that no end button was left behind.
    Strings recording;
    for (const std::string& row : Rows(overlay->devPanelListContent))
        if (row.find("Recording") != std::string::npos) recording.push_back(row);
    EXPECT_EQ(recording, Strings{"Start Recording"});
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    // The wait above returns once one request has arrived. These extra frames give a repeated
    // upload the chance to show up before the count is checked.
    for (int frame = 0; frame < 50; ++frame) ui.world.Step();
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_FALSE(requests[0].parts.empty());
    EXPECT_EQ(requests[0].parts.back().data, csv);
}

TEST_F(DevUIControllerTest, BuiltWhileRecordingTheRowOffersToEnd) {
    // Set before Build, since the choice of button depends on the flag when the page is made. The
    // end button then takes index 15, the place "Start Recording" has otherwise.
    ScriptTimer::recording = true;
    Build();
    ui.world.Step();
    EXPECT_NE(overlay->stopRecordButton(), nullptr);
    EXPECT_EQ(overlay->startRecordButton(), nullptr);
    EXPECT_EQ(Rows(overlay->devPanelListContent)[15], "End Recording And Upload");
}

TEST_F(DevUIControllerTest, TuningPageSlidersTakeTheirRangesAndWriteTheirFields) {
    // Both values lie inside their sliders' ranges, 7 in 0 to 10 and 1 in 0.2 to 3, so the slider
    // can start at exactly the field's value.
    rotate->releaseDist = 7.0f;
    navInput->faceTapRadius = 1.0f;
    Build();
    ui.world.Step();
    EXPECT_EQ(Rows(overlay->configPanelContent),
              (Strings{"Rotator Settings", "Release Distance", "Max Angular Speed", "Push Angle",
                       "Release Over Dist", "Dragger Settings", "Drag Max Speed", "Off Axis Release",
                       "On Axis Release", "Release Over Dist", "Tap Settings", "Closest Face Radius"}));
    // The field pointer refers to the live component, so the same entry gives the starting value
    // and later shows what the drag wrote.
    struct Case {
        const char* row;
        float min, max;
        float* field;
    };
    const Case sliders[] = {{"Release Distance", 0, 10, &rotate->releaseDist},
                            {"Max Angular Speed", 200, 1500, &rotate->maxAngularSpeed},
                            {"Push Angle", 0, 45, &rotate->pushAngle},
                            {"Drag Max Speed", 10, 50, &drag->maxSpeed},
                            {"Off Axis Release", 1, 5, &drag->offAxisReleaseDist},
                            {"On Axis Release", 1, 5, &drag->onAxisReleaseDist},
                            {"Closest Face Radius", 0.2f, 3, &navInput->faceTapRadius}};
    for (const Case& entry : sliders) {
        SCOPED_TRACE(entry.row);
        auto* slider = RowControl<engine::Slider>(overlay->configPanelContent, entry.row);
        ASSERT_NE(slider, nullptr);
        EXPECT_FLOAT_EQ(slider->minValue(), entry.min);
        EXPECT_FLOAT_EQ(slider->maxValue(), entry.max);
        EXPECT_FLOAT_EQ(slider->value(), *entry.field);
        // The finger goes from x = 308 to x = 360 on a track running from 300 to 380. At 0.75,
        // "Max Angular Speed" becomes 200 + 0.75 * 1300 = 1175 and "Closest Face Radius" 0.2 +
        // 0.75 * 2.8 = 2.3.
        Drag(slider, 0.1f, 0.75f);
        const float expected = entry.min + 0.75f * (entry.max - entry.min);
        EXPECT_NEAR(*entry.field, expected, 1e-3f);
        // The slider sits on a child of the row while the config is on the row itself, hence the
        // search upwards.
        auto* config = slider->GetComponentInParent<TavikCommon::FloatValueConfig>();
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.1f", static_cast<double>(expected));
        EXPECT_EQ(config->valueDisplay->text, shown);
    }
    // The toggles of both configs.
    engine::Transform* rows = overlay->configPanelContent->gameObject()->transform();
    // "Release Over Dist" occurs twice, and a search by text returns the first match for both. The
    // toggles are therefore taken by position: 4 for the rotator and 9 for the dragger.
    auto* rotateToggle = rows->GetChild(4)->gameObject()->GetComponent<engine::Toggle>();
    auto* dragToggle = rows->GetChild(9)->gameObject()->GetComponent<engine::Toggle>();
    EXPECT_TRUE(rotateToggle->isOn());
    Press(rotateToggle);
    EXPECT_FALSE(rotate->releaseOverDist);
    const bool dragBefore = drag->releaseOverDistance;
    Press(dragToggle);
    EXPECT_EQ(drag->releaseOverDistance, !dragBefore);
}

TEST_F(DevUIControllerTest, TheInitialSliderValueShowsWithOneDecimal) {
    rotate->releaseDist = 7.0f;
    Build();
    ui.world.Step();
    auto* slider = RowControl<engine::Slider>(overlay->configPanelContent, "Release Distance");
    // No drag happens here, so the text must already be written when the row is set up, and as
    // "7.0" rather than "7".
    EXPECT_EQ(slider->GetComponentInParent<TavikCommon::FloatValueConfig>()->valueDisplay->text, "7.0");
}

TEST_F(DevUIControllerTest, TotemRowsComeOnlyWithATotemAndTuneTheFirstOne) {
    auto* first = ui.world.Spawn<TotemCharacter>("TotemA");
    auto* second = ui.world.Spawn<TotemCharacter>("TotemB");
    first->speed = 4.0f;
    second->speed = 4.0f;
    Build();
    ui.world.Step();
    const Strings rows = Rows(overlay->configPanelContent);
    // Twelve rows are there without a totem; its heading and slider follow at 12 and 13. The
    // assertion stops the test before those indices are read from a shorter list.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[12], "Totem Settings");
    EXPECT_EQ(rows[13], "Totem Speed");
    auto* slider = RowControl<engine::Slider>(overlay->configPanelContent, "Totem Speed");
    EXPECT_FLOAT_EQ(slider->minValue(), 1.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 20.0f);
    // Dragging to the right end gives the maximum of 20. The second totem keeps 4, which shows
    // that only the first one spawned is tuned.
    Drag(slider, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(first->speed, 20.0f);
    EXPECT_FLOAT_EQ(second->speed, 4.0f);
}

TEST(DevUIControllerHelpers, ShortenStringAndLogColor) {
    const std::string text600(600, 'a');
    // The limit counts only the kept text: 600 characters become 500 plus the 4 of " ...", 504 in
    // all. A text of exactly 500 is returned unchanged.
    EXPECT_EQ(DevUIController::ShortenString(text600, 500), std::string(500, 'a') + " ...");
    const std::string text500(500, 'b');
    EXPECT_EQ(DevUIController::ShortenString(text500, 500), text500);

    using LogType = DevUIController::LogType;
    const engine::Color red{148 / 255.0f, 27 / 255.0f, 12 / 255.0f, 1},
        amber{206 / 255.0f, 129 / 255.0f, 71 / 255.0f, 1}, black{0, 0, 0, 1};
    // Plain ints are cast to the enum so that a number such as 99 can be tried as well; whatever
    // is not listed as red or amber must come out black.
    const std::pair<int, engine::Color> cases[] = {{0, red},   {4, red},   {2, amber}, {1, black},
                                                   {3, black}, {5, black}, {99, black}};
    for (const auto& [type, colour] : cases) {
        SCOPED_TRACE(type);
        const engine::Color got = DevUIController::LogColor(static_cast<LogType>(type));
        EXPECT_FLOAT_EQ(got.r, colour.r);
        EXPECT_FLOAT_EQ(got.g, colour.g);
        EXPECT_FLOAT_EQ(got.b, colour.b);
        EXPECT_FLOAT_EQ(got.a, 1.0f);
    }
}

}  // namespace
