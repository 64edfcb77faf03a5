/*
 * Drives the level select's controller and buttons through a ScrollScene of four levels and checks
 * what a player would meet: overlay, scroll position, input locks, bookmarks played and the scene
 * chosen to load. A test sets the progress first, then opens the screen, then advances time by
 * Seconds or clicks. Progress takes the unlocked levels, the completed ones, the level in
 * progress, the last completed and the last unlocked. Played asks whether a bookmark ran at all,
 * PlayedLive whether it ran without GameStart::FASTFORWARD, and that global flag has to be down
 * again after each replay.
 */
#include "game/front-end/scroll-select/level_select_controller_neu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/flow/boot/game_start.h"
#include "game/front-end/scroll-select/menu_button_neu.h"
#include "game/front-end/scroll-select/tests/scroll_scene.h"
#include "game/world/camera/camera_service.h"

namespace {

using scrolltest::ScrollScene;
using State = MenuButtonNeu::LevelState;
using Button = MenuButtonNeu::ButtonState;

// Covers the state right after opening, before the fade has moved on. L2 is the telling case: it
// is both completed and in progress, so it shows as Current while its completed flag and its
// completed visuals stay.
TEST(LevelSelectControllerNeu, StartLocksEveryInputAndRebuildsTheButtonsFromTheProgressUnderTheReplayFlag) {
    ScrollScene s;
    // L1 completed, L2 completed and in progress again, L3 unlocked, L4 locked.
    s.Progress({"L1", "L2", "L3"}, {"L1", "L2"}, "L2", "L2", "L3");
    s.Open();

    EXPECT_FALSE(s.input->GetInputState());
    EXPECT_FALSE(s.fe.host->UITouchEnabled());
    // The tolerance of 0.04 equals 0.08 s of a 2 s fade, enough for the first frame but not for a
    // screen that opens clear.
    EXPECT_NEAR(s.OverlayAlpha(), 1.0f, 0.04f) << "the screen opens black, one frame into its 2 s fade";
    EXPECT_FALSE(GameStart::FASTFORWARD);
    const struct {
        int level;
        State state;
        bool completed;
        const char* visual;
    } cases[] = {
        {0, State::Default, true, "L1-done"},
        {1, State::Current, true, "L2-done"},
        {2, State::Unplayed, false, "L3-new"},
        {3, State::Locked, false, "L4-lock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const MenuButtonNeu* button = s.buttons[c.level];
        EXPECT_EQ(button->levelState(), c.state);
        EXPECT_EQ(button->completed(), c.completed);
        const std::string name = "L" + std::to_string(c.level + 1);
        EXPECT_TRUE(s.Played(name + "-close"));
        EXPECT_FALSE(s.PlayedLive(name + "-close")) << "the iris shuts under the replay flag";
        EXPECT_TRUE(s.Played(c.visual));
        EXPECT_FALSE(s.PlayedLive(c.visual));
        EXPECT_EQ(button->levelNameText[0]->text, std::to_string(c.level + 1));
        EXPECT_EQ(button->borderLine->color, button->borderColor);
    }
    // A locked level must not get the completed visuals, nor a completed one the new-level
    // visuals; the table above only proves that the right ones ran.
    EXPECT_FALSE(s.Played("L4-done"));
    EXPECT_FALSE(s.Played("L1-new"));
}

// The three roads of the start sequence, and the cutscene variant of the third.
TEST(LevelSelectControllerNeu, TheStartSequenceTakesTheRoadThatTheProgressNames) {
    // InProgress wins over a pending unlock: its progress names L3 as last unlocked, yet the
    // screen opens on L2. BackToCompleted has no last unlocked level. Both unlock roads share one
    // progress and differ only in whether L4 has a cutscene.
    enum class Road { InProgress, BackToCompleted, UnlockWithCutscene, UnlockScroll };
    const struct {
        const char* name;
        Road road;
    } cases[] = {
        {"a level in progress opens on its button", Road::InProgress},
        {"nothing new opens on the last completed level", Road::BackToCompleted},
        {"a new unlock with a cutscene plays it and stays black", Road::UnlockWithCutscene},
        {"a new unlock without one scrolls to it", Road::UnlockScroll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollScene s;
        switch (c.road) {
            case Road::InProgress:
                s.Progress({"L1", "L2", "L3"}, {"L1"}, "L2", "L1", "L3");
                break;
            case Road::BackToCompleted:
                s.Progress({"L1", "L2", "L3"}, {"L1", "L2", "L3"}, "", "L3", "");
                break;
            case Road::UnlockWithCutscene:
                // The cutscene is added before the shared progress is set, and both are in place
                // before Open, because the start sequence picks its road from them.
                s.Cutscene(3);
                [[fallthrough]];
            case Road::UnlockScroll:
                s.Progress({"L1", "L2", "L3", "L4"}, {"L1", "L2", "L3"}, "", "L3", "L4");
                break;
        }
        s.Open();

        if (c.road == Road::UnlockWithCutscene) {
            EXPECT_TRUE(s.PlayedLive("L4-cutscene"));
            // 4 s is twice the length of the normal fade, so an overlay still at 1 shows that no
            // fade was started and not merely that it is late.
            s.Seconds(4.0f);
            EXPECT_FLOAT_EQ(s.OverlayAlpha(), 1.0f) << "the cutscene's nodes take the screen over";
            EXPECT_FALSE(s.input->GetInputState());
            EXPECT_FALSE(s.fe.host->UITouchEnabled());
            EXPECT_EQ(s.buttons[3]->buttonState(), Button::Closed);
            EXPECT_FLOAT_EQ(s.ContentY(), 0.0f) << "nothing scrolls";
            continue;
        }

        // Index 1 is L2, the level in progress. Index 2 is L3, the last completed level, where
        // both remaining roads begin.
        const int first = c.road == Road::InProgress ? 1 : 2;
        EXPECT_EQ(s.buttons[first]->buttonState(), Button::Open);
        EXPECT_FLOAT_EQ(s.ContentY(), ScrollScene::CentredY(first));
        EXPECT_EQ(s.controller->buttonA(), s.buttons[first]);
        if (c.road == Road::InProgress) {
            EXPECT_FALSE(s.scroll->vertical) << "no scrolling during the fade";
        }
        if (c.road == Road::UnlockScroll) {
            // L4 is already unlocked in the progress, but it is shown locked until the scroll
            // arrives, so that its unlocking can be seen.
            EXPECT_EQ(s.buttons[3]->levelState(), State::Locked) << "the successor shows locked";
        }

        s.Seconds(1.0f);
        EXPECT_NEAR(s.OverlayAlpha(), 0.5f, 0.05f) << "the fade from black takes 2 s";
        EXPECT_FALSE(s.fe.host->UITouchEnabled());
        // Together with the second before, this makes 2.125 s, just past the 2 s fade, so the
        // overlay has landed and whatever follows the fade has begun.
        s.Seconds(1.125f);
        EXPECT_FLOAT_EQ(s.OverlayAlpha(), 0.0f);

        if (c.road != Road::UnlockScroll) {
            EXPECT_TRUE(s.input->GetInputState());
            EXPECT_TRUE(s.fe.host->UITouchEnabled());
            EXPECT_TRUE(s.scroll->vertical);
            continue;
        }
        // On the unlock road the fade's end hands over to the scroll: L3 shuts live, the content
        // moves for 2 s, then L4 opens. Touch stays off throughout, since a click could otherwise
        // open another button halfway.
        EXPECT_EQ(s.buttons[2]->buttonState(), Button::Closed) << "the completed level shuts";
        EXPECT_TRUE(s.PlayedLive("L3-close"));
        s.Seconds(1.0f);
        const float middle = s.ContentY();
        EXPECT_GT(middle, ScrollScene::CentredY(2));
        EXPECT_LT(middle, ScrollScene::CentredY(3)) << "the scroll takes 2 s along the curve";
        EXPECT_FALSE(s.fe.host->UITouchEnabled());
        s.Seconds(1.0f);
        // An exact comparison, unlike the float ones nearby: the final step has to set the target
        // itself and not a value interpolated close to it.
        EXPECT_EQ(s.ContentY(), ScrollScene::CentredY(3)) << "the last step lands exactly";
        s.Seconds(0.25f);
        EXPECT_EQ(s.buttons[3]->buttonState(), Button::Open);
        EXPECT_TRUE(s.PlayedLive("L4-open"));
        EXPECT_TRUE(s.PlayedLive("L4-new")) << "its new-level visuals play";
        // Only now does the button leave Locked for Unplayed, together with its new-level visuals.
        EXPECT_EQ(s.buttons[3]->levelState(), State::Unplayed);
        EXPECT_EQ(s.controller->buttonA(), s.buttons[3]);
        EXPECT_TRUE(s.fe.host->UITouchEnabled());
        EXPECT_FALSE(s.input->GetInputState()) << "world input stays off on this road";
    }
}

// L4 is not in the completed list, yet its cutscene is also brought to its end, here with L4 as
// the level in progress. L3 is unlocked but neither completed nor in progress, so its cutscene is
// left alone.
TEST(LevelSelectControllerNeu, CompletedLevelsCutscenesReachTheirEndBeforeAnyRoadAndOnlyThoseReplay) {
    ScrollScene s;
    s.Cutscene(1);  // L2's unlock, long since seen
    s.Cutscene(3);  // L4's unlock: L4 is the level in progress and the last unlocked one
    s.Cutscene(2);  // L3's unlock: L3 is not completed
    s.Progress({"L1", "L2", "L3", "L4"}, {"L1", "L2"}, "L4", "L2", "L4");
    s.Open();

    EXPECT_TRUE(s.Played("L2-cutscene"));
    EXPECT_FALSE(s.PlayedLive("L2-cutscene")) << "brought to its end under the replay flag";
    EXPECT_TRUE(s.Played("L4-cutscene"));
    EXPECT_FALSE(s.PlayedLive("L4-cutscene"));
    EXPECT_FALSE(s.Played("L3-cutscene"));
    // An idle sequencer matters because a cutscene still running would go on live over the opened
    // screen.
    EXPECT_FALSE(s.fe.sequencer->isPlaying()) << "the sequencer step ran the cutscenes to their end";
    EXPECT_EQ(s.buttons[3]->buttonState(), Button::Open);
}

/// A cutscene node whose end state takes two sequencer steps even under the replay flag: it starts as
/// it would live and finishes on its second tick.
class TwoStepNode : public logictest::ProbeNode {
  public:
    // Uses the live start under the replay flag too, so the node ends by its tick count and not at
    // once.
    void FastForwardExecute() override { OnExecute(); }
};

// The start step brings a completed level's cutscene to its end with one direct sequencer step. A
// cutscene with a node that needs two is left half-played: that node is still running after the start
// step, and what follows it plays a frame later, live, without the replay flag.
TEST(LevelSelectControllerNeu, ACompletedLevelsCutsceneNeedingTwoStepsIsLeftHalfPlayedAndEndsLive) {
    ScrollScene s;
    frontendtest::FrontEndScene& fe = s.fe;
    auto* bookmark = fe.AddNode<GameLogic::Bookmark>("L2-cutscene");
    bookmark->name = "L2-cutscene";
    auto* twoStep = fe.AddNode<TwoStepNode>("L2-two-step");
    twoStep->name = "L2-two-step";
    twoStep->log = &fe.log;
    twoStep->finishAfterTicks = 2;
    auto* tail = fe.AddNode<frontendtest::FrontEndScene::WatchedProbe>("L2-tail");
    tail->name = "L2-tail";
    tail->log = &fe.log;
    std::vector<bool> tailFlags;
    // Notes the replay flag at the moment the tail begins; the vector's length also tells how
    // often it began.
    tail->onBegin = [&tailFlags] { tailFlags.push_back(GameStart::FASTFORWARD); };
    logictest::Connect(bookmark, twoStep);
    logictest::Connect(twoStep, tail);
    fe.Wire({bookmark, twoStep, tail});
    // The pair is added by hand because this cutscene needs its own node chain: bookmark, two-step
    // node, tail.
    s.controller->cutscenes.cutscenes.push_back(
        {engine::Ref<GameLogic::Bookmark>(bookmark), engine::Ref<SceneList>(s.levels[1])});
    // Open is not called afterwards, so no frame runs and the single sequencer step inside
    // FastForwardCutscenes can be seen alone.
    s.Progress({"L1", "L2", "L3"}, {"L1", "L2"}, "", "L2", "L3");

    // Driven by hand: the start step alone, before the sequencer's own per-frame step.
    s.controller->FastForwardCutscenes();
    EXPECT_FALSE(GameStart::FASTFORWARD);
    EXPECT_EQ(twoStep->tickCount, 1);
    EXPECT_EQ(twoStep->status, GameLogic::TaskNode::Status::Running) << "left half-played";
    EXPECT_TRUE(fe.sequencer->isPlaying());
    EXPECT_TRUE(tailFlags.empty());

    // One call does the rest: the node's second tick finishes it, the tail begins and ends, and
    // the sequencer falls idle.
    fe.sequencer->UpdateSequencer();  // the next frame's step
    EXPECT_TRUE(twoStep->hasFinished());
    EXPECT_EQ(tailFlags, std::vector<bool>{false}) << "the rest of the cutscene plays live";
    EXPECT_FALSE(fe.sequencer->isPlaying());
}

TEST(LevelSelectControllerNeu, ScrollingCentresAButtonByTheReferenceHeight) {
    ScrollScene s;
    s.Progress({"L1"}, {}, "L1", "", "L1");
    s.Open();
    MenuButtonNeu* last = s.buttons[3];
    // Measured in the content's own space, so the value stays the same while the content scrolls.
    // It is the input for the positions below: 1500 - 960 = 540 centres the button.
    ASSERT_FLOAT_EQ(s.content->transform()->InverseTransformPoint(last->transform()->position()).y, -1500.0f);

    // The flag is needed only during StartCoroutine: under it the scroll jumps and the routine
    // reaches its end inside that call, so it can be lowered on the next line without a frame
    // passing.
    GameStart::FASTFORWARD = true;
    s.controller->StartCoroutine(s.controller->ScrollToButton(last, true));
    GameStart::FASTFORWARD = false;
    EXPECT_FLOAT_EQ(s.ContentY(), 540.0f);
    EXPECT_EQ(last->buttonState(), Button::Closed) << "under the replay flag the jump does not open";
    // The jump still makes the target button A, although it stays closed.
    EXPECT_EQ(s.controller->buttonA(), last);

    // Framing moves the content at once, with no routine. L3 lies 400 above L4, hence 540 - 400 =
    // 140.
    s.controller->FrameButton(s.buttons[2]);
    EXPECT_FLOAT_EQ(s.ContentY(), 140.0f);

    s.controller->ScrollFocusOnLevel("L4");
    EXPECT_FLOAT_EQ(s.ContentY(), 540.0f);
    EXPECT_EQ(last->buttonState(), Button::Open) << "the focus opens the button itself";
    EXPECT_FALSE(GameStart::FASTFORWARD);

    s.controller->ScrollFocusOnLevel("");  // no level: nothing scrolls, nothing opens, nothing said
    EXPECT_FLOAT_EQ(s.ContentY(), 540.0f);

    // A scroll of no duration still lands.
    s.controller->scrollSettings.moveToLevelSpeed = 0.0f;
    // With zero seconds the routine must finish inside StartCoroutine, without dividing by the
    // duration, and must give vertical scrolling back. The arguments are the start and the goal.
    s.controller->StartCoroutine(s.controller->LerpToButton(540.0f, -100.0f));
    EXPECT_FLOAT_EQ(s.ContentY(), -100.0f);
    EXPECT_TRUE(s.scroll->vertical);
}

TEST(LevelSelectControllerNeu, IconCamerasStandOffTheirDioramasAndAtMostTwoDioramasAreActive) {
    ScrollScene s;
    s.Progress({"L1"}, {}, "L1", "", "L1");
    s.Open();

    // L1 is button A after opening. Giving it camera B and only then moving A to L3 checks that
    // L1's diorama stays active, because B still shows it.
    s.controller->SetIconCameraB(s.buttons[0]);
    s.controller->SetIconCameraA(s.buttons[2]);
    const engine::Vector3 a = s.cameraA->transform()->position();
    // The diorama stands at x 3000, and the camera keeps an offset of -100, 100, -100 from it.
    EXPECT_EQ(a, engine::Vector3(3000.0f - 100.0f, 100.0f, -100.0f));
    EXPECT_EQ(s.buttons[2]->iconImage->texture.Get(), s.targetA);
    EXPECT_EQ(s.buttons[0]->iconImage->texture.Get(), s.targetB);
    for (int i = 0; i < scrolltest::kLevels; ++i)
        EXPECT_EQ(s.buttons[i]->iconDioramaContainer->activeSelf(), i == 0 || i == 2) << i;

    // A button without diorama, icon texture or camera keeps its icon.
    const struct {
        const char* name;
        void (*spoil)(ScrollScene&);
    } cases[] = {
        {"no diorama", [](ScrollScene& t) { t.buttons[3]->iconDioramaContainer = {}; }},
        {"no texture", [](ScrollScene& t) { t.buttons[3]->iconImage->texture = {}; }},
        {"no camera", [](ScrollScene& t) { t.controller->iconCameraA = {}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollScene t;
        t.Progress({"L1"}, {}, "L1", "", "L1");
        t.Open();
        c.spoil(t);
        // Read after the spoiling, so in the case without a texture both sides are null and the
        // test shows that none was assigned. The camera is read through the scene, which still
        // holds it when the controller's reference is cleared.
        const engine::Texture* before = t.buttons[3]->iconImage->texture.Get();
        const engine::Vector3 cameraBefore = t.cameraA->transform()->position();
        t.controller->SetIconCameraA(t.buttons[3]);
        EXPECT_EQ(t.buttons[3]->iconImage->texture.Get(), before);
        EXPECT_EQ(t.cameraA->transform()->position(), cameraBefore);
    }
}

// A first click only opens; a second on the same button starts the level. The screen opens on L2,
// the last completed level, since no unlock is pending.
TEST(LevelSelectControllerNeu, ClicksOpenAButtonThenStartItsLevelThroughAFadeToBlack) {
    ScrollScene s;
    s.Progress({"L1", "L2", "L3"}, {"L1", "L2"}, "", "L2", "");
    s.Open();
    s.Seconds(2.25f);
    ASSERT_TRUE(s.fe.host->UITouchEnabled());
    ASSERT_EQ(s.buttons[1]->buttonState(), Button::Open);

    s.controller->FrameButton(s.buttons[2]);
    s.fe.Click(s.clicks[2]);
    EXPECT_TRUE(ScrollScene::Posted("ui_frontend_level_select@L3Button"));
    EXPECT_EQ(s.buttons[2]->buttonState(), Button::Open);
    EXPECT_TRUE(s.PlayedLive("L3-open"));
    // One button is open at a time, so opening L3 has to shut L2 in the same click.
    EXPECT_EQ(s.buttons[1]->buttonState(), Button::Closed) << "the open button shuts";
    EXPECT_TRUE(s.PlayedLive("L2-close"));
    EXPECT_EQ(s.controller->buttonA(), s.buttons[2]);

    s.fe.Click(s.clicks[2]);
    EXPECT_TRUE(s.PlayedLive("L3-click")) << "the press feedback";
    EXPECT_TRUE(ScrollScene::Posted("ui_frontend_level_start@LevelSelect"));
    // Touch goes off at once, before the fade has run, so further taps cannot start a level again.
    EXPECT_FALSE(s.fe.host->UITouchEnabled());
    s.Seconds(0.5f);
    EXPECT_NEAR(s.OverlayAlpha(), 0.5f, 0.1f);
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty()) << "the level waits for the fade";
    // 1.125 s after the click the 1 s fade is over, and only then are the scene to load and the
    // current level set.
    s.Seconds(0.625f);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L3a.json");
    EXPECT_EQ(s.progress->currentLevel, "L3");
}

TEST(LevelSelectControllerNeu, ALevelWithProgressAsksThroughTheResumePanel) {
    enum class Choice { Resume, StartOver, Cancel };
    const struct {
        const char* name;
        Choice choice;
        const char* next;
    } cases[] = {
        {"resume", Choice::Resume, "s/L2b.json"},
        {"start over", Choice::StartOver, "s/L2a.json"},
        {"cancel", Choice::Cancel, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollScene s;
        s.Progress({"L1", "L2"}, {"L1"}, "L2", "L1", "L2");
        // Saved progress is what makes the second click ask. Resuming leads to the saved scene
        // L2b, starting over to the level's first scene L2a.
        s.Saved(1);
        s.Open();
        s.Seconds(2.25f);
        ASSERT_EQ(s.buttons[1]->buttonState(), Button::Open);

        s.fe.Click(s.clicks[1]);
        EXPECT_TRUE(s.panel->activeSelf());
        EXPECT_TRUE(s.controller->isResumeUIFading());
        EXPECT_FALSE(s.input->GetInputState());
        const float early = s.panelGroup->alpha();
        EXPECT_GT(early, 0.0f);
        EXPECT_LT(early, 0.5f);
        s.controller->CancelResume();             // ignored during the fade-in
        // L1 is passed on purpose: if this show took effect, the choices below would start L1 and
        // not L2.
        s.controller->ShowResumeUI(s.levels[0]);  // and so is a second show
        s.Seconds(0.625f);
        EXPECT_FLOAT_EQ(s.panelGroup->alpha(), 1.0f);
        EXPECT_TRUE(s.panel->activeSelf());
        EXPECT_FALSE(s.controller->isResumeUIFading());
        // The target is static and outlives a pass of the loop, so this also shows that nothing
        // carried over from the case before.
        EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());

        s.fe.Click(c.choice == Choice::Resume      ? s.resume
                   : c.choice == Choice::StartOver ? s.startOver
                                                   : s.cancel);
        EXPECT_TRUE(s.controller->isResumeUIFading()) << "the panel fades out";
        s.Seconds(0.625f);
        EXPECT_FALSE(s.panel->activeSelf()) << "the panel fades out over 0.6 s";
        if (c.choice == Choice::Cancel) {
            // By now 1.625 s have passed since the choice, longer than the 1 s fade a start would
            // need, so a level started by mistake would show up here.
            s.Seconds(1.0f);
            EXPECT_TRUE(s.input->GetInputState());
            EXPECT_FLOAT_EQ(s.OverlayAlpha(), 0.0f);
            EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
            continue;
        }
        // The fade to black runs alongside the panel's fade, not after it: 0.625 s into 1 s it is
        // already past half.
        EXPECT_GT(s.OverlayAlpha(), 0.5f);
        EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty()) << "the level waits for the 1 s fade";
        s.Seconds(0.5f);
        // The level's scene replaces this one after the frame: nothing of the screen is read again.
        EXPECT_EQ(LoadingScene::nextSceneToLoad, c.next);
    }
}

TEST(LevelSelectControllerNeu, TheBackgroundColourEasesAlongItsCurveAndLandsWithNoDuration) {
    ScrollScene s;
    // The camera is spawned without a CameraController, which is reported as an error, so that
    // message is allowed before the camera becomes current.
    s.world().log().AllowError("The game camera has no CameraController");
    auto* camera = s.world().Spawn<engine::Camera>("Main");
    camera->backgroundColor = engine::Color(0, 0, 0, 1);
    auto* cameras = s.world().Spawn<CameraService>("Cameras");
    cameras->SetCurrentCamera(camera);
    s.Progress({"L1"}, {}, "L1", "", "L1");
    s.Open();

    const engine::Color goal = s.buttons[1]->backgroundColor;
    // Goes through the button's routine, which waits for the controller's blend, so both are
    // covered.
    s.buttons[1]->StartCoroutine(
        s.buttons[1]->GoToBackgroundColor(1.0f, engine::AnimationCurve::EaseInOut(0, 0, 1, 1)));
    s.Seconds(0.25f);
    const float quarter = camera->backgroundColor.r;
    EXPECT_GT(quarter, 0.0f);
    // The blend starts from black, so red divided by the goal's red is the share covered. A linear
    // blend would be at 0.25 after a quarter of the time; a smoothstep, for comparison, is at
    // about 0.156.
    EXPECT_LT(quarter, goal.r * 0.25f) << "ease in: slower than linear at first";
    s.Seconds(1.0f);
    EXPECT_EQ(camera->backgroundColor, goal);

    const engine::Color other = s.buttons[3]->backgroundColor;
    // No frame is stepped after this call, so the colour has to land within it.
    s.controller->StartCoroutine(s.controller->GoToBackgroundColorCoroutine(
        other, 0.0f, engine::AnimationCurve::EaseInOut(0, 0, 1, 1)));
    EXPECT_EQ(camera->backgroundColor, other);
}

}  // namespace
