// MainMenuScreen: the two-half cross-fade into a screen and back, opened and closed by clicks on bound
// buttons, with its input lock, its sounds and the guards that keep one fade at a time.

#include "game/front-end/menus/main_menu_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game/flow/boot/game_start.h"
#include "game/front-end/menus/tests/menu_screen_scene.h"

namespace {

using Scene = menutest::MenuScreenScene<>;
using Names = std::vector<std::string>;

// Follows a screen's fade frame by frame through the alphas of three canvas groups: the level
// select being left, the screen's content and its dark background. Bound buttons start the fades,
// and the scene reports whether input is locked and how often the layout was rebuilt. A fade takes
// its first step in the frame of the click and gives input back one frame after its last step,
// which is why the tests count eight frames and then one more.
struct Alphas {
    float old;
    float content;
    float dark;
};

// Row one is compared without a step, since the click has already made the fade's first move.
// Eight rows therefore advance the world by seven frames, and the caller's next step is the ninth
// frame.
void ExpectFrames(Scene& s, const std::vector<Alphas>& frames, const char* what) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(std::string(what) + " frame " + std::to_string(i + 1));
        if (i > 0) s.world().Step();
        EXPECT_FLOAT_EQ(s.levelSelect->alpha(), frames[i].old);
        EXPECT_FLOAT_EQ(s.content->alpha(), frames[i].content);
        EXPECT_FLOAT_EQ(s.dark->alpha(), frames[i].dark);
        EXPECT_TRUE(s.InputLocked()) << "input stays locked until the frame after the last step";
    }
}

TEST(MainMenuScreen, FadesInAndOutInTwoHalvesWithInputLockedThroughout) {
    struct Case {
        bool backgroundFirst;
        std::vector<Alphas> in;
        std::vector<Alphas> out;
    };
    // Each half lasts 0.5 s, or four frames of 0.125 s, so an alpha moves by 0.25 a frame. With
    // the background first, the old screen stays at 1 until the dark one covers it, then drops to
    // 0 in one go on row five. The fade-out mirrors this: the old screen returns to 1 in one go
    // while the background starts to clear.
    const Case cases[] = {
        {false,
         {{0.75f, 0, 0},
          {0.5f, 0, 0},
          {0.25f, 0, 0},
          {0, 0, 0},
          {0, 0.25f, 0.25f},
          {0, 0.5f, 0.5f},
          {0, 0.75f, 0.75f},
          {0, 1, 1}},
         {{0, 0.75f, 0.75f},
          {0, 0.5f, 0.5f},
          {0, 0.25f, 0.25f},
          {0, 0, 0},
          {0.25f, 0, 0},
          {0.5f, 0, 0},
          {0.75f, 0, 0},
          {1, 0, 0}}},
        {true,
         {{1, 0, 0.25f},
          {1, 0, 0.5f},
          {1, 0, 0.75f},
          {1, 0, 1},
          {0, 0.25f, 1},
          {0, 0.5f, 1},
          {0, 0.75f, 1},
          {0, 1, 1}},
         {{0, 0.75f, 1},
          {0, 0.5f, 1},
          {0, 0.25f, 1},
          {0, 0, 1},
          {1, 0, 0.75f},
          {1, 0, 0.5f},
          {1, 0, 0.25f},
          {1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backgroundFirst ? "background first" : "background with the content");
        Scene s(c.backgroundFirst);
        s.Click(s.open);
        EXPECT_EQ(Scene::Posts(), (Names{"ui_levelselect_menu_enter@SceneAudio"}));
        EXPECT_TRUE(Scene::Active(s.screen) && Scene::Active(s.content) && Scene::Active(s.dark));
        // Both groups refuse input during the fade, not just the one being left; the checks after
        // the ninth frame show both getting it back.
        EXPECT_FALSE(s.content->interactable());
        EXPECT_FALSE(s.levelSelect->interactable());
        // The rebuild has not happened in the click's own frame, so the single one counted after
        // the loop came during the fade.
        EXPECT_EQ(s.screen->rebuilds, 0);
        ExpectFrames(s, c.in, "in");
        EXPECT_EQ(s.screen->rebuilds, 1) << "once, on the second frame";
        s.world().Step();
        EXPECT_TRUE(s.InputOn()) << "the ninth frame, 1 s after the click";
        EXPECT_FALSE(Scene::Active(s.levelSelect));
        // The level select is inactive by now, yet its input is already restored, so it will be
        // usable when it is shown again.
        EXPECT_TRUE(s.levelSelect->interactable());
        EXPECT_TRUE(s.content->interactable());
        EXPECT_EQ(s.screen->rebuilds, 1);

        s.Click(s.close);
        EXPECT_EQ(Scene::Posts().back(), "ui_levelselect_menu_exit@SceneAudio");
        // The old screen is active from the first frame of the fade-out, although its alpha stays
        // at 0 until the second half.
        EXPECT_TRUE(Scene::Active(s.levelSelect));
        EXPECT_FALSE(s.levelSelect->interactable());
        ExpectFrames(s, c.out, "out");
        s.world().Step();
        EXPECT_TRUE(s.InputOn());
        EXPECT_FALSE(Scene::Active(s.content));
        EXPECT_FALSE(Scene::Active(s.dark));
        EXPECT_TRUE(s.levelSelect->interactable());
        EXPECT_TRUE(s.content->interactable());
        EXPECT_EQ(s.screen->rebuilds, 1) << "a fade-out lays nothing out";
    }
}

TEST(MainMenuScreen, AClickDuringAFadeIsCaughtAndASecondFadeWaitsForTheFirst) {
    Scene s;
    engine::Button* layer = s.BoundButton("Layer", s.screen, "PlayAudioLayerDown");
    s.Click(s.open);
    s.Click(layer);
    EXPECT_EQ(Scene::Posts().size(), 1u) << "the input blocker took the click";
    // Direct calls do not pass through the input blocker, so this checks the screen's own guard
    // against a second fade. A fade that got through would add a post to the count below.
    s.screen->FadeInMenu(true);
    s.screen->FadeOutMenu();
    EXPECT_EQ(Scene::Posts().size(), 1u) << "scene logic asked while the fade ran: ignored";
    // The click on the layer button used up frames 2 and 3, so five steps reach frame 8, where the
    // content is at 1 and input is still locked.
    for (int i = 0; i < 5; ++i) s.world().Step();  // the fade's frames 4 to 8
    EXPECT_FLOAT_EQ(s.content->alpha(), 1.0f);
    EXPECT_TRUE(s.InputLocked());
    s.world().Step();
    EXPECT_TRUE(s.InputOn()) << "the first fade kept its timing";
    // The same button that was blocked during the fade now posts its sound, so the lock did not
    // outlast the fade.
    s.Click(layer);
    EXPECT_EQ(Scene::Posts().back(), "ui_levelselect_menu_layer_down@SceneAudio");
}

TEST(MainMenuScreen, FastForwardSkipsTheFadeInAndAStoppedClockHoldsItUntilTimeRuns) {
    {
        Scene s;
        GameStart::FASTFORWARD = true;
        s.screen->FadeInMenu(true);
        EXPECT_TRUE(Scene::Posts().empty());
        // The call leaves the screen inactive: with fast-forward on, the fade-in is skipped as a
        // whole, not jumped to its end.
        EXPECT_FALSE(Scene::Active(s.screen));
        EXPECT_FALSE(s.screen->IsFading());
    }
    {
        Scene s;
        // The clock is stopped before the click, so the fade begins but gains no time. Its first
        // step leaves the alphas at 1 and 0.
        engine::Time::SetTimeScale(0.0f);
        s.Click(s.open);
        for (int i = 0; i < 20; ++i) s.world().Step();
        EXPECT_FLOAT_EQ(s.levelSelect->alpha(), 1.0f);
        EXPECT_FLOAT_EQ(s.content->alpha(), 0.0f);
        EXPECT_TRUE(s.InputLocked());
        engine::Time::SetTimeScale(1.0f);
        // None of the 20 stopped frames counts towards the fade, so it needs its full time once
        // the clock runs. Nine frames give it 1 s and the closing frame.
        for (int i = 0; i < 9; ++i) s.world().Step();
        EXPECT_FLOAT_EQ(s.content->alpha(), 1.0f);
        EXPECT_TRUE(s.InputOn()) << "the fade finishes once time runs";
    }
}

TEST(MainMenuScreen, ClosingAScreenNeverOpenedReturnsToItsDefaultScreen) {
    {
        Scene s;
        s.screen->FadeOutMenu();
        EXPECT_TRUE(Scene::Posts().empty()) << "a screen not shown does not fade out";
    }
    for (bool withDefault : {true, false}) {
        SCOPED_TRACE(withDefault ? "with a default screen" : "without one");
        Scene s;
        // An emptied reference leaves the screen with no group to return to. The fade-out must
        // still finish, hide the content and unlock input.
        if (!withDefault) s.screen->defaultFadeFromCanvas = {};
        // The scene shows the screen from its start, without a fade-in.
        s.screen->gameObject()->SetActive(true);
        s.content->gameObject()->SetActive(true);
        // Starting the level select at 0 makes the return visible: it reaches 1 if it is used as
        // the default, and stays at 0 if there is none.
        s.levelSelect->SetAlpha(0.0f);
        s.screen->FadeOutMenu();
        // Nine steps suffice: eight moves of the fade at most, and the frame that hides the
        // content and unlocks input.
        for (int i = 0; i < 9; ++i) s.world().Step();
        EXPECT_TRUE(s.InputOn());
        EXPECT_FLOAT_EQ(s.levelSelect->alpha(), withDefault ? 1.0f : 0.0f);
        EXPECT_FALSE(Scene::Active(s.content));
    }
}

TEST(MainMenuScreen, AButtonWithACanvasGroupArgumentFadesFromThatGroup) {
    Scene s;
    engine::CanvasGroup* other = s.Group("Other", nullptr);
    engine::Button* open = s.BoundButton("Open From", s.screen, "FadeInMenu");
    // In object mode the listener hands its stored argument to the method, so the click calls
    // FadeInMenu with this group instead of with none.
    open->onClick.persistentCalls[0].mode = engine::PersistentListenerMode::Object;
    open->onClick.persistentCalls[0].objectArgument = engine::Ref<engine::Object>(other);
    s.Click(open);
    EXPECT_EQ(Scene::Posts(), (Names{"ui_levelselect_menu_enter@SceneAudio"}));
    // One frame into the fade the passed group has dropped by 0.25, while the level select, which
    // is the default, is untouched.
    EXPECT_FLOAT_EQ(other->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(s.levelSelect->alpha(), 1.0f);
    // Eight more frames complete the fade, and then the group it came from is the one switched
    // off.
    for (int i = 0; i < 8; ++i) s.world().Step();
    EXPECT_FALSE(Scene::Active(other));
    EXPECT_TRUE(Scene::Active(s.levelSelect));
}

TEST(MainMenuScreen, GroupOperationsSetTheirPropertyAndIgnoreAMissingGroup) {
    Scene s;
    s.screen->SetCanvasGroupAlpha(s.levelSelect, 0.5f);
    s.screen->SetCanvasGroupInteractable(s.levelSelect, false);
    s.screen->SetCanvasGroupActive(s.levelSelect, false);
    EXPECT_FLOAT_EQ(s.levelSelect->alpha(), 0.5f);
    EXPECT_FALSE(s.levelSelect->interactable());
    EXPECT_FALSE(Scene::Active(s.levelSelect));
    // A missing group must be passed over without an error. The sound that follows shows that the
    // screen still works after these calls.
    s.screen->SetCanvasGroupAlpha(nullptr, 0.5f);
    s.screen->SetCanvasGroupInteractable(nullptr, false);
    s.screen->SetCanvasGroupActive(nullptr, false);
    s.screen->PlayAudioLayerUp();
    EXPECT_EQ(Scene::Posts(), (Names{"ui_levelselect_menu_layer_up@SceneAudio"}));
}

}  // namespace
