/*
 * Drives the prelude front end frame by frame through PreludeScene and checks what a player would
 * notice: markers, iris radii, background colour, fades, input and the level chosen to load. A
 * test first sets the saved progress and any changes to the buttons, then calls Open, because the
 * prelude's components start only with the activation made there. Later frames come from Step,
 * Seconds or Tap. Where table rows need different progress or settings, each row builds its own
 * scene, so nothing carries over from one row to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/flow/boot/fast_forward_scope.h"
#include "game/front-end/prelude/menu_button.h"
#include "game/front-end/prelude/menu_button_controller.h"
#include "game/front-end/prelude/prelude_logic.h"
#include "game/front-end/prelude/prelude_menu_controller.h"
#include "game/front-end/prelude/tests/prelude_scene.h"

namespace {

using preludetest::PreludeScene;
using State = MenuButton::LevelState;
using Iris = MenuButton::ButtonState;

// The arguments of Progress are the unlocked levels, the completed levels, the current one, the
// last completed and the last unlocked.
TEST(MenuButton, TheLevelStateShowsItsMarkersNumberAndCollider) {
    PreludeScene s;
    // L1 (the prelude) completed and current again, L2 completed, L3 unlocked, L4 locked.
    s.Progress({"L1", "L2", "L3"}, {"L1", "L2"}, "L1", "L2", "L3");
    // With no list the button still has to settle on a state: Locked, with an empty number and its
    // collider off, as the last row expects.
    s.buttons[3]->sceneList = {};  // a button without a level
    s.Open();
    // L1 is both current and completed. Its state reads Current while its done marker shows, so
    // the markers do not follow from the state alone.
    const struct {
        int level;
        State state;
        bool lock, fresh, done, collider;
        const char* number;
    } cases[] = {
        {0, State::Current, false, false, true, true, "1"},
        {1, State::Default, false, false, true, true, "2"},
        {2, State::Unplayed, false, true, false, true, "3"},
        {3, State::Locked, true, false, false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const MenuButton* b = s.buttons[c.level];
        EXPECT_EQ(b->levelState(), c.state);
        EXPECT_EQ(PreludeScene::Active(b->lockedSprite), c.lock);
        EXPECT_EQ(PreludeScene::Active(b->newSprite), c.fresh);
        EXPECT_EQ(PreludeScene::Active(b->completedSprite), c.done);
        EXPECT_EQ(b->touchCollider->enabled(), c.collider);
        EXPECT_EQ(b->levelNameText->text, c.number);
    }
    // A level the map does not list reads "0"; one unlocked during play shows within a frame.
    SceneList* stray = engine::Object::Create<SceneList>();
    stray->name = "Stray";
    s.buttons[3]->sceneList = stray;
    s.buttons[3]->DrawLevelNameText();
    EXPECT_EQ(s.buttons[3]->levelNameText->text, "0");
    // The name goes straight into the progress list and nothing is called on the button, so the
    // button has to notice the change by itself in its next frame.
    s.progress->unlockedLevels.push_back("Stray");
    s.scene.world.Step();
    EXPECT_EQ(s.buttons[3]->levelState(), State::Unplayed);
    EXPECT_TRUE(PreludeScene::Active(s.buttons[3]->newSprite));
    EXPECT_TRUE(s.buttons[3]->touchCollider->enabled());
    // The stray list was created outside the scene's Keep, so the scene's destructor would not
    // destroy it.
    engine::Object::DestroyImmediate(stray);
}

// Only L1 is unlocked and L4 is tapped. The empty list of posts covers the whole life of the
// scene, so opening it must be silent too.
TEST(MenuButton, ALockedButtonTakesNoTap) {
    PreludeScene s;
    s.Progress({"L1"}, {}, "L1", "", "L1");
    s.Open();
    s.Tap(3);
    s.scene.world.Step();
    EXPECT_EQ(s.buttons[3]->buttonState(), Iris::Closed);
    EXPECT_TRUE(PreludeScene::Posts().empty());
}

TEST(MenuButton, StartBehavioursSetTheIris) {
    const struct {
        MenuButton::StartBehaviors behavior;
        float material;
        float radius;
        Iris iris;
    } cases[] = {
        {MenuButton::StartBehaviors::Open, 0.0f, 0.92f, Iris::Open},
        {MenuButton::StartBehaviors::Closed, 0.5f, 0.0f, Iris::Closed},
        {MenuButton::StartBehaviors::NoBehavior, 0.4f, 0.4f, Iris::Open},
        {MenuButton::StartBehaviors::NoBehavior, 0.0f, 0.0f, Iris::Closed},
        {MenuButton::StartBehaviors::NoBehavior, -0.1f, -0.1f, Iris::Closed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        PreludeScene s;
        s.Progress({"L1"}, {}, "L1", "", "L1");
        s.buttons[1]->startBehavior = c.behavior;
        // Written before Open, so the value is in place when the button starts.
        s.buttons[1]->maskMeshRenderer->sharedMaterial()->SetFloat(MenuButton::kMaskValue, c.material);
        s.Open();
        EXPECT_FLOAT_EQ(s.buttons[1]->currentButtonRadius(), c.radius);
        EXPECT_FLOAT_EQ(s.buttons[1]->destButtonRadius(), c.radius);
        EXPECT_EQ(s.buttons[1]->buttonState(), c.iris);
    }
}

TEST(MenuButton, TappingAShutButtonOpensItShutsTheOtherAndBlendsTheBackground) {
    PreludeScene s;
    // The prelude in progress again: no return path takes input away.
    s.Progress({"L1", "L2", "L3"}, {"L1", "L2"}, "L1", "L2", "L3");
    s.buttons[1]->startBehavior = MenuButton::StartBehaviors::Open;
    s.Open();
    // L1 is the current level, so the background starts in its colour even though L2 is the button
    // with the open iris.
    ASSERT_EQ(s.controller->currentBackgroundColor(), s.buttons[0]->backgroundColor);

    s.Tap(2);
    EXPECT_EQ(s.buttons[2]->buttonState(), Iris::Open);
    EXPECT_EQ(s.buttons[1]->buttonState(), Iris::Closed);
    // Comparing the whole list shows that L2's iris shuts without a sound of its own.
    EXPECT_EQ(PreludeScene::Posts(), std::vector<std::string>{"ui_frontend_level_select@L3Button"});
    // One frame of the approach at rate 6: 0.375 of the way, from 0 towards 0.92.
    s.scene.world.Step();
    // Taking r from the running scene, not assuming 0, keeps the check free of how many frames the
    // tap itself used.
    const float r = s.buttons[2]->currentButtonRadius();
    s.scene.world.Step();
    EXPECT_NEAR(s.buttons[2]->currentButtonRadius(), r + (0.92f - r) * 0.375f, 1e-5f);
    EXPECT_FLOAT_EQ(PreludeScene::Radius(s.buttons[2]), s.buttons[2]->currentButtonRadius());
    // The background: 5 x 1/16 of the way per frame, on the renderers and the irises.
    const engine::Color before = s.controller->currentBackgroundColor();
    s.scene.world.Step();
    const engine::Color goal = s.buttons[2]->backgroundColor;
    // Red carries the check: L1 has 0.25 and L3 has 0.75, so a first frame of the blend would end
    // at 0.25 + 0.5 x 0.3125 = 0.40625.
    EXPECT_NEAR(s.controller->currentBackgroundColor().r, before.r + (goal.r - before.r) * 0.3125f, 1e-5f);
    EXPECT_EQ(s.background[0]->sharedMaterial()->GetColor(MenuButton::kColor),
              s.controller->currentBackgroundColor());
    // 48 frames. Each leaves 0.625 of the iris's gap and 0.6875 of the colour's, so what remains
    // is far below the tolerance of 1e-4.
    s.Seconds(3.0f);
    EXPECT_NEAR(s.buttons[2]->currentButtonRadius(), 0.92f, 1e-4f);
    EXPECT_NEAR(s.controller->currentBackgroundColor().r, goal.r, 1e-4f);
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty()) << "no level starts";
}

// L2 has no saved progress here, so the tap starts it directly from its first scene and the resume
// panel plays no part.
TEST(MenuButton, TappingAnOpenButtonStartsItsLevelOnceThroughAOneSecondFade) {
    PreludeScene s;
    s.Progress({"L1", "L2"}, {}, "L1", "", "L2");
    s.buttons[1]->startBehavior = MenuButton::StartBehaviors::Open;
    s.Open();
    s.Tap(1);
    s.Tap(1);  // a second tap while the start runs
    EXPECT_EQ(PreludeScene::Count(PreludeScene::Posts(), "ui_frontend_level_start@L2Button"), 1);
    EXPECT_FALSE(s.InputOn());
    s.Seconds(0.5f);
    // The wide band leaves room for the frames the second tap took after the first one had begun
    // the fade.
    EXPECT_GT(s.overlay->color.a, 0.3f);
    EXPECT_LT(s.overlay->color.a, 0.7f);
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
    s.Seconds(0.75f);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L2a.json");
    // The extra frames give a second start time to show itself. Only the loading scene is built in
    // them; the level is just the path it has been told to load next.
    s.scene.world.Step(3);
    EXPECT_EQ(s.built, std::vector<std::string>{"Loading"}) << "the level started once";
}

// Saved progress in L2 turns the tap on its open button into an offer. Resuming leads to the
// level's second scene, starting over to its first.
TEST(PreludeMenuController, ALevelWithProgressOffersToResumeOrStartOver) {
    const struct {
        bool resume;
        const char* next;
    } cases[] = {{true, "s/L2b.json"}, {false, "s/L2a.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        PreludeScene s;
        s.Progress({"L1", "L2"}, {}, "L2", "", "L2");
        s.Saved(1);
        s.buttons[1]->startBehavior = MenuButton::StartBehaviors::Open;
        s.Open();
        s.Tap(1);
        EXPECT_TRUE(s.panel->activeSelf());
        EXPECT_TRUE(s.menu->isFading());
        EXPECT_FALSE(s.InputOn());
        s.menu->CancelResume();  // ignored during the fade-in
        // 12 frames, more than the ten that the default 0.6 s fade takes. Had the cancel been
        // accepted, the panel would not stand at full alpha here.
        s.Seconds(0.75f);
        EXPECT_FLOAT_EQ(s.panelGroup->alpha(), 1.0f);
        EXPECT_TRUE(s.panel->activeSelf());
        EXPECT_FALSE(s.menu->isFading());

        if (c.resume)
            s.menu->ResumeLevel();
        else
            s.menu->StartOverLevel();
        // Long enough for the frame the load waits at its head and for the fade to black after it.
        s.Seconds(1.25f);
        EXPECT_EQ(LoadingScene::nextSceneToLoad, c.next);
        s.scene.world.Step(3);
        EXPECT_EQ(s.built, std::vector<std::string>{"Loading"});
    }
}

TEST(PreludeMenuController, CancelHidesThePanelAndGivesInputBack) {
    PreludeScene s;
    s.Progress({"L1", "L2"}, {}, "L2", "", "L2");
    s.Saved(1);
    s.buttons[1]->startBehavior = MenuButton::StartBehaviors::Open;
    s.Open();
    s.Tap(1);
    // The fade-in has to end first, since a cancel during it is ignored. The second wait covers
    // the fade-out, whose last step returns input.
    s.Seconds(0.75f);
    s.menu->CancelResume();
    s.Seconds(0.75f);
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_TRUE(s.InputOn());
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
}

/// Reads the replay flag in each frame's update.
class FlagWatcher : public engine::Behaviour {
  public:
    // One entry per update, so a leak lasting a single frame still leaves a true in the list.
    std::vector<bool> seen;
    void Update() override { seen.push_back(GameStart::FASTFORWARD); }
};

// The pan-up needs the prelude completed and not current. The third row has it completed but
// current again, which counts as playing it and so gets the intro.
TEST(PreludeLogic, TheEntryPlaysTheIntroOrReplaysThePanUpWithoutLeakingTheReplayFlag) {
    const struct {
        const char* name;
        std::vector<std::string> completed;
        std::string current;
        bool panUp;
    } cases[] = {
        {"first visit", {}, "L1", false},
        {"prelude completed", {"L1"}, "", true},
        {"prelude completed but current again", {"L1"}, "L1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreludeScene s;
        // Spawned outside the inactive screen object and before Open, so its entries include the
        // frame in which the prelude starts.
        auto* watcher = s.scene.world.Spawn<FlagWatcher>("Watcher");
        s.Progress({"L1", "L2"}, c.completed, c.current, c.completed.empty() ? "" : "L1", "");
        s.Open();
        const std::vector<std::string> plays = s.log.Plays();
        EXPECT_EQ(PreludeScene::Count(plays, "pan-up"), c.panUp ? 1 : 0);
        EXPECT_EQ(PreludeScene::Count(plays, "intro"), c.panUp ? 0 : 1);
        EXPECT_EQ(PreludeScene::Count(s.replayed, "pan-up"), c.panUp ? 1 : 0)
            << "the pan-up plays under the flag";
        if (c.panUp) {
            // After the first frame the screen is still fully black, ready for the fade-in.
            EXPECT_FLOAT_EQ(s.overlay->color.a, 1.0f);
        }
        s.scene.world.Step(2);
        for (bool set : watcher->seen) EXPECT_FALSE(set) << "no other component sees the flag";
        s.screen->SetActive(false);
        // The screen is switched off before the logic is destroyed, and the count of 1 spans both
        // steps, so the stop event may come from only one of them.
        engine::Object::DestroyImmediate(s.logic);
        EXPECT_EQ(PreludeScene::Count(PreludeScene::Posts(), "lvl_prelude_bed_loop_stop@Prelude"), 1);
    }
}

// The return after the prelude: A, a level current; B, a new unlock; C, neither.
TEST(PreludeLogic, TheReturnPathOpensTheLevelToPlayAfterTheFadeFromBlack) {
    // Row B takes longest because the column first shows L2 and then moves on to L3. Its 4.5 s
    // equal the defaults added up: 1.5 for fadeInTime, 1 for kMoveOnDelay and 2 for
    // moveToLevelSpeed. In row C no iris is open during the fade, and L2 opens after it.
    const struct {
        const char* name;
        std::vector<std::string> unlocked;
        std::string current, lastCompleted, lastUnlocked;
        int shownAtOnce;  ///< the button open at once, -1 none
        int shown;        ///< the button of the column's place
        int finallyOpen;
        float inputAfter;  ///< seconds until input returns
    } cases[] = {
        {"A: a level current", {"L1", "L2", "L3"}, "L3", "L2", "L3", 2, 2, 2, 1.5f},
        {"B: a new unlock", {"L1", "L2", "L3"}, "", "L2", "L3", 1, 1, 2, 4.5f},
        {"C: neither", {"L1", "L2"}, "", "L2", "", -1, 1, 1, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreludeScene s;
        s.logic->moverNodeOffset = 2;
        s.Progress(c.unlocked, {"L1", "L2"}, c.current, c.lastCompleted, c.lastUnlocked);
        s.Open();
        s.scene.world.Step();  // the return path's first frame waits
        for (int i = 0; i < preludetest::kLevels; ++i) {
            EXPECT_EQ(s.buttons[i]->buttonState(), i == c.shownAtOnce ? Iris::Open : Iris::Closed) << i;
            EXPECT_FLOAT_EQ(s.buttons[i]->currentButtonRadius(), i == c.shownAtOnce ? 0.92f : 0.0f) << i;
        }
        EXPECT_FALSE(s.InputOn());
        EXPECT_FLOAT_EQ(s.overlay->color.a, 1.0f);
        s.Seconds(0.75f);
        // Half of the default 1.5 s fade. The tolerance of 0.05 covers one frame, which changes
        // alpha by about 0.042.
        EXPECT_NEAR(s.overlay->color.a, 0.5f, 0.05f);
        const float alpha255 = s.overlay->color.a * 255.0f;
        // Adding 0.5 and cutting rounds to the nearest whole number. An alpha of exactly 0.5 would
        // fail, as it gives 127.5 against 128; the value has to be a whole number of 255ths.
        EXPECT_FLOAT_EQ(alpha255, static_cast<float>(static_cast<int>(alpha255 + 0.5f))) << "8-bit steps";
        // In row A this is 0.625 s, which brings the time to 1.375 s, and the next 0.25 s to 1.625
        // s. Input thus has to return within two frames either side of inputAfter.
        s.Seconds(c.inputAfter - 0.75f - 0.125f);
        EXPECT_FALSE(s.InputOn()) << "not yet";
        s.Seconds(0.25f);
        EXPECT_TRUE(s.InputOn());
        EXPECT_FLOAT_EQ(s.overlay->color.a, 0.0f);
        EXPECT_TRUE(s.overlay->gameObject()->activeSelf()) << "the overlay stays, transparent";
        EXPECT_EQ(s.buttons[c.finallyOpen]->buttonState(), Iris::Open);
        EXPECT_EQ(s.controller->destBackgroundColor(), s.buttons[c.finallyOpen]->backgroundColor);
        // The column eased to |local y| + notch 0.5 x offset 2.
        const float expected = std::fabs(3.0f - 2.0f * static_cast<float>(c.shown)) + 1.0f;
        // L2 and L3 lie at local y 1 and -1, so each row expects 1 + 1 = 2.
        EXPECT_NEAR(s.mover->motionInfo.CurrentDisplacement, expected, 1e-3f);
    }
}

TEST(PreludeLogic, AJumpInsideAnEnclosingReplayGivesTheFlagBack) {
    PreludeScene s;
    s.Progress({"L1", "L2"}, {"L1"}, "", "L1", "L2");
    s.Open();
    s.Seconds(2.0f);
    {
        // The jump raises the flag that this scope has already raised. On leaving it must put back
        // the value it found, not clear it; the last check shows that the outer scope does end the
        // replay.
        const FastForwardScope outer;
        s.logic->FastForwardToLevelOpen("L2");
        EXPECT_TRUE(GameStart::FASTFORWARD) << "the enclosing replay goes on";
    }
    EXPECT_EQ(s.buttons[1]->buttonState(), Iris::Open) << "the jump itself ran under the flag";
    EXPECT_FALSE(GameStart::FASTFORWARD);
}

TEST(PreludeLogic, ALevelWithNoButtonIsOneErrorLineAndNothingMoves) {
    PreludeScene s;
    s.Progress({"L1"}, {"L1"}, "", "L1", "");
    s.Open();
    // Past the 1.5 s fade, so L1's iris is open and the column rests before its place is noted.
    s.Seconds(2.0f);
    ASSERT_EQ(s.buttons[0]->buttonState(), Iris::Open);
    const float place = s.mover->motionInfo.CurrentDisplacement;
    s.scene.world.log().ExpectError("No level button for Gone");
    s.logic->FastForwardToLevelOpen("Gone");
    // Longer than the default 2 s move of the column, so a move begun by mistake would have shown
    // by now.
    s.Seconds(2.5f);
    EXPECT_FALSE(GameStart::FASTFORWARD);
    EXPECT_EQ(s.buttons[0]->buttonState(), Iris::Open) << "no iris shuts";
    EXPECT_FLOAT_EQ(s.mover->motionInfo.CurrentDisplacement, place) << "the column stays";
    // One more error is expected for the three calls below, and it belongs to the lookup. A null
    // list and a null button must both pass without a line of their own.
    s.scene.world.log().ExpectError("No level button for Gone");
    s.logic->GoToSceneList(nullptr);
    s.logic->OpenIris(s.logic->GetButtonForLevel("Gone"));
}

}  // namespace
