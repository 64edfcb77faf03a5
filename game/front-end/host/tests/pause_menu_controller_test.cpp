// The pause menu: its bookmarks, sounds and colours, the button blend and the fade that leaves the
// level, driven through clicks on buttons bound by name as the scene binds them.

#include "game/front-end/host/pause_menu_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/file_system.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "game/boot/game_types.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/game_flow_service.h"
#include "game/flow/map/level_map.h"
#include "game/flow/progress/persistent_data.h"
#include "game/flow/progress/player_progress_service.h"
#include "game/flow/progress/time_tracker.h"
#include "game/foundation/input/input_service.h"
#include "game/foundation/services/do_not_destroy.h"
#include "game/world/camera/camera_pan_controller.h"
#include "qn-common/tests/cursor_scene.h"
#include "testkit/game/front_end_scene.h"
#include "testkit/game/recording_analytics.h"

using frontendtest::FrontEndScene;

namespace {

using Names = std::vector<std::string>;

// The menu is the shared instance as soon as it is spawned, but its scene references are set only
// afterwards, so a test fills them in before it steps the world.
struct MenuScene {
    FrontEndScene s;
    PauseMenuController* menu = nullptr;
    engine::CanvasGroup* mainGroup = nullptr;

    // Tests that check blends pass 0.125, an eighth of a second that a float holds exactly, so
    // elapsed time adds up without rounding. With withHost false the scene has no UI host.
    explicit MenuScene(float frameTime = 1.0f / 60.0f, bool withHost = true) : s(frameTime, withHost) {
        menu = s.world().Spawn<PauseMenuController>("Pause Menu");
        mainGroup = s.ui.Box("Menu Group", 0, 0, 10, 10)->gameObject()->AddComponent<engine::CanvasGroup>();
        menu->mainCanvasGroup = mainGroup;
    }
};

/// What a confirmed exit leaves through: the flow service with a level map whose front end the quit
/// opens through the loading scene (served by the test), and the services the quit stores into. The
/// menu outlives the change of scene, so a late step of its fade can still be seen; every quit sends
/// one "levelFlow" event.
struct QuitRoad {
    static constexpr const char* kFrontEnd = "scenes/FrontEnd.json";
    engine::Ref<LevelMap> map;
    std::vector<std::string> built;
    std::shared_ptr<testkit::RecordingAnalytics> analytics = std::make_shared<testkit::RecordingAnalytics>();

    QuitRoad(FrontEndScene& s, PauseMenuController* menu) {
        RegisterGameTypes();
        engine::File::CreateDirectory(PersistentData::GetSaveFolder());
        GameAnalytics::SetAnalyticsProvider(analytics);
        auto* levels = engine::Object::Create<LevelMap>();
        levels->frontEnd = kFrontEnd;
        map = levels;
        auto* flow = s.world().Spawn<GameFlowService>("GameFlow");
        flow->enableStartSequence = false;
        flow->levelMap = map;
        s.world().Spawn<PlayerProgressService>("Progress");
        s.world().Spawn<TimeTracker>("Tracker");
        menu->gameObject()->AddComponent<DoNotDestroy>();
        // The first callback accepts any path; the second records the path and reports success
        // without adding anything to the scene. It captures this, so the object must stay at its
        // address and the destructor has to take the source away again.
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [this](engine::Scene&, const std::string& path) {
                                                  built.push_back(path);
                                                  return true;
                                              }});
    }
    // Undoes the static state that would otherwise reach the next test. In the tests the road is
    // declared after its MenuScene, so this runs first, while the world still exists. The level
    // map is looked up through its reference because it may have been destroyed already.
    ~QuitRoad() {
        GameAnalytics::SetAnalyticsProvider(nullptr);
        engine::SceneManager::SetSceneSource({});
        LoadingScene::ResetState();
        LoadingScene::nextSceneToLoad.clear();
        GameFlowService::ForceStartSequence();
        if (LevelMap* live = map.Get()) engine::Object::DestroyImmediate(live);
    }
    std::size_t Quits() const { return analytics->Of("levelFlow").size(); }
};

}  // namespace

// Each click must play exactly one bookmark, so an operation that plays a neighbour's bookmark, or
// two of them, fails.
TEST(PauseMenuController, EachShowAndHideOperationPlaysExactlyItsBookmark) {
    MenuScene m;
    PauseMenuController* menu = m.menu;
    // Written only from inside the showEntire bookmark: it holds the group's state at the moment
    // of playing, which a check after the click could not tell apart from a later change.
    bool interactableAtShow = false;
    menu->showInGameMenuBookmark = m.s.Bookmark("showInGame");
    menu->hideInGameMenuBookmark = m.s.Bookmark("hideInGame");
    menu->showPauseMenuBookmark = m.s.Bookmark("showPause");
    menu->hidePauseMenuBookmark = m.s.Bookmark("hidePause");
    menu->showReturnToLevelSelectBookmark = m.s.Bookmark("showReturn");
    menu->hideReturnToLevelSelectBookmark = m.s.Bookmark("hideReturn");
    menu->showEntirePauseMenuBookmark =
        m.s.Bookmark("showEntire", [&] { interactableAtShow = m.mainGroup->interactable(); });
    menu->hideEntirePauseMenuBookmark = m.s.Bookmark("hideEntire");
    struct Case {
        const char* operation;
        const char* bookmark;
    };
    // The order matters for the last two: hiding the entire menu turns the group's interactable
    // flag off, so the show that follows has to turn it on again before its bookmark plays.
    const Case cases[] = {
        {"ShowInGameUI", "showInGame"},        {"HideInGameUI", "hideInGame"},
        {"ShowPauseMenu", "showPause"},        {"HidePauseMenu", "hidePause"},
        {"ShowQuitDialogue", "showReturn"},    {"CancelQuitDialogue", "hideReturn"},
        {"HideEntirePauseMenu", "hideEntire"}, {"ShowPauseMenuOnDefaultMenu", "showEntire"},
    };
    std::vector<engine::Button*> buttons;
    for (const Case& c : cases) buttons.push_back(m.s.BoundButton(c.operation, menu, c.operation));
    m.s.world().Step();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].operation);
        m.s.log.entries.clear();
        m.s.Click(buttons[i]);
        EXPECT_EQ(m.s.log.Plays(), Names{cases[i].bookmark});
        if (std::string(cases[i].operation) == "HideEntirePauseMenu") {
            EXPECT_FALSE(m.mainGroup->interactable());
            // The posts are not emptied between cases, so this exact match also shows that the six
            // operations before it posted no sound.
            EXPECT_EQ(FrontEndScene::Posts(), Names{"game_pause_state_initialise@SceneAudio"});
        }
    }
    EXPECT_TRUE(interactableAtShow) << "the group is interactable before the show bookmark plays";
}

// Both cases must end the same way, outside camera mode with the orthographic size at 5. The
// second shows that hiding the menu changes neither when there is no mode to leave.
TEST(PauseMenuController, HidingTheMenuInCameraModeLeavesCameraMode) {
    for (const bool cameraMode : {true, false}) {
        SCOPED_TRACE(cameraMode ? "in camera mode" : "outside camera mode");
        MenuScene m;
        auto* camera = m.s.world().Spawn<engine::Camera>("Camera");
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        m.s.world().log().AllowError("no bounds");
        auto* pan = camera->gameObject()->AddComponent<CameraPanController>();
        m.menu->hideEntirePauseMenuBookmark = m.s.Bookmark("hideEntire");
        engine::Button* hide = m.s.BoundButton("Hide", m.menu, "HideEntirePauseMenu");
        m.s.world().Step();
        if (cameraMode) pan->EnableCameraMode();

        m.s.Click(hide);
        EXPECT_EQ(m.s.log.Plays(), Names{"hideEntire"});
        m.s.world().Step(10);
        EXPECT_FALSE(pan->IsInCameraMode()) << "camera mode is restored and left";
        EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    }
}

TEST(PauseMenuController, TheFiveSoundsGoToTheSceneAudioObject) {
    MenuScene m;
    const char* operations[] = {"ShowPauseMenuAudio", "HidePauseMenuAudio", "ShowQuitDialogueAudio",
                                "CancelQuitDialogueAudio", "ConfirmQuitDialogueAudio"};
    std::vector<engine::Button*> buttons;
    for (const char* operation : operations) buttons.push_back(m.s.BoundButton(operation, m.menu, operation));
    m.s.world().Step();
    for (engine::Button* button : buttons) m.s.Click(button);
    EXPECT_EQ(FrontEndScene::Posts(),
              (Names{"ui_pause_menu_enter@SceneAudio", "ui_pause_menu_back@SceneAudio",
                     "ui_pause_menu_exit@SceneAudio", "ui_pause_menu_exit_cancel@SceneAudio",
                     "ui_pause_menu_exit_confirm@SceneAudio"}));
}

// Two buttons and two texts are used so that colouring only the first would fail. The guide has
// alpha 0.5 and is given red with alpha 1: it ends as (1, 0, 0, 0.5).
TEST(PauseMenuController, ThemeColoursSetEveryEntryAndGuidesKeepTheirAlpha) {
    MenuScene m;
    for (int i = 0; i < 2; ++i) {
        m.menu->coloredButtons.emplace_back(m.s.ui.ImageAt("Button", 0, 0, 5, 5, engine::Color(1, 1, 1, 1)));
        m.menu->textToChangeColor.emplace_back(m.s.ui.LabelAt("Text", 0, 0, 5, 5, "x", 8));
    }
    engine::Image* guide = m.s.ui.ImageAt("Guide", 0, 0, 5, 5, engine::Color(1, 1, 1, 0.5f));
    m.menu->cameraGuides.emplace_back(guide);
    const engine::Color red(1, 0, 0, 1);
    const engine::Color blue(0, 0, 1, 1);
    m.menu->SetButtonColors(red);
    m.menu->SetMenuTextColor(blue);
    m.menu->SetCameraGuidesColor(red);
    for (const auto& image : m.menu->coloredButtons) EXPECT_EQ(image->color, red);
    for (const auto& text : m.menu->textToChangeColor) EXPECT_EQ(text->color, blue);
    EXPECT_EQ(guide->color, engine::Color(1, 0, 0, 0.5f));
}

// The second button begins green, yet shows the first one's blend from the starting call on. With
// 0.125 s frames and a blend of 0.5 s each step adds a quarter, so red goes 1, 0.75, 0.5, 0.25, 0.
TEST(PauseMenuController, LerpButtonsToColorBlendsFromTheFirstButtonsColour) {
    MenuScene m(0.125f);
    engine::Image* first = m.s.ui.ImageAt("First", 0, 0, 5, 5, engine::Color(1, 1, 1, 1));
    engine::Image* second = m.s.ui.ImageAt("Second", 0, 0, 5, 5, engine::Color(0, 1, 0, 1));
    m.menu->coloredButtons = {engine::Ref<engine::Image>(first), engine::Ref<engine::Image>(second)};
    m.s.world().Step();
    const engine::Color target(0, 0, 0, 1);
    // The starting call already writes the colour at share 0; the routine ends in the same step
    // that reaches share 1, with no further frame.
    auto blend = m.menu->StartCoroutine(m.menu->LerpButtonsToColor(target, 0.5f));
    for (const float share : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(share);
        EXPECT_NEAR(first->color.r, 1.0f - share, 1e-5f);
        EXPECT_EQ(second->color, first->color) << "every button takes the blend";
        EXPECT_EQ(blend->IsRunning(), share < 1.0f);
        m.s.world().Step();
    }

    GameStart::FASTFORWARD = true;
    const engine::Color red(1, 0, 0, 1);
    auto replay = m.menu->StartCoroutine(m.menu->LerpButtonsToColor(red, 0.5f));
    EXPECT_FALSE(replay->IsRunning());
    EXPECT_EQ(first->color, red) << "a replay sets the target at once";
    GameStart::FASTFORWARD = false;

    m.menu->coloredButtons.clear();
    auto empty = m.menu->StartCoroutine(m.menu->LerpButtonsToColor(red, 0.5f));
    EXPECT_FALSE(empty->IsRunning()) << "without buttons it sets nothing and ends";
}

// The fade lasts 0.6 s and the starting call already counts one frame of 0.125 s. Frame 3 stands
// at 0.5 / 0.6, about 0.83; frame 4 would be 0.625 / 0.6 and is held at 1; frame 5 quits.
TEST(PauseMenuController, ExitFadesToBlackLockingInputThenQuitsOnce) {
    MenuScene m(0.125f);
    auto* input = m.s.AddInput();
    QuitRoad road(m.s, m.menu);
    engine::Button* exit = m.s.BoundButton("Exit", m.menu, "ExitLevel");
    // UITouchEnabled is false until the first EnableInput, so without this call the check after
    // the click would pass even if the exit locked nothing.
    m.s.host->EnableInput();
    m.s.world().Step();

    m.s.Click(exit);
    EXPECT_FALSE(input->GetInputState());
    EXPECT_FALSE(m.s.host->UITouchEnabled());
    EXPECT_TRUE(m.s.overlay->gameObject()->activeInHierarchy());
    EXPECT_NEAR(m.s.overlay->color.a, 0.125f / 0.6f, 1e-6f);
    EXPECT_EQ(m.s.overlay->color.r, 0.0f);
    // The second press is sent by name through the type registry, since the input blocker now
    // catches clicks. It comes while the fade runs and must neither restart it nor lead to a
    // second quit.
    ASSERT_TRUE(engine::TypeRegistry::Find("PauseMenuController")->Invoke("ExitLevel", m.menu, {}));
    for (int frame = 1; frame <= 5; ++frame) {
        SCOPED_TRACE(frame);
        m.s.world().Step();
        const float expected = frame < 4 ? 0.125f * static_cast<float>(frame + 1) / 0.6f : 1.0f;
        EXPECT_NEAR(m.s.overlay->color.a, expected, 1e-6f);
        EXPECT_EQ(road.Quits(), frame == 5 ? 1u : 0u) << "quits in the frame after full black";
        EXPECT_EQ(LoadingScene::nextSceneToLoad, frame == 5 ? QuitRoad::kFrontEnd : "");
    }
    m.s.world().Step(5);
    EXPECT_EQ(road.Quits(), 1u) << "the second press started nothing";
    EXPECT_EQ(road.built, std::vector<std::string>{"Loading"});
    EXPECT_FALSE(m.menu->isFading());
}

// The fade counts scaled time. ExitLevel is called after a frame at scale 0, so the starting call
// adds nothing and 20 more frames leave the alpha at 0. At scale 1 five frames bring 0.625 s, past
// the 0.6 s, and the sixth quits.
TEST(PauseMenuController, TheExitFadeHoldsAtTimeScaleZeroAndGoesOnWhenTimeRuns) {
    MenuScene m(0.125f);
    m.s.AddInput();
    QuitRoad road(m.s, m.menu);
    engine::Time::SetTimeScale(0.0f);
    m.s.world().Step();
    m.menu->ExitLevel();
    m.s.world().Step(20);
    EXPECT_EQ(m.s.overlay->color.a, 0.0f);
    EXPECT_EQ(road.Quits(), 0u);
    engine::Time::SetTimeScale(1.0f);
    m.s.world().Step(6);
    EXPECT_EQ(road.Quits(), 1u);
}

// A missing host does not hold up the exit: six frames are enough for one quit, as with a host.
// The count of 1 shows that the error is not repeated on every frame.
TEST(PauseMenuController, WithoutAUIHostTheExitLogsOneErrorAndStillLeavesTheLevel) {
    MenuScene m(0.125f, false);
    m.s.AddInput();
    QuitRoad road(m.s, m.menu);
    m.s.world().Step();
    m.s.world().log().ExpectError("No UI host in the scene");
    m.menu->ExitLevel();
    m.s.world().Step(6);
    EXPECT_EQ(road.Quits(), 1u);
    EXPECT_EQ(road.built, std::vector<std::string>{"Loading"});
    EXPECT_EQ(m.s.world().log().Count(engine::LogLevel::Error, "UI host"), 1);
}

TEST(PauseMenuController, TheSettingsButtonShowsOnlyInLandscape) {
    for (const bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        MenuScene m;
        cursortest::ForceOrientation(landscape);
        engine::GameObject* settings = m.s.world().Create("Settings");
        // The object starts in the opposite state, so the first frame has to change it; a menu
        // that did nothing would fail both cases.
        settings->SetActive(!landscape);
        m.menu->settingsButton = settings->transform();
        m.s.world().Step();
        EXPECT_EQ(settings->activeSelf(), landscape) << "from the first frame";
    }
}

TEST(PauseMenuController, TheLastMenuSetUpIsTheInstanceUntilItIsDestroyed) {
    MenuScene m;
    EXPECT_EQ(PauseMenuController::Instance(), m.menu);
    auto* second = m.s.world().Spawn<PauseMenuController>("Second");
    EXPECT_EQ(PauseMenuController::Instance(), second);
    // Destroying the current instance leaves none, although the first menu still exists: nothing
    // hands the role back.
    engine::Object::DestroyImmediate(second->gameObject());
    EXPECT_EQ(PauseMenuController::Instance(), nullptr);
}
